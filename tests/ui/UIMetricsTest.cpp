/*
 * Checks how UIMetrics turns an editor's height into line, margin and font sizes, and how
 * components find the metrics of their own editor. writeFirstLayout fixes the base height and
 * writes each size in units of a 360-unit design height. It also sets the header, page selector
 * and MIDI bar heights, which decide the content fraction. currentHeight must be set afterwards,
 * and it alone decides the pixels drawn. The fonts are then checked to follow the metrics' font
 * height.
 */
#include "UITestSupport.h"
#include "ui/lookandfeel/UIFonts.h"

#include <gtest/gtest.h>

namespace
{
// Follows the editor's order: the first layout is written at the first opening's height, then
// currentHeight is set to the height now in use.
UIMetrics metricsForEditor(float firstHeight, float currentHeight, bool pages = false, bool midi = false)
{
    UIMetrics metrics;
    metrics.writeFirstLayout(firstHeight, pages, midi);
    metrics.currentHeight = currentHeight;
    return metrics;
}

TEST(UIMetricsTest, BeforeAnyLayoutEveryMetricIsOne)
{
    // A default-constructed object gives one-pixel lines, margins and font, with the halves and
    // doubles derived from them.
    const UIMetrics metrics;
    EXPECT_FLOAT_EQ(metrics.lineWidth(), 1.0f);
    EXPECT_FLOAT_EQ(metrics.halfLineWidth(), 0.5f);
    EXPECT_FLOAT_EQ(metrics.marginWidth(), 1.0f);
    EXPECT_FLOAT_EQ(metrics.doubleMarginWidth(), 2.0f);
    EXPECT_FLOAT_EQ(metrics.fontHeight(), 1.0f);
}

TEST(UIMetricsTest, FirstLayoutOfTheChorusEditor)
{
    const auto metrics = metricsForEditor(330.0f, 330.0f);
    // One unit is 330/360 pixels at this base height.
    const float unit = 330.0f / 360.0f;
    EXPECT_FLOAT_EQ(metrics.baseHeight, 330.0f);
    EXPECT_FLOAT_EQ(metrics.lineUnits, 1.5f * unit);
    EXPECT_FLOAT_EQ(metrics.fontUnits, 20.0f * unit);
    EXPECT_FLOAT_EQ(metrics.marginUnits, 2.2f * unit);
    EXPECT_FLOAT_EQ(metrics.headerHeight, 35.0f * unit);
    EXPECT_FLOAT_EQ(metrics.pageSelectorHeight, 0.0f);
    EXPECT_FLOAT_EQ(metrics.bottomBarHeight, 0.0f);
    // Without page selector or MIDI bar, only the 35-unit header is taken out, leaving 325 of 360
    // units for content.
    EXPECT_FLOAT_EQ(metrics.contentFraction, 325.0f / 360.0f);

    // With current and base heights equal, sizes are the units times the content fraction alone.
    // For example, the line width is 0.903 × 1.5 × 0.917 ≈ 1.24 pixels.
    const float s = 325.0f / 360.0f;
    EXPECT_FLOAT_EQ(metrics.lineWidth(), s * 1.5f * unit);
    EXPECT_FLOAT_EQ(metrics.marginWidth(), s * 2.2f * unit);
    EXPECT_FLOAT_EQ(metrics.fontHeight(), s * 20.0f * unit);
    EXPECT_FLOAT_EQ(metrics.scaled(10.0f), 10.0f * s);
}

TEST(UIMetricsTest, DoublingTheHeightDoublesFontAndLinesAboveTheFloor)
{
    const auto first = metricsForEditor(330.0f, 330.0f);
    const auto doubled = metricsForEditor(330.0f, 660.0f);
    EXPECT_FLOAT_EQ(doubled.fontHeight(), 2.0f * first.fontHeight());
    // Guards the premise: the one-pixel floor must not already apply at the first size, or
    // doubling could not double the line.
    ASSERT_GT(first.scaled(first.lineUnits), 1.0f);
    EXPECT_FLOAT_EQ(doubled.lineWidth(), 2.0f * first.lineWidth());
    EXPECT_FLOAT_EQ(doubled.marginWidth(), 2.0f * first.marginWidth());
}

TEST(UIMetricsTest, TinyEditorKeepsOnePixelLinesButShrinksItsFont)
{
    const auto normal = metricsForEditor(330.0f, 330.0f);
    const auto tiny = metricsForEditor(330.0f, 40.0f);
    // At 40 pixels high the line would be about 1.24 × 40/330 ≈ 0.15 and the margin about 0.22, so
    // both are raised to the one-pixel floor. The font has no such floor and shrinks to about
    // 16.55 × 40/330 ≈ 2.0.
    EXPECT_FLOAT_EQ(tiny.lineWidth(), 1.0f);
    EXPECT_FLOAT_EQ(tiny.halfLineWidth(), 0.5f);
    EXPECT_FLOAT_EQ(tiny.marginWidth(), 1.0f);
    EXPECT_FLOAT_EQ(tiny.doubleMarginWidth(), 2.0f);
    EXPECT_FLOAT_EQ(tiny.fontHeight(), normal.fontHeight() * 40.0f / 330.0f);
    EXPECT_LT(tiny.fontHeight(), 2.1f);
}

TEST(UIMetricsTest, SizesFollowTheCurrentHeightWhateverTheFirstHeightWas)
{
    // A reopened editor keeps the base height of its first opening; only the current height
    // follows the restored size, and the sizes it draws with do not depend on the base.
    const auto firstOpening = metricsForEditor(330.0f, 429.0f);
    // Units written at 330 and then drawn at 429 give the same pixels as units written at 429, up
    // to float rounding.
    const auto openedAtOnce = metricsForEditor(429.0f, 429.0f);
    EXPECT_FLOAT_EQ(firstOpening.baseHeight, 330.0f);
    EXPECT_NEAR(firstOpening.lineWidth(), openedAtOnce.lineWidth(), 1e-5f);
    EXPECT_NEAR(firstOpening.marginWidth(), openedAtOnce.marginWidth(), 1e-5f);
    EXPECT_NEAR(firstOpening.fontHeight(), openedAtOnce.fontHeight(), 1e-5f);
}

TEST(UIMetricsTest, PageSelectorAndMidiBarTakeTheirUnitsFromTheContent)
{
    struct Case
    {
        bool pages;
        bool midi;
        float units;
    };
    // The units taken out are 35 for the header, plus 25 for the page selector and 50 for the MIDI
    // bar. At base 360 one unit is one pixel, so the bar heights read directly as units.
    for (const Case c : {Case{false, false, 35.0f}, Case{true, false, 60.0f}, Case{false, true, 85.0f},
                         Case{true, true, 110.0f}})
    {
        const auto metrics = metricsForEditor(360.0f, 360.0f, c.pages, c.midi);
        EXPECT_FLOAT_EQ(metrics.contentFraction, (360.0f - c.units) / 360.0f) << c.pages << c.midi;
        EXPECT_FLOAT_EQ(metrics.pageSelectorHeight, c.pages ? 25.0f : 0.0f);
        EXPECT_FLOAT_EQ(metrics.bottomBarHeight, c.midi ? 50.0f : 0.0f);
    }
}

TEST(UIMetricsTest, ComponentsReadTheMetricsOfTheirOwnEditor)
{
    ui_test::EditorWindow small(692, 330);
    ui_test::EditorWindow large(1038, 495);
    juce::Component inSmall;
    juce::Component nested;
    juce::Component inLarge;
    juce::Component outside;
    small.addAndMakeVisible(inSmall);
    inSmall.addAndMakeVisible(nested);
    large.addAndMakeVisible(inLarge);

    // of answers the metrics of the component itself or of an enclosing provider, so a nested
    // child reads its window's metrics. A component with no provider gets the shared defaults.
    EXPECT_EQ(&UIMetrics::of(nested), &small.metrics);
    EXPECT_EQ(&UIMetrics::of(inLarge), &large.metrics);
    EXPECT_EQ(&UIMetrics::of(large), &large.metrics);
    EXPECT_EQ(&UIMetrics::of(outside), &UIMetrics::defaults());
    // 495/330 = 1.5, so the large window's font is 1.5 times the small one's.
    EXPECT_FLOAT_EQ(UIMetrics::of(inLarge).fontHeight(), 1.5f * UIMetrics::of(nested).fontHeight());
}

TEST(UIFontsTest, UIFontIsOswaldLightAtTheEditorsFontHeight)
{
    // Base 330 and current 495: the font takes the metrics' current font height, not the one at
    // the base height.
    const auto metrics = metricsForEditor(330.0f, 495.0f);
    const auto font = getUIFont(metrics);
    EXPECT_EQ(font.getTypefaceName(), "Oswald");
    EXPECT_EQ(font.getTypefaceStyle(), "Light");
    EXPECT_FLOAT_EQ(font.getHeight(), metrics.fontHeight());
}

TEST(UIFontsTest, BaseFontsAreHeldOnceAndTheBoldFaceIsEmbeddedToo)
{
    // Two calls give the same address, so the base font is held once rather than built per call.
    EXPECT_EQ(&getUIBaseFont(), &getUIBaseFont());
    EXPECT_EQ(getUIBaseFont().getTypefaceStyle(), "Light");
    EXPECT_EQ(getUIBoldBaseFont().getTypefaceName(), "Oswald");
    EXPECT_EQ(getUIBoldBaseFont().getTypefaceStyle(), "Bold");
    // Heights below the framework's floor are clamped, never zero.
    EXPECT_FLOAT_EQ(getUIFont(metricsForEditor(330.0f, 0.0f)).getHeight(), 0.1f);
}
} // namespace
