/*
 * Tests a step sequencer row bound to eight parameters, Step1 to Step8, of a made-up effect. It
 * checks layout on a sixteen-step grid and hiding of steps past visibleSteps, and that colour and
 * dimming pass to the steps. It checks that clicks toggle and drags set values, each with host
 * gestures and undo. Right clicks only request the control editor, host changes paint at the next
 * update, and a step's flash fades over ticks. Each test builds the row through placeSteps, and
 * step() reaches a step by its one-based number.
 */
#include "ViewTestSupport.h"
#include "ui/framework/containers/StepSequencerContainer.h"
#include "ui/framework/design/ContainerKind.h"
#include "ui/views/StepSequencerStep.h"

#include <gtest/gtest.h>

namespace
{
using namespace ui_test;
using gallery::rangedParameter;

// Each parameter ranges 0 to 100 and starts at 0, so every step begins inactive and the first
// click sets the maximum.
std::vector<gallery::GalleryParameter> eightSteps()
{
    std::vector<gallery::GalleryParameter> rows;
    for (int i = 1; i <= 8; ++i)
        rows.push_back(rangedParameter("Step" + std::to_string(i), 0.0f, 100.0f, 0.0f));
    return rows;
}

class StepSequencerTest : public MadeUpEffectTest
{
protected:
    StepSequencerTest() : MadeUpEffectTest(eightSteps()) {}

    // 16 pixels per step: 260 wide less the margins of 2 on each side.
    StepSequencerContainer& placeSteps()
    {
        // Step1 goes in as the primary parameter, so the extras list holds only Step2 to Step8,
        // giving the container all eight in order.
        std::vector<std::string> extras;
        for (int i = 2; i <= 8; ++i)
            extras.push_back("Step" + std::to_string(i));
        return place<StepSequencerContainer>(ContainerKind::stepSequencer, "Step1", extras, {0, 0, 260, 150});
    }

    StepSequencerStep& step(StepSequencerContainer& sequencer, int number)
    {
        // One-based, so step 1 is steps[0]; there is no bounds check, and number must be 1 to 8.
        return *sequencer.steps[static_cast<std::size_t>(number - 1)];
    }
};

// Laid out for sixteen, eight steps take the left half, a sixteenth each.
TEST_F(StepSequencerTest, EightStepsTakeASixteenthOfTheWidthEach)
{
    auto& sequencer = placeSteps();
    ASSERT_EQ(sequencer.steps.size(), 8u);
    const auto area = sequencer.getContentBounds();
    for (int i = 0; i < 8; ++i)
    {
        const auto& shown = *sequencer.steps[static_cast<std::size_t>(i)];
        EXPECT_TRUE(shown.isVisible()) << i;
        // With the 256-pixel content area, step i starts at i * 256 / 16 = i * 16, so the steps
        // sit flush at 0, 16, 32 and on.
        EXPECT_EQ(shown.getX(), area.getX() + i * area.getWidth() / 16) << i;
        EXPECT_EQ(shown.getWidth(), area.getWidth() / 16) << i;
        EXPECT_EQ(shown.getHeight(), area.getHeight()) << i;
        EXPECT_FALSE(shown.titleLabel->isVisible());
    }
    // Fewer visible steps than steps hides the rest.
    sequencer.visibleSteps = 4;
    // Changing visibleSteps does not re-lay out by itself; resized() must run before the checks
    // below.
    sequencer.resized();
    EXPECT_TRUE(step(sequencer, 4).isVisible());
    EXPECT_FALSE(step(sequencer, 5).isVisible());
    // The grid shrinks to the visible count rather than keeping sixteenths: 256 / 4 = 64 pixels
    // per step.
    EXPECT_EQ(step(sequencer, 1).getWidth(), area.getWidth() / 4);
}

TEST_F(StepSequencerTest, StepsTakeTheSectionColour)
{
    auto& sequencer = placeSteps();
    sequencer.setColour(inputGreen);
    for (const auto& shown : sequencer.steps)
        EXPECT_EQ(shown->colour, inputGreen);
    sequencer.setDimmed(true);
    EXPECT_TRUE(step(sequencer, 8).dimmed);
}

// A click switches an inactive step to full and an active one off, each as one undo step.
TEST_F(StepSequencerTest, ClicksToggleBetweenMinimumAndMaximum)
{
    auto& sequencer = placeSteps();
    auto& first = step(sequencer, 1);
    // Alpha 0x66 is what the host-change test finds inside the value bar; at value 0 no such pixel
    // is drawn.
    EXPECT_EQ(countPixels(snapshotOf(first), [](juce::Colour c) { return c.getAlpha() == 0x66; }), 0);

    mouse.clickCentre(first);
    EXPECT_FLOAT_EQ(processor->valueOf("Step1"), 100.0f);
    mouse.clickCentre(first);
    EXPECT_FLOAT_EQ(processor->valueOf("Step1"), 0.0f);
    // Each click is wrapped in its own begin and end gesture, so two clicks give two of each.
    EXPECT_EQ(countHostEvents("begin", "Step1"), 2);
    EXPECT_EQ(countHostEvents("end", "Step1"), 2);
    // Undo reverts only the second click, so the value returns to 100 rather than 0.
    processor->undoManager.undo();
    EXPECT_FLOAT_EQ(processor->valueOf("Step1"), 100.0f);
}

TEST_F(StepSequencerTest, DragsSetTheValueFromTheMouseHeight)
{
    auto& sequencer = placeSteps();
    auto& second = step(sequencer, 2);
    const int height = second.getHeight();

    // Within half a percent of the height: still a click.
    mouse.drag(second, {8, height / 2}, {8, height / 2});
    // A press and release at the same point counts as a click, so the value toggles from 0 to 100.
    EXPECT_FLOAT_EQ(processor->valueOf("Step2"), 100.0f);

    // The value comes from the mouse's absolute height, not the drag distance: a quarter down from
    // the top gives about 75, and the tolerance absorbs integer rounding of the height.
    mouse.drag(second, {8, height / 2}, {8, height / 4});
    EXPECT_NEAR(processor->valueOf("Step2"), 75.0f, 1.0f);
    // Points above the top clamp to the maximum, and points below the bottom clamp to the minimum.
    mouse.drag(second, {8, height / 2}, {8, -height});
    EXPECT_FLOAT_EQ(processor->valueOf("Step2"), 100.0f);
    mouse.drag(second, {8, height / 2}, {8, 2 * height});
    EXPECT_FLOAT_EQ(processor->valueOf("Step2"), 0.0f);
}

// A right click opens the control editor for the step under it and changes nothing.
TEST_F(StepSequencerTest, RightClickNeitherTogglesNorDrags)
{
    auto& sequencer = placeSteps();
    auto& third = step(sequencer, 3);
    // A right click, then a right-button press, move and release: neither may toggle or drag the
    // value.
    mouse.click(third, {8, 20}, juce::ModifierKeys::rightButtonModifier);
    mouse.press(third, {8, 20}, juce::ModifierKeys::rightButtonModifier);
    mouse.moveTo(third, {8, 2}, juce::ModifierKeys::rightButtonModifier);
    mouse.release(third, {8, 2});
    EXPECT_FLOAT_EQ(processor->valueOf("Step3"), 0.0f);
    EXPECT_EQ(countHostEvents("value", "Step3"), 0);
    // The click and the press each make one editor request, so there are two.
    ASSERT_EQ(delegate.requests.size(), 2u);
    ASSERT_EQ(delegate.requests[0].size(), 1u);
    EXPECT_EQ(delegate.requests[0][0].parameter, entry("Step3"));
}

// Host automation and preset loads show on the editor's ticks: the row asks for them.
TEST_F(StepSequencerTest, HostChangesShowAtTheNextTick)
{
    auto& sequencer = placeSteps();
    // hasLiveValues marks the row as one that must be updated on the editor's ticks.
    EXPECT_TRUE(sequencer.hasLiveValues);
    auto& fourth = step(sequencer, 4);
    processor->automate("Step4", 50.0f);
    // The automated value shows only after update() runs.
    sequencer.update();
    const auto image = snapshotOf(fourth);
    // At 50 of 100 the bar's top is at half height, so a pixel 3 below it has the bar's alpha and
    // one 3 above is clear.
    const int barTop = fourth.getHeight() / 2;
    EXPECT_EQ(image.getPixelAt(8, barTop + 3).getAlpha(), 0x66);
    EXPECT_EQ(image.getPixelAt(8, barTop - 3).getAlpha(), 0);
}

TEST_F(StepSequencerTest, FlashFadesOverTenTicks)
{
    auto& sequencer = placeSteps();
    auto& fifth = step(sequencer, 5);
    fifth.flash.start();
    std::vector<float> levels;
    // The size limit stops the loop if the flash never ends.
    while (fifth.flash.flashing && levels.size() < 20)
    {
        sequencer.update();
        levels.push_back(fifth.flash.level);
    }
    // The level falls 0.08 per tick: 0.8 at index 0, 0.4 at index 5 and 0 at index 10. One more
    // tick at 0 follows before flashing clears, which makes twelve.
    ASSERT_EQ(levels.size(), 12u);
    EXPECT_FLOAT_EQ(levels[0], 0.8f);
    EXPECT_FLOAT_EQ(levels[5], 0.4f);
    EXPECT_FLOAT_EQ(levels[10], 0.0f);
    EXPECT_FLOAT_EQ(levels[11], 0.0f);
    EXPECT_FALSE(fifth.flash.flashing);
}
} // namespace
