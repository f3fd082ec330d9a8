#include "ViewTestSupport.h"
#include "engine/parameters/ParameterUnits.h"
#include "ui/framework/pads/TimeStopXYControlContainer.h"
#include "ui/lookandfeel/UIColours.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace ui_test;
constexpr int timeStopKind = 9;

std::vector<gallery::GalleryParameter> timeStopParameters()
{
    using namespace gallery;
    return {
        rangedParameter("Ramp", 0.0f, 1.0f, 0.3f),
        rangedParameter("StopTime", 0.0f, 1.0f, 0.2f),
        steppedParameter("Stop", 0.0f, 1.0f, 0.0f, ParameterUnit::offOn),
    };
}

class TimeStopPadTest : public MadeUpEffectTest
{
protected:
    TimeStopPadTest() : MadeUpEffectTest(timeStopParameters()) {}

    TimeStopXYControlContainer& placePad()
    {
        return place<TimeStopXYControlContainer>(timeStopKind, "Ramp", {"StopTime", "Stop"}, {10, 10, 300, 260});
    }

    // The white pixels of the ramp preview's box in the bottom-left corner (the tint a press
    // draws under it is never pure white).
    static int rampPreviewPixels(TimeStopXYControlView& pad)
    {
        const auto image = snapshotOf(pad);
        const int size = static_cast<int>(pad.labelHeight);
        return countPixels(image.getClippedImage({static_cast<int>(pad.inset) + 1, pad.getHeight() - size,
                                                  static_cast<int>(pad.boxWidth), size - 2}),
                           [](juce::Colour c) { return c == UIColours::white; });
    }

    // The white pixels of the clock face, within the square it fills while pressed.
    static int facePixels(TimeStopXYControlView& pad)
    {
        const auto image = snapshotOf(pad);
        const int side = static_cast<int>(static_cast<float>(pad.getHeight()) / 3.4f) + 2;
        return countPixels(image.getClippedImage(pad.getLocalBounds().withSizeKeepingCentre(side, side)),
                           [](juce::Colour c) { return c == UIColours::white; });
    }
};

TEST(TimeStopPadTextTest, TimeRunsFrom50To2000Milliseconds)
{
    const std::pair<float, juce::String> cases[] = {{0.0f, "50ms"}, {0.5f, "1025ms"}, {1.0f, "2000ms"}};
    for (const auto& [padY, text] : cases)
        EXPECT_EQ(TimeStopXYControlView::timeText(padY), text) << padY;
}

TEST(TimeStopPadTextTest, RampIsConvexAtTheLeftStraightInTheMiddleConcaveAtTheRight)
{
    EXPECT_FLOAT_EQ(TimeStopXYControlView::rampExponent(0.0f), 5.0f);
    EXPECT_FLOAT_EQ(TimeStopXYControlView::rampExponent(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(TimeStopXYControlView::rampExponent(1.0f), 1.0f / 2.2f);
}

// Pressing stops and shows the time; releasing resumes, clears the text and draws the pad at
// its corner without touching the ramp and time.
TEST_F(TimeStopPadTest, PressStopsAndReleaseResumesKeepingRampAndTime)
{
    auto& pad = *placePad().view;
    const auto point = atFractions(pad, 0.5f, 0.25f);
    mouse.press(pad, point, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ(hostValue("Stop"), 1.0f);
    const float ramp = hostValue("Ramp");
    const float time = hostValue("StopTime");
    EXPECT_NEAR(ramp, 0.5f, 0.01f);
    EXPECT_NEAR(time, 0.75f, 0.01f);
    EXPECT_EQ(pad.timeLabel->getText(), TimeStopXYControlView::timeText(pad.y));
    EXPECT_TRUE(pad.timeLabel->getText().endsWith("ms"));

    mouse.release(pad, point);
    EXPECT_EQ(hostValue("Stop"), 0.0f);
    EXPECT_TRUE(pad.timeLabel->getText().isEmpty());
    EXPECT_EQ(pad.x.load(), 0.0f);
    EXPECT_EQ(pad.y.load(), 0.0f);
    EXPECT_EQ(hostValue("Ramp"), ramp);
    EXPECT_EQ(hostValue("StopTime"), time);

    // The press was one undo step, stop included.
    processor->undoManager.undo();
    EXPECT_NEAR(hostValue("Ramp"), 0.3f, 1e-6f);
    EXPECT_NEAR(hostValue("StopTime"), 0.2f, 1e-6f);
    EXPECT_EQ(hostValue("Stop"), 0.0f);
}

TEST_F(TimeStopPadTest, TopOfThePadShows2000Milliseconds)
{
    auto& pad = *placePad().view;
    mouse.press(pad, {pad.getWidth() / 2, 0}, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ(pad.timeLabel->getText(), "2000ms");
    mouse.release(pad, {pad.getWidth() / 2, 0});
}

// The right button neither presses nor releases the stop.
TEST_F(TimeStopPadTest, RightClickNeitherStopsNorResumes)
{
    auto& pad = *placePad().view;
    mouse.click(pad, atFractions(pad, 0.8f, 0.2f), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(hostValue("Stop"), 0.0f);
    EXPECT_EQ(hostValue("Ramp"), 0.3f);

    settle("Stop", 1.0f);
    mouse.click(pad, atFractions(pad, 0.8f, 0.2f), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(hostValue("Stop"), 1.0f);
    EXPECT_EQ(hostValue("Ramp"), 0.3f);
}

// A release with the right button also down still ends the press: the stop never stays on.
TEST_F(TimeStopPadTest, ReleaseWithBothButtonsDownStillResumes)
{
    auto& pad = *placePad().view;
    const auto point = atFractions(pad, 0.4f, 0.4f);
    mouse.press(pad, point, juce::ModifierKeys::leftButtonModifier);
    ASSERT_EQ(hostValue("Stop"), 1.0f);
    mouse.moveTo(pad, point,
                 juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::rightButtonModifier));
    mouse.release(pad, point);
    EXPECT_EQ(hostValue("Stop"), 0.0f);
}

// A pad that goes away while pressed (the editor closed mid-press) leaves the stop off.
TEST_F(TimeStopPadTest, PadGoingAwayWhilePressedResumes)
{
    auto& pad = *placePad().view;
    mouse.press(pad, atFractions(pad, 0.5f, 0.5f), juce::ModifierKeys::leftButtonModifier);
    ASSERT_EQ(hostValue("Stop"), 1.0f);
    containers.clear();
    EXPECT_EQ(hostValue("Stop"), 0.0f);
    mouse.release(window, {1, 1});
}

// A stop parameter the host does not know: the pad still sets ramp and time and paints, but it
// never shows or holds a stop it cannot make.
TEST_F(TimeStopPadTest, StopParameterTheHostLacksIsLeftAlone)
{
    ParameterRangeTemplate offOn;
    offOn.unit = ParameterUnit::offOn;
    offOn.flags = ParameterFlag::stepped;
    Parameter orphan(7, "NoSuchStop", offOn, 0.0f);
    auto& container = adopt(std::make_unique<TimeStopXYControlContainer>(
                                entry("Ramp"), dynamic_cast<Parameter*>(entry("StopTime")), &orphan, "Pad"),
                            {10, 10, 300, 260});
    auto& pad = *container.view;
    ASSERT_NE(pad.stopAxis, nullptr);
    EXPECT_EQ(pad.stopAxis->host, nullptr);
    EXPECT_EQ(pad.stopValue(), 0.0f);
    const int releasedFace = facePixels(pad);
    EXPECT_GT(releasedFace, 0);

    mouse.press(pad, atFractions(pad, 0.9f, 0.1f), juce::ModifierKeys::leftButtonModifier);
    EXPECT_NEAR(hostValue("Ramp"), 0.9f, 0.01f);
    EXPECT_NEAR(hostValue("StopTime"), 0.9f, 0.01f);
    EXPECT_FALSE(pad.isStopPressed());
    EXPECT_EQ(pad.stopValue(), 0.0f);
    EXPECT_EQ(orphan.valueHolder.fixedValue(), 0.0f);
    // Painted as a pad that is not stopped: no time, no ramp preview, the face at its resting size.
    EXPECT_TRUE(pad.timeLabel->getText().isEmpty());
    EXPECT_EQ(rampPreviewPixels(pad), 0);
    EXPECT_EQ(facePixels(pad), releasedFace);
    mouse.release(pad, atFractions(pad, 0.9f, 0.1f));
    tick();
    EXPECT_EQ(orphan.valueHolder.fixedValue(), 0.0f);
    EXPECT_EQ(hostValue("Stop"), 0.0f);
    EXPECT_TRUE(pad.timeLabel->getText().isEmpty());
    // Before the orphan goes.
    containers.clear();
}

// While pressed the face grows and the ramp preview shows in the bottom-left corner.
TEST_F(TimeStopPadTest, PressedPadShowsTheRampPreview)
{
    auto& container = placePad();
    auto& pad = *container.view;
    EXPECT_EQ(rampPreviewPixels(pad), 0);
    const int releasedFace = facePixels(pad);
    const auto point = atFractions(pad, 0.5f, 0.5f);
    mouse.press(pad, point, juce::ModifierKeys::leftButtonModifier);
    EXPECT_GT(rampPreviewPixels(pad), 10);
    EXPECT_GT(facePixels(pad), releasedFace);
    mouse.release(pad, point);
}
} // namespace
