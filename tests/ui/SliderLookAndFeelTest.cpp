/*
 * Tests SliderLookAndFeel's drawing, value text and cached paths outside any editor. The fixture
 * ties a CustomSlider with range 0 to 1 to the look and feel. drawKnob calls drawRotarySlider into
 * a 100 x 100 image with the slider's proportion and rotary angles. Tests then read the body,
 * value-arc and icon paths the look and feel keeps after drawing, through elementsOf and
 * endPointsOf. Those paths are reused while value and size stay the same, so a test that changes a
 * setting calls clearCachedPaths before drawing again. KnobPictures' waveform and double-filter
 * shapes are checked point by point.
 */
#include "PathElements.h"
#include "UITestSupport.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/framework/containers/CustomSlider.h"
#include "ui/lookandfeel/SliderLookAndFeel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using ui_test::elementsOf;
using ui_test::endPointsOf;
using ui_test::expectPoint;
using ui_test::largestAlphaOf;
using ui_test::snapshotOf;
using ui_test::EditorWindow;

constexpr float pi = juce::MathConstants<float>::pi;

// A knob 100 x 100 outside any editor: line width 1, double margin 2.
class SliderLookAndFeelTest : public testing::Test
{
protected:
    SliderLookAndFeelTest()
    {
        slider.setLookAndFeel(&lookAndFeel);
        slider.setRange(0.0, 1.0);
        slider.setSize(100, 100);
    }
    // Detaching here leaves the slider holding no pointer to the look and feel when the members
    // are destroyed.
    ~SliderLookAndFeelTest() override { slider.setLookAndFeel(nullptr); }

    void drawKnob()
    {
        juce::Image image(juce::Image::ARGB, 100, 100, true);
        juce::Graphics g(image);
        const auto& rotary = slider.getRotaryParameters();
        // The proportion comes from valueToProportionOfLength: a value of 0.5 in the range 0 to 1
        // gives 0.5.
        lookAndFeel.drawRotarySlider(g, 0, 0, 100, 100,
                                     static_cast<float>(slider.valueToProportionOfLength(slider.getValue())),
                                     rotary.startAngleRadians, rotary.endAngleRadians, slider);
    }

    // Supplies real parameters, so valueText can format through a parameter.
    ChorusParameterList parameters;
    SliderLookAndFeel lookAndFeel;
    CustomSlider slider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox};
};

TEST_F(SliderLookAndFeelTest, ValueTextFromFixedTextNamesOrTheParameter)
{
    // With no parameter, names or fixed text, the value text is empty.
    EXPECT_EQ(lookAndFeel.valueText(slider), "");

    lookAndFeel.parameter = parameters.parameterAt(ChorusParameter::delayTime);
    slider.setRange(1.0, 30.0);
    slider.setValue(15.0);
    EXPECT_EQ(lookAndFeel.valueText(slider), "15ms");

    lookAndFeel.valueNames = {"one", "two", "three"};
    slider.setRange(0.0, 10.0);
    slider.setValue(1.7);
    // Value names win over the parameter. 1.7 picks the name at index 1, so the value is
    // truncated, not rounded.
    EXPECT_EQ(lookAndFeel.valueText(slider), "two");
    // A value past the names shows nothing rather than reading outside the list.
    slider.setValue(5.0);
    EXPECT_EQ(lookAndFeel.valueText(slider), "");

    lookAndFeel.fixedText = "FIXED";
    // Fixed text wins over both names and parameter.
    EXPECT_EQ(lookAndFeel.valueText(slider), "FIXED");
}

TEST_F(SliderLookAndFeelTest, AParameterWhoseListIsShorterThanItsRangeShowsNoTextInsteadOfThrowing)
{
    // The range's maximum of 3 has only two choice names, so value 3 has no name and valueToText
    // throws out_of_range. valueText must turn that into empty text, and drawing must not throw.
    ParameterRangeTemplate range;
    range.maximum = 3.0f;
    range.flags = 2;
    range.choiceNames = {"a", "b"};
    Parameter mismatched(0, "Mismatched", range, 0.0f);
    lookAndFeel.parameter = &mismatched;
    slider.setRange(0.0, 3.0);
    slider.setValue(3.0);
    ASSERT_THROW(mismatched.valueToText(3.0f, 32), std::out_of_range);
    EXPECT_EQ(lookAndFeel.valueText(slider), "");
    EXPECT_NO_THROW(drawKnob());
}

TEST_F(SliderLookAndFeelTest, RingGapAndDotPointAtTheValue)
{
    slider.setValue(0.5);
    drawKnob();
    // Radius 50 - 2; at the middle the ring is turned half round, so its gap is at 12 o'clock
    // and the ring starts 0.1 pi clockwise of it.
    const auto elements = elementsOf(lookAndFeel.getBodyPath());
    // With radius 48 and the ring starting 0.1π clockwise of 12 o'clock, the first point is (50 +
    // 48 sin 0.1π, 50 − 48 cos 0.1π) ≈ (64.83, 4.35).
    expectPoint(elements[0].points[0], {50.0f + 48.0f * std::sin(0.1f * pi), 50.0f - 48.0f * std::cos(0.1f * pi)});
    // Nothing reaches the top of the circle: the gap is there.
    EXPECT_NEAR(lookAndFeel.getBodyPath().getBounds().getY(), 50.0f - 48.0f * std::cos(0.1f * pi), 1e-3f);
    // The dot lies in the gap, 1.5 dot sizes inside the ring; its outline starts at its far edge.
    const float dot = 0.18f * 48.0f;
    // The dot's outline is the next subpath start after the ring's. The dot size is 0.18 × 48 =
    // 8.64, so its start lies at y = 2 + 2 × 8.64 = 19.28.
    const auto dotStart = std::find_if(elements.begin() + 1, elements.end(),
                                       [](const auto& e) { return e.kind == ui_test::PathElement::start; });
    ASSERT_NE(dotStart, elements.end());
    expectPoint(dotStart->points[0], {50.0f, 50.0f - 48.0f + 2.0f * dot});
}

TEST_F(SliderLookAndFeelTest, OnlyAChangedValueOrSizeRebuildsTheShapes)
{
    slider.setValue(0.25);
    drawKnob();
    const auto ringAtQuarter = lookAndFeel.getBodyPath();

    // Same value and size: every shape is reused, even the value arc it was built without.
    lookAndFeel.showValueArc = true;
    lookAndFeel.valueArcOrigin = 0.5f;
    drawKnob();
    EXPECT_TRUE(lookAndFeel.getBodyPath() == ringAtQuarter);
    EXPECT_TRUE(lookAndFeel.getValuePath().isEmpty());

    // After clearing, the next draw rebuilds every shape, this time with the value arc.
    lookAndFeel.clearCachedPaths();
    drawKnob();
    EXPECT_FALSE(lookAndFeel.getValuePath().isEmpty());

    slider.setValue(0.75);
    drawKnob();
    // A new value rebuilds the ring even without clearing the cache.
    EXPECT_FALSE(lookAndFeel.getBodyPath() == ringAtQuarter);
}

TEST_F(SliderLookAndFeelTest, ValueArcRunsFromTheValueToItsOrigin)
{
    lookAndFeel.showValueArc = true;
    lookAndFeel.valueArcOrigin = 0.5f;
    slider.setValue(0.25);
    drawKnob();
    // Radius 50 - 0.4 x 2; the origin 0.5 is at 12 o'clock.
    const auto points = endPointsOf(lookAndFeel.getValuePath());
    // The arc ends at the origin 0.5, which is 12 o'clock: (50, 0.8). It starts at the value's
    // angle 1.2π + 0.25 × 1.6π = 1.6π, about (3.21, 34.80).
    expectPoint(points.back(), {50.0f, 50.0f - 49.2f});
    const float quarterAngle = 1.2f * pi + 0.25f * 1.6f * pi;
    expectPoint(points.front(), {50.0f + 49.2f * std::sin(quarterAngle), 50.0f - 49.2f * std::cos(quarterAngle)});
}

TEST_F(SliderLookAndFeelTest, DimmedKnobDrawsNoValueArcAndEverythingAtTheDimmedAlpha)
{
    lookAndFeel.dimmed = true;
    lookAndFeel.showValueArc = true;
    lookAndFeel.valueArcOrigin = 0.5f;
    lookAndFeel.fixedText = "TIME";
    slider.setValue(0.2);
    // In an editor, for text of a readable size.
    EditorWindow window(692, 330);
    window.addAndMakeVisible(slider);
    const auto image = snapshotOf(slider);
    EXPECT_TRUE(lookAndFeel.getValuePath().isEmpty());
    // Dimmed, the accent reaches exactly the dimmed alpha, and the half-scaled accent colour is
    // absent since no value arc is drawn. Lit, both reach full alpha.
    EXPECT_EQ(largestAlphaOf(image, UIColours::accent), 0x66);
    // Thin strokes of a light face: at most the dimmed alpha, and nearly that.
    EXPECT_LE(largestAlphaOf(image, juce::Colour(0xffffffff)), 0x66);
    EXPECT_GE(largestAlphaOf(image, juce::Colour(0xffffffff)), 0x58);
    EXPECT_EQ(largestAlphaOf(image, UIColours::scaledChannels(UIColours::accent, 0.5f)), 0);

    lookAndFeel.dimmed = false;
    // Clearing makes the lit snapshot draw from freshly built shapes.
    lookAndFeel.clearCachedPaths();
    const auto lit = snapshotOf(slider);
    EXPECT_EQ(largestAlphaOf(lit, UIColours::accent), 0xff);
    EXPECT_EQ(largestAlphaOf(lit, UIColours::scaledChannels(UIColours::accent, 0.5f)), 0xff);
}

TEST_F(SliderLookAndFeelTest, LinearBarsFromTheThumbOrFromTheMiddle)
{
    juce::Image image(juce::Image::ARGB, 100, 60, true);
    juce::Graphics g(image);

    lookAndFeel.drawLinearSlider(g, 0, 0, 40, 60, 20.0f, 0.0f, 0.0f, juce::Slider::LinearVertical, slider);
    // Vertical, 40 x 60, with the thumb at y 20: the bar fills from the thumb to the bottom,
    // giving 0, 20, 40, 40.
    EXPECT_EQ(lookAndFeel.getBodyPath().getBounds(), juce::Rectangle<float>(0.0f, 20.0f, 40.0f, 40.0f));

    // A horizontal centred bar left of the middle fills from the thumb to the middle, with a
    // thumb line and no text.
    juce::Image centred(juce::Image::ARGB, 100, 20, true);
    juce::Graphics cg(centred);
    lookAndFeel.centredBar = true;
    lookAndFeel.fixedText = "TEXT";
    slider.setValue(0.3);
    lookAndFeel.drawLinearSlider(cg, 0, 0, 100, 20, 30.0f, 0.0f, 0.0f, juce::Slider::LinearHorizontal, slider);
    // The thumb is at 30 and the middle at 50, so the bar spans x 30 to 50. Every fully white
    // pixel lies within x 25 to 35, so the white comes from the thumb line alone and no text is
    // drawn.
    EXPECT_EQ(lookAndFeel.getBodyPath().getBounds(), juce::Rectangle<float>(30.0f, 0.0f, 20.0f, 20.0f));
    EXPECT_EQ(centred.getPixelAt(30, 10), juce::Colour(0xffffffff));
    EXPECT_EQ(ui_test::countPixels(centred, [](juce::Colour c) { return c == juce::Colour(0xffffffff); }),
              ui_test::countPixels(centred.getClippedImage({25, 0, 10, 20}),
                                   [](juce::Colour c) { return c == juce::Colour(0xffffffff); }));
}

TEST_F(SliderLookAndFeelTest, WaveformPictureCrossFadesItsShapes)
{
    const auto blend = KnobPictures::parseWaveformName("waveform|sin|saw");
    ASSERT_EQ(blend.shapes, (std::vector<int>{1, 3}));
    const auto points = endPointsOf(KnobPictures::waveform(0.5f, 100.0f, 100.0f, blend));
    // 41 points from x 34 in steps of 0.8 to 66. Each point is the mean of a sine and a saw of
    // amplitude 16 around y 50, with the saw half a period ahead: at s = 0 both give 50.
    ASSERT_EQ(points.size(), 41u);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const float s = static_cast<float>(i) / 40.0f;
        const float sine = 50.0f - 16.0f * std::sin(2.0f * pi * s);
        const float sawPhase = s + 0.5f - std::floor(s + 0.5f);
        const float saw = 50.0f - 16.0f * (2.0f * sawPhase - 1.0f);
        expectPoint(points[i], {34.0f + static_cast<float>(i) * 0.8f, 0.5f * (sine + saw)}, 1e-3f);
    }
}

TEST_F(SliderLookAndFeelTest, WaveformNamesAndTheirDefaults)
{
    // A bare name gives shapes 1 to 4. The quoted cos, duty, noise and sqr yield shapes 0 and 4
    // and set the duty flag.
    EXPECT_EQ(KnobPictures::parseWaveformName("waveform").shapes, (std::vector<int>{1, 2, 3, 4}));
    const auto quoted = KnobPictures::parseWaveformName("waveform|\"cos\"|duty|noise|sqr");
    EXPECT_EQ(quoted.shapes, (std::vector<int>{0, 4}));
    EXPECT_TRUE(quoted.duty);

    // The knob draws the picture only while its icon name asks for one.
    lookAndFeel.showIcon = true;
    lookAndFeel.iconName = "waveform|tri";
    slider.setValue(0.0);
    drawKnob();
    // A known shape draws the same 41-point picture; an unknown name leaves the icon path empty.
    EXPECT_EQ(endPointsOf(lookAndFeel.getIconPath()).size(), 41u);
    lookAndFeel.iconName = "unknown";
    lookAndFeel.clearCachedPaths();
    drawKnob();
    EXPECT_TRUE(lookAndFeel.getIconPath().isEmpty());
}

TEST_F(SliderLookAndFeelTest, DoubleFilterPlateauClosesInFromEitherSide)
{
    // At 0.5 the plateau runs from (32, 64) to (68, 64). At 1 its start moves right by 0.5 × 28 ×
    // 1.3 = 18.2, to 50.2. At 0 its end moves left by the same amount, to 49.8.
    const auto middle = endPointsOf(KnobPictures::doubleFilter(0.5f, 100.0f, 100.0f));
    expectPoint(middle.front(), {32.0f, 64.0f});
    expectPoint(middle.back(), {68.0f, 64.0f});
    const auto high = endPointsOf(KnobPictures::doubleFilter(1.0f, 100.0f, 100.0f));
    expectPoint(high.front(), {32.0f + 0.5f * 28.0f * 1.3f, 64.0f});
    const auto low = endPointsOf(KnobPictures::doubleFilter(0.0f, 100.0f, 100.0f));
    expectPoint(low.back(), {68.0f - 0.5f * 28.0f * 1.3f, 64.0f});
}
} // namespace
