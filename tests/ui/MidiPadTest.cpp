/*
 * Tests for an XY pad container bound to a made-up effect with three parameters: PadX and PadY as
 * the pad's axes and Hold as its switch. Each test places the container through placePad and then
 * calls tick() to run the editor's timer. The pad only picks up the Hold value or re-centres on a
 * tick. The tests read the results back as host values, host event counts and undo steps. With
 * hold on, a release leaves the axes where they are. With hold off, both axes return to the middle
 * of their ranges, which is 0.5 for PadX and 5.0 for PadY.
 */
#include "ViewTestSupport.h"
#include "engine/parameters/ParameterUnits.h"
#include "ui/framework/pads/XYMidiContainer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace ui_test;
// Kind number passed to place for every pad in this file.
constexpr int midiPadKind = 10;

// PadX runs 0..1 with default 0.2 and PadY runs 0..10 with default 7. Hold is a stepped off/on
// parameter that defaults to on, so a freshly placed pad holds.
std::vector<gallery::GalleryParameter> midiPadParameters()
{
    using namespace gallery;
    return {
        rangedParameter("PadX", 0.0f, 1.0f, 0.2f),
        rangedParameter("PadY", 0.0f, 10.0f, 7.0f),
        steppedParameter("Hold", 0.0f, 1.0f, 1.0f, ParameterUnit::offOn),
    };
}

class MidiPadTest : public MadeUpEffectTest
{
protected:
    MidiPadTest() : MadeUpEffectTest(midiPadParameters()) {}

    // By default PadY is the second parameter and Hold the third. Passing only PadY leaves the
    // container without a hold parameter.
    XYMidiContainer& placePad(const std::vector<std::string>& extras = {"PadY", "Hold"})
    {
        return place<XYMidiContainer>(midiPadKind, "PadX", extras, {10, 10, 300, 260});
    }

    // Drags from the centre to 90% across and 20% down. Because the vertical axis rises upwards,
    // 20% down gives PadY 0.8 of 0..10, which is 8.0.
    void dragAcross(XYControlView& pad)
    {
        mouse.drag(pad, atFractions(pad, 0.5f, 0.5f), atFractions(pad, 0.9f, 0.2f));
    }
};

// Opening the editor with hold off moves nothing: the pad only takes the hold state over.
TEST_F(MidiPadTest, AttachingWithHoldOffChangesNoParameter)
{
    settle("Hold", 0.0f);
    // The value events are counted before the pad exists, so any change made while attaching would
    // show up as a difference.
    const int changesBefore = countHostEvents("value", "PadX") + countHostEvents("value", "PadY");
    auto& container = placePad();
    // Several ticks give any delayed centring a chance to happen.
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_FALSE(container.view->hold);
    EXPECT_EQ(hostValue("PadX"), 0.2f);
    EXPECT_EQ(hostValue("PadY"), 7.0f);
    EXPECT_EQ(countHostEvents("value", "PadX") + countHostEvents("value", "PadY"), changesBefore);
    // Attaching must not leave an undo step either.
    EXPECT_FALSE(processor->undoManager.canUndo());
}

TEST_F(MidiPadTest, ReleaseWithHoldOnLeavesBothParametersWhereTheyAre)
{
    // Hold defaults to 1, so one tick is enough for the view to take hold over.
    auto& pad = *placePad().view;
    tick();
    ASSERT_TRUE(pad.hold);
    dragAcross(pad);
    // 90% across maps to 0.9 on PadX's 0..1 range. The tolerances allow for the pixel grid.
    EXPECT_NEAR(hostValue("PadX"), 0.9f, 0.01f);
    EXPECT_NEAR(hostValue("PadY"), 8.0f, 0.1f);
}

TEST_F(MidiPadTest, ReleaseWithHoldOffReturnsToTheMiddle)
{
    settle("Hold", 0.0f);
    auto& pad = *placePad().view;
    tick();
    dragAcross(pad);
    // Exact values, since the middles are (0 + 1) / 2 and (0 + 10) / 2.
    EXPECT_EQ(hostValue("PadX"), 0.5f);
    EXPECT_EQ(hostValue("PadY"), 5.0f);
}

// Clicking HOLD off centres the pad at the next tick, in the click's undo step.
TEST_F(MidiPadTest, SwitchingHoldOffCentresBothParametersAtTheNextTick)
{
    auto& container = placePad();
    tick();
    // The click sets Hold at once, but the pad stays at 0.2 until the next tick.
    mouse.clickCentre(*container.holdButton->button);
    EXPECT_EQ(hostValue("Hold"), 0.0f);
    EXPECT_EQ(hostValue("PadX"), 0.2f);
    tick();
    EXPECT_EQ(hostValue("PadX"), 0.5f);
    EXPECT_EQ(hostValue("PadY"), 5.0f);
    EXPECT_FALSE(container.view->hold);

    // A single undo restores Hold and both axes together, which shows that the centring was
    // recorded in the click's undo step.
    processor->undoManager.undo();
    EXPECT_EQ(hostValue("Hold"), 1.0f);
    EXPECT_NEAR(hostValue("PadX"), 0.2f, 1e-6f);
    EXPECT_NEAR(hostValue("PadY"), 7.0f, 1e-5f);
}

// Automation that switches hold off only leaves a note; the editor's timer moves the pad.
TEST_F(MidiPadTest, HoldSwitchedOffFromAnotherThreadMovesThePadOnTheTimer)
{
    auto& container = placePad();
    tick();
    // The view keeps hold until the timer runs. Neither axis has moved yet.
    automateFromAnotherThread("Hold", 0.0f);
    EXPECT_EQ(hostValue("PadX"), 0.2f);
    EXPECT_EQ(hostValue("PadY"), 7.0f);
    EXPECT_TRUE(container.view->hold);
    tick();
    EXPECT_EQ(hostValue("PadX"), 0.5f);
    EXPECT_EQ(hostValue("PadY"), 5.0f);
}

TEST_F(MidiPadTest, WithoutAThirdParameterThePadHoldsAndShowsNoSwitch)
{
    // With no third parameter the pad behaves as held and creates no on/off child.
    auto& container = placePad({"PadY"});
    EXPECT_EQ(container.holdButton, nullptr);
    for (auto* child : container.getChildren())
        EXPECT_EQ(dynamic_cast<OnOffContainer*>(child), nullptr);
    tick();
    dragAcross(*container.view);
    EXPECT_NEAR(hostValue("PadX"), 0.9f, 0.01f);
    EXPECT_NEAR(hostValue("PadY"), 8.0f, 0.1f);
}

// The switch sits in the pad's bottom-right corner, a tenth of its width wide.
TEST_F(MidiPadTest, HoldSwitchSitsInThePadsBottomRightCorner)
{
    auto& container = placePad();
    // The switch's height is 15% of the pad's height, with one pixel of tolerance.
    const auto pad = container.view->getBounds();
    const auto hold = container.holdButton->getBounds();
    EXPECT_NEAR(hold.getRight(), pad.getRight(), 2);
    EXPECT_NEAR(hold.getBottom(), pad.getBottom(), 2);
    EXPECT_NEAR(hold.getWidth(), pad.getWidth() / 10, 1);
    EXPECT_NEAR(hold.getHeight(), pad.getHeight() * 15 / 100, 1);
}
} // namespace
