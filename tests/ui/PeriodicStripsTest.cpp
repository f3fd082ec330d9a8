#include "ui/framework/containers/PeriodicStrips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float stripPeriod = 10.0f;
constexpr int frameWidth = 40;
constexpr int frameHeight = 4;
constexpr float barLeft = 3.0f;

// One white bar a pixel wide in every period, its left edge at barLeft + offset.
void drawBars(juce::Graphics& g, float offset, float width)
{
    g.setColour(juce::Colours::white);
    for (float x = std::fmod(barLeft + offset, stripPeriod) - stripPeriod; x < width; x += stripPeriod)
        g.fillRect(juce::Rectangle<float>(x, 0.0f, 1.0f, static_cast<float>(frameHeight)));
}

juce::Image blackBackdrop(float scale)
{
    return juce::Image(juce::Image::RGB, static_cast<int>(std::ceil(frameWidth * scale)),
                       static_cast<int>(std::ceil(frameHeight * scale)), true);
}

// The intensity-weighted centre of the bar nearest the given physical column, in physical pixels.
float barCentreNear(const juce::Image& frame, float column, float periodPixels)
{
    double weighted = 0.0;
    double total = 0.0;
    for (int x = 0; x < frame.getWidth(); ++x)
    {
        const double centre = static_cast<double>(x) + 0.5;
        if (std::abs(centre - static_cast<double>(column)) > 0.5 * static_cast<double>(periodPixels))
            continue;
        const auto level = static_cast<double>(frame.getPixelAt(x, 0).getFloatRed());
        weighted += level * centre;
        total += level;
    }
    return total > 0.0 ? static_cast<float>(weighted / total) : -1.0f;
}

struct ShiftCase
{
    float shift;
    float scale;
};

class PeriodicStripsShiftTest : public testing::TestWithParam<ShiftCase>
{
};

// The composed frame shows the picture where drawing it at the shift would put it, within the
// eighth of a physical pixel the quarter-pixel strips allow, for shifts beyond a period or below 0.
TEST_P(PeriodicStripsShiftTest, FrameShowsThePictureAtTheShift)
{
    const auto [shift, scale] = GetParam();
    PeriodicStrips strips;
    const auto backdrop = blackBackdrop(scale);
    const auto& frame = strips.compose(backdrop, shift, stripPeriod, scale, drawBars);
    ASSERT_EQ(frame.getBounds(), backdrop.getBounds());

    const float periodPixels = stripPeriod * scale;
    float expected = std::fmod((barLeft + 0.5f + shift) * scale, periodPixels);
    if (expected < 0.0f)
        expected += periodPixels;
    // The bar nearest the middle of the frame, clear of both edges.
    expected += periodPixels * std::round((0.5f * static_cast<float>(frame.getWidth()) - expected) / periodPixels);
    EXPECT_NEAR(barCentreNear(frame, expected, periodPixels), expected, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Shifts, PeriodicStripsShiftTest,
                         testing::Values(ShiftCase{0.0f, 1.0f}, ShiftCase{0.3f, 1.0f}, ShiftCase{7.9f, 1.0f},
                                         ShiftCase{28.6f, 1.0f}, ShiftCase{-2.2f, 1.0f}, ShiftCase{0.37f, 1.5f},
                                         ShiftCase{12.1f, 2.0f}, ShiftCase{9.99f, 1.0f}));

TEST(PeriodicStripsTest, EachQuarterPixelHasAStepOfItsOwnAndAPeriodLaterIsTheSame)
{
    EXPECT_EQ(PeriodicStrips::stepOf(2.0f, stripPeriod, 1.0f), PeriodicStrips::stepOf(2.1f, stripPeriod, 1.0f));
    EXPECT_NE(PeriodicStrips::stepOf(2.0f, stripPeriod, 1.0f), PeriodicStrips::stepOf(2.25f, stripPeriod, 1.0f));
    EXPECT_EQ(PeriodicStrips::stepOf(2.0f, stripPeriod, 1.0f),
              PeriodicStrips::stepOf(2.0f + 3.0f * stripPeriod, stripPeriod, 1.0f));
    // At twice the scale an eighth of a logical pixel is a quarter of a physical one.
    EXPECT_NE(PeriodicStrips::stepOf(2.0f, stripPeriod, 2.0f), PeriodicStrips::stepOf(2.125f, stripPeriod, 2.0f));
}

TEST(PeriodicStripsTest, NothingToMoveOrNowhereToDrawGivesTheBackdrop)
{
    PeriodicStrips strips;
    const auto backdrop = blackBackdrop(1.0f);
    int drawn = 0;
    const auto counting = [&drawn](juce::Graphics&, float, float) { ++drawn; };
    EXPECT_EQ(&strips.compose(backdrop, 1.0f, 0.0f, 1.0f, counting), &backdrop);
    EXPECT_EQ(&strips.compose(backdrop, std::nanf(""), stripPeriod, 1.0f, counting), &backdrop);
    const juce::Image argb(juce::Image::ARGB, frameWidth, frameHeight, true);
    EXPECT_EQ(&strips.compose(argb, 1.0f, stripPeriod, 1.0f, counting), &argb);
    EXPECT_EQ(drawn, 0);
}

TEST(PeriodicStripsTest, StripsAreDrawnOncePerQuarterPixelUntilCleared)
{
    PeriodicStrips strips;
    const auto backdrop = blackBackdrop(1.0f);
    int drawn = 0;
    const auto counting = [&drawn](juce::Graphics& g, float offset, float width) {
        ++drawn;
        drawBars(g, offset, width);
    };
    for (float shift : {0.0f, 1.0f, 5.0f, 10.0f, 0.25f, 3.25f, 0.5f, 0.75f, 9.5f})
        strips.compose(backdrop, shift, stripPeriod, 1.0f, counting);
    EXPECT_EQ(drawn, PeriodicStrips::subPixelSteps);

    strips.clear();
    strips.compose(backdrop, 0.0f, stripPeriod, 1.0f, counting);
    EXPECT_EQ(drawn, PeriodicStrips::subPixelSteps + 1);
}
} // namespace
