#include "ViewTestSupport.h"
#include "engine/parameters/ParameterUnits.h"
#include "ui/framework/containers/PhaserViewContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using namespace ui_test;
constexpr int phaserKind = 22;

std::vector<gallery::GalleryParameter> phaserParameters()
{
    using namespace gallery;
    return {
        rangedParameter("Depth", 0.0f, 1.0f, 0.5f),
        rangedParameter("Centre", 20.0f, 20000.0f, 1000.0f, ParameterUnit::hertz),
        editorEntry("Notches", {}),
    };
}

class PhaserViewTest : public MadeUpEffectTest
{
protected:
    PhaserViewTest() : MadeUpEffectTest(phaserParameters()) {}

    PhaserViewContainer& placePhaser(const std::string& frequency = "Centre")
    {
        return place<PhaserViewContainer>(phaserKind, "Depth", {frequency}, {10, 10, 400, 200});
    }

    static int alphaAt(const juce::Image& image, int x, int y) { return image.getPixelAt(x, y).getAlpha(); }

    // The 1000 Hz grid line of a 400 pixel wide display: about a pixel wide around x = 224.7,
    // clear of the display on either side.
    static void expectGridLineAt1000Hz(const juce::Image& image)
    {
        const int line = static_cast<int>(0.5617f * 400.0f);
        const int y = 80;
        EXPECT_GT(std::max(alphaAt(image, line, y), alphaAt(image, line + 1, y)), 0x40);
        EXPECT_LT(alphaAt(image, line - 3, y), 0x10);
        EXPECT_LT(alphaAt(image, line + 4, y), 0x10);
    }
};

TEST_F(PhaserViewTest, ThousandHertzGridLineLiesAt0Point5617OfTheWidth)
{
    auto& phaser = placePhaser();
    EXPECT_NEAR(phaser.positionOfFrequency(1000.0f), (12.0f * std::log2(1000.0f / 440.0f) + 56.0f) / 125.0f, 1e-6f);
    EXPECT_NEAR(phaser.positionOfFrequency(1000.0f), 0.5617f, 1e-4f);

    expectGridLineAt1000Hz(snapshotOf(phaser));
}

// A quarter of the width is 31.75 semitones: 1000 Hz becomes about 6259 Hz, in one undo step.
TEST_F(PhaserViewTest, QuarterWidthDragRaisesTheFrequencyBy31Point75Semitones)
{
    auto& phaser = placePhaser();
    mouse.drag(phaser, {100, 100}, {200, 100});
    EXPECT_NEAR(hostValue("Centre"), 1000.0f * std::exp2(31.75f / 12.0f), 1.0f);
    EXPECT_NEAR(hostValue("Centre"), 6259.0f, 1.0f);
    ASSERT_TRUE(processor->undoManager.canUndo());
    processor->undoManager.undo();
    EXPECT_NEAR(hostValue("Centre"), 1000.0f, 1e-3f);
}

TEST_F(PhaserViewTest, RightClickDoesNothing)
{
    auto& phaser = placePhaser();
    mouse.press(phaser, {100, 100}, juce::ModifierKeys::rightButtonModifier);
    mouse.moveTo(phaser, {300, 100}, juce::ModifierKeys::rightButtonModifier);
    mouse.release(phaser, {300, 100});
    EXPECT_EQ(hostValue("Centre"), 1000.0f);
    EXPECT_TRUE(delegate.requests.empty());
}

// One bar per channel centres on its note; a note off the display shows none. Channel 0 fills
// the upper half, channel 1 the lower.
TEST_F(PhaserViewTest, SingleNotchesSitOnTheirNotesAndVanishOffTheDisplay)
{
    auto& phaser = placePhaser();
    const float notes[] = {69.0f, 150.0f};
    const float spreads[] = {24.0f, 24.0f};
    phaser.notes = notes;
    phaser.spreads = spreads;
    EXPECT_FLOAT_EQ(phaser.notchPosition(0, 0), 56.0f / 125.0f);
    EXPECT_GT(phaser.notchPosition(1, 0), 1.0f);

    const auto image = snapshotOf(phaser);
    const int bar = static_cast<int>(56.0f / 125.0f * 400.0f);
    const auto isBar = [](juce::Colour c) { return c.getAlpha() > 0xc0 && c.getSaturation() > 0.5f; };
    EXPECT_TRUE(isBar(image.getPixelAt(bar, 60)));
    EXPECT_EQ(countPixels(image.getClippedImage({0, 110, 400, 80}), isBar), 0);
    phaser.notes = nullptr;
    phaser.spreads = nullptr;
}

// An even number of bars spreads evenly about the note: none sits on it.
TEST_F(PhaserViewTest, EvenNotchCountsCentreOnTheNote)
{
    auto& phaser = placePhaser();
    const float notes[] = {80.0f, 80.0f};
    const float spreads[] = {24.0f, 30.0f};
    phaser.notes = notes;
    phaser.spreads = spreads;
    phaser.notchCount = 4;
    const float centre = (80.0f - 13.0f) / 125.0f;
    for (const int channel : {0, 1})
    {
        EXPECT_NEAR(phaser.notchPosition(channel, 0) + phaser.notchPosition(channel, 3), 2.0f * centre, 1e-5f);
        EXPECT_NEAR(phaser.notchPosition(channel, 1) + phaser.notchPosition(channel, 2), 2.0f * centre, 1e-5f);
        EXPECT_GT(std::abs(phaser.notchPosition(channel, 1) - centre), 1e-3f);
    }
    // A wider spread value draws the bars closer together.
    EXPECT_LT(std::abs(phaser.notchPosition(1, 3) - phaser.notchPosition(1, 0)),
              std::abs(phaser.notchPosition(0, 3) - phaser.notchPosition(0, 0)));
    phaser.notes = nullptr;
    phaser.spreads = nullptr;
}

// A frequency that is no host parameter: presses and drags change nothing, and the display
// still draws its grid and its white outline.
TEST_F(PhaserViewTest, WithoutAHostFrequencyDraggingChangesNothing)
{
    auto& phaser = placePhaser("Notches");
    EXPECT_EQ(phaser.hostFrequency, nullptr);
    mouse.drag(phaser, {100, 100}, {300, 100});
    EXPECT_EQ(hostValue("Centre"), 1000.0f);
    EXPECT_FALSE(processor->undoManager.canUndo());
    EXPECT_TRUE(delegate.requests.empty());

    const auto image = snapshotOf(phaser);
    ASSERT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, 400, 200));
    expectGridLineAt1000Hz(image);
    // The outline's inner half along the left edge.
    EXPECT_EQ(image.getPixelAt(1, 100), UIColours::white);
}
} // namespace
