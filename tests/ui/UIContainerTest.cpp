/*
 * Checks the behaviour shared by controls' containers inside a real top-level window: how
 * identifiers become display titles, how the title strip and margins are sized, when connector
 * ticks and an icon are drawn, and that two editors of different heights scale independently. Each
 * test adds its container to an EditorWindow before asserting sizes, because those sizes follow
 * that window's metrics. PlainContainer binds nothing, so the base's own layout and drawing can be
 * checked without a parameter state.
 */
#include "UITestSupport.h"
#include "ui/framework/containers/DisplayTitle.h"
#include "ui/framework/containers/KnobContainer.h"
#include "ui/framework/containers/UIContainer.h"
#include "ui/lookandfeel/UIFonts.h"

#include <gtest/gtest.h>

namespace
{
using namespace ui_test;

// The base alone: a container that binds to nothing.
class PlainContainer : public UIContainer
{
public:
    using UIContainer::UIContainer;
    // Binding nothing lets these tests cover the title, margins and drawing without any parameter
    // state; each use passes null as the entry.
    void attach(juce::AudioProcessorValueTreeState&) override {}
};

TEST(DisplayTitleTest, IdentifiersBecomeUpperCaseWords)
{
    struct Case
    {
        const char* identifier;
        const char* title;
    };
    // Each uppercase letter starts a new word, so an all-capital identifier splits letter by
    // letter (ABC gives A B C). Digits stay with the word before them (lfo2Rate gives LFO2 RATE),
    // and an empty identifier gives an empty title.
    for (const auto& c : {Case{"InputGain", "INPUT GAIN"}, Case{"DelayLinesOffset", "DELAY LINES OFFSET"},
                          Case{"DryWet", "DRY WET"}, Case{"Oscilloscope", "OSCILLOSCOPE"}, Case{"", ""},
                          Case{"lfo2Rate", "LFO2 RATE"}, Case{"ABC", "A B C"},
                          Case{"caf\xc3\xa9" "Bar", "CAF\xc3\xa9 BAR"}})
        EXPECT_EQ(makeDisplayTitle(c.identifier), c.title) << c.identifier;
}

TEST(UIContainerTest, TitleIsUpperCasedAndSizedFromTheEditorsFont)
{
    EditorWindow window(692, 330);
    // The title is upper-cased at construction, both in the stored title and in the label's text.
    PlainContainer container(nullptr, "Left Depth");
    EXPECT_EQ(container.title, "LEFT DEPTH");
    EXPECT_EQ(container.titleLabel->getText(), "LEFT DEPTH");
    window.addAndMakeVisible(container);
    container.setBounds(0, 0, 90, 90);

    const float fontHeight = window.metrics.fontHeight();
    // The strip is 1.2 font heights, and the label's font is 0.8 of the strip. At 330 pixels high
    // the font height is 20 × 330/360 × 325/360 ≈ 16.55. The strip is then about 19.86, and the
    // label's integer height is 19.
    EXPECT_FLOAT_EQ(container.getTitleHeight(), 1.2f * fontHeight);
    EXPECT_FLOAT_EQ(container.titleHeight, 1.2f * fontHeight);
    EXPECT_EQ(container.titleLabel->getHeight(), static_cast<int>(1.2f * fontHeight));
    EXPECT_FLOAT_EQ(container.titleLabel->getFont().getHeight(), 0.8f * 1.2f * fontHeight);
    EXPECT_EQ(container.titleLabel->getFont().getTypefaceName(), "Oswald");

    container.setTitle("Time");
    EXPECT_EQ(container.titleLabel->getText(), "TIME");

    // Hiding reports a zero strip height as well as hiding the label.
    container.hideTitle();
    EXPECT_FLOAT_EQ(container.getTitleHeight(), 0.0f);
    EXPECT_FALSE(container.titleLabel->isVisible());
}

TEST(UIContainerTest, MarginsAreOneMarginWideAndTwiceThatHighUnlessSwitchedOff)
{
    EditorWindow window(692, 330);
    PlainContainer container(nullptr, "X");
    window.addAndMakeVisible(container);
    // Left and right margins are one margin width; top and bottom are two.
    const float m = window.metrics.marginWidth();
    EXPECT_FLOAT_EQ(container.getMarginLeft(), m);
    EXPECT_FLOAT_EQ(container.getMarginRight(), m);
    EXPECT_FLOAT_EQ(container.getMarginTop(), 2.0f * m);
    EXPECT_FLOAT_EQ(container.getMarginBottom(), 2.0f * m);

    // Each flag switches off its own side; with all four off, every margin reads zero.
    container.marginLeft = container.marginRight = container.marginTop = container.marginBottom = false;
    EXPECT_FLOAT_EQ(container.getMarginLeft() + container.getMarginRight() + container.getMarginTop() +
                        container.getMarginBottom(),
                    0.0f);
}

TEST(UIContainerTest, ConnectorTicksAtTheEdgesOnlyWhenAsked)
{
    EditorWindow window(692, 330);
    PlainContainer container(nullptr, "");
    window.addAndMakeVisible(container);
    container.setBounds(0, 0, 100, 80);
    const auto nonTransparent = [](juce::Colour c) { return c.getAlpha() != 0; };
    // With no connectors, no colour set and an empty title, the container paints nothing.
    EXPECT_EQ(countPixels(snapshotOf(container), nonTransparent), 0);

    // Only the first of the pair is on, and the assertions below place it at the left edge.
    container.connectors = {true, false};
    container.setColour(juce::Colour(0xff54bd61));
    const auto image = snapshotOf(container);
    // The tick sits at the vertical middle of the body below the strip. With a strip of about
    // 19.86 pixels, the row is int(19.86 + 60.14 / 2) = 49.
    const int middle = static_cast<int>(container.getTitleHeight() + (80.0f - container.getTitleHeight()) * 0.5f);
    // Thicker than a pixel, so some pixel of the tick is (nearly) covered.
    EXPECT_GE(largestAlphaOf(image.getClippedImage({0, middle - 1, 3, 3}), juce::Colour(0xff54bd61)), 0xe0);
    EXPECT_EQ(image.getPixelAt(98, middle).getAlpha(), 0);
    // Everything right of x 10 stays transparent, so the tick is short and only at the edge.
    EXPECT_EQ(countPixels(image.getClippedImage({10, 0, 90, 80}), nonTransparent), 0);
}

TEST(UIContainerTest, IconIsDrawnInTheTitleStripAndRebuiltForANewSize)
{
    EditorWindow window(692, 330);
    PlainContainer container(nullptr, "");
    window.addAndMakeVisible(container);
    container.setBounds(0, 0, 100, 80);
    container.iconPath = std::make_unique<DicePath>();
    const auto image = snapshotOf(container);
    const int strip = static_cast<int>(container.getTitleHeight());
    EXPECT_GT(countPixels(image.getClippedImage({0, 0, 100, strip}), [](juce::Colour c) { return c.getAlpha() > 0; }),
              10);
    // Two rows below the strip are skipped, so anti-aliased icon edges at the boundary do not
    // count.
    EXPECT_EQ(countPixels(image.getClippedImage({0, strip + 2, 100, 80 - strip - 2}),
                          [](juce::Colour c) { return c.getAlpha() > 0; }),
              0);
    // The snapshot painted the container, which filled the cache; resizing empties it so that it
    // is rebuilt at the new size.
    EXPECT_FALSE(container.iconPathCache.isEmpty());
    container.setSize(120, 80);
    EXPECT_TRUE(container.iconPathCache.isEmpty());
}

TEST(UIContainerTest, TwoEditorsOfDifferentSizesEachDrawAtTheirOwnScale)
{
    // Two processors give each knob its own parameter state to attach to.
    ChorusProcessor first;
    ChorusProcessor second;
    EditorWindow small(692, 330);
    // 1038 × 495 is 1.5 times 692 × 330, so every metric of the large window is 1.5 times the
    // small one's.
    EditorWindow large(1038, 495);
    KnobContainer smallKnob(entryAt(first, 5), "Time", {});
    KnobContainer largeKnob(entryAt(second, 5), "Time", {});
    smallKnob.attach(first.parameters);
    largeKnob.attach(second.parameters);
    small.addAndMakeVisible(smallKnob);
    large.addAndMakeVisible(largeKnob);
    smallKnob.setBounds(0, 0, 90, 100);
    largeKnob.setBounds(0, 0, 135, 150);

    EXPECT_FLOAT_EQ(largeKnob.titleHeight, 1.5f * smallKnob.titleHeight);
    EXPECT_FLOAT_EQ(largeKnob.getMarginTop(), 1.5f * smallKnob.getMarginTop());
    EXPECT_FLOAT_EQ(largeKnob.titleLabel->getFont().getHeight(), 1.5f * smallKnob.titleLabel->getFont().getHeight());
}
} // namespace
