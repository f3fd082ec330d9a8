#include "ui/framework/containers/PeriodicStrips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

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

// Black, or blue on its left half: rows of one colour, or not. Neither has any red.
juce::Image backdropOf(float scale, bool split)
{
    juce::Image image(juce::Image::RGB, static_cast<int>(std::ceil(frameWidth * scale)),
                      static_cast<int>(std::ceil(frameHeight * scale)), true);
    if (split)
    {
        juce::Graphics g(image);
        g.setColour(juce::Colours::blue);
        g.fillRect(0, 0, image.getWidth() / 2, image.getHeight());
    }
    return image;
}

// The frame as the strips draw it into a window of the backdrop's size.
juce::Image frameOf(PeriodicStrips& strips, const juce::Image& backdrop, float shift, float scale,
                    const PeriodicStrips::PictureDrawer& drawPicture)
{
    juce::Image frame(juce::Image::RGB, backdrop.getWidth(), backdrop.getHeight(), true);
    juce::Graphics g(frame);
    g.addTransform(juce::AffineTransform::scale(scale));
    strips.draw(g, backdrop, shift, stripPeriod, scale, drawPicture);
    return frame;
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
    bool splitBackdrop;
};

class PeriodicStripsShiftTest : public testing::TestWithParam<ShiftCase>
{
};

// The frame shows the picture where drawing it at the shift would put it, within the eighth of a
// physical pixel the quarter-pixel strips allow, for shifts beyond a period or below 0, over a
// backdrop the strips hold and over one they are blended onto.
TEST_P(PeriodicStripsShiftTest, FrameShowsThePictureAtTheShift)
{
    const auto [shift, scale, split] = GetParam();
    PeriodicStrips strips;
    const auto backdrop = backdropOf(scale, split);
    const auto frame = frameOf(strips, backdrop, shift, scale, drawBars);
    if (split)
    {
        // The backdrop shows between the bars.
        int blue = 0;
        for (int x = 0; x < frame.getWidth() / 2; ++x)
            blue += frame.getPixelAt(x, 0) == juce::Colours::blue ? 1 : 0;
        EXPECT_GT(blue, frame.getWidth() / 4);
    }

    const float periodPixels = stripPeriod * scale;
    float expected = std::fmod((barLeft + 0.5f + shift) * scale, periodPixels);
    if (expected < 0.0f)
        expected += periodPixels;
    // The bar nearest the middle of the frame, clear of both edges.
    expected += periodPixels * std::round((0.5f * static_cast<float>(frame.getWidth()) - expected) / periodPixels);
    EXPECT_NEAR(barCentreNear(frame, expected, periodPixels), expected, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Shifts, PeriodicStripsShiftTest,
                         testing::Values(ShiftCase{0.0f, 1.0f, false}, ShiftCase{0.3f, 1.0f, false},
                                         ShiftCase{7.9f, 1.0f, true}, ShiftCase{28.6f, 1.0f, false},
                                         ShiftCase{-2.2f, 1.0f, true}, ShiftCase{0.37f, 1.5f, false},
                                         ShiftCase{0.37f, 1.5f, true}, ShiftCase{12.1f, 2.0f, true},
                                         ShiftCase{9.99f, 1.0f, false}));

TEST(PeriodicStripsTest, EachQuarterPixelHasAStepOfItsOwnAndAPeriodLaterIsTheSame)
{
    EXPECT_EQ(PeriodicStrips::stepOf(2.0f, stripPeriod, 1.0f), PeriodicStrips::stepOf(2.1f, stripPeriod, 1.0f));
    EXPECT_NE(PeriodicStrips::stepOf(2.0f, stripPeriod, 1.0f), PeriodicStrips::stepOf(2.25f, stripPeriod, 1.0f));
    EXPECT_EQ(PeriodicStrips::stepOf(2.0f, stripPeriod, 1.0f),
              PeriodicStrips::stepOf(2.0f + 3.0f * stripPeriod, stripPeriod, 1.0f));
    // At twice the scale an eighth of a logical pixel is a quarter of a physical one.
    EXPECT_NE(PeriodicStrips::stepOf(2.0f, stripPeriod, 2.0f), PeriodicStrips::stepOf(2.125f, stripPeriod, 2.0f));
}

TEST(PeriodicStripsTest, NothingToMoveGivesTheBackdrop)
{
    PeriodicStrips strips;
    const auto backdrop = backdropOf(1.0f, true);
    int drawn = 0;
    const auto counting = [&drawn](juce::Graphics&, float, float) { ++drawn; };
    for (const auto& [shift, period] : {std::pair{1.0f, 0.0f}, std::pair{std::nanf(""), stripPeriod}})
    {
        juce::Image frame(juce::Image::RGB, backdrop.getWidth(), backdrop.getHeight(), true);
        juce::Graphics g(frame);
        strips.draw(g, backdrop, shift, period, 1.0f, counting);
        EXPECT_EQ(frame.getPixelAt(1, 1), juce::Colours::blue);
    }
    EXPECT_EQ(drawn, 0);
}

TEST(PeriodicStripsTest, StripsAreDrawnOncePerQuarterPixelUntilClearedOrTheBackdropChanges)
{
    for (const bool split : {false, true})
    {
        PeriodicStrips strips;
        const auto backdrop = backdropOf(1.0f, split);
        int drawn = 0;
        const auto counting = [&drawn](juce::Graphics& g, float offset, float width) {
            ++drawn;
            drawBars(g, offset, width);
        };
        for (float shift : {0.0f, 1.0f, 5.0f, 10.0f, 0.25f, 3.25f, 0.5f, 0.75f, 9.5f})
            frameOf(strips, backdrop, shift, 1.0f, counting);
        EXPECT_EQ(drawn, PeriodicStrips::subPixelSteps) << split;

        strips.clear();
        frameOf(strips, backdrop, 0.0f, 1.0f, counting);
        EXPECT_EQ(drawn, PeriodicStrips::subPixelSteps + 1) << split;

        // Strips that hold a backdrop must not show the old one.
        const auto another = backdropOf(1.0f, !split);
        const auto frame = frameOf(strips, another, 0.0f, 1.0f, counting);
        EXPECT_EQ(drawn, PeriodicStrips::subPixelSteps + 2) << split;
        EXPECT_EQ(frame.getPixelAt(1, 1), another.getPixelAt(1, 1)) << split;
    }
}
} // namespace
