/*
 * Checks the queue the processor keeps for parameter changes asked from outside the host:
 * requestParameterChange only stores a value, and each timerCallback sends what is queued to host
 * listeners as a begin, value, end gesture per parameter, then empties the queue. The fixture
 * records those host events and prints values normalised to three decimals. Further tests cover
 * clamping, refusal of queued changes while a preset is applied, the timer's one-time sort of the
 * preset list, and randomise as one undo step.
 */
#include "ProcessorTestSupport.h"

#include "editor/ChorusDepthLink.h"
#include "engine/parameters/ChorusParameterList.h"

#include <gtest/gtest.h>

namespace
{
using namespace processor_test;

class PendingChangesTimerTest : public testing::Test
{
protected:
    PendingChangesTimerTest() { processor.addListener(&recorder); }
    // Members are destroyed after this body, the recorder before the processor, so the listener is
    // removed here while both still exist.
    ~PendingChangesTimerTest() override { processor.removeListener(&recorder); }

    juce::String describe() const
    {
        juce::StringArray lines;
        for (const auto& event : recorder.events)
            lines.add(event.kind + " " + juce::String(event.index) +
                      (event.kind == "value" ? " " + juce::String(event.value, 3) : juce::String()));
        return lines.joinIntoString(", ");
    }

    ChorusProcessor processor;
    HostEventRecorder recorder;
};

TEST_F(PendingChangesTimerTest, TwoValuesQueuedBeforeATickReachTheHostAsOneGesture)
{
    processor.requestParameterChange(ChorusParameter::modulationDepthRight, 20.0f);
    // The second request replaces the first, so only 45 reaches the host, as 0.450 on the
    // normalised 0 to 100 range.
    processor.requestParameterChange(ChorusParameter::modulationDepthRight, 45.0f);
    EXPECT_TRUE(recorder.events.empty());

    processor.timerCallback();
    const int right = hostIndexOf(processor, "ModulationDepthRight");
    EXPECT_EQ(describe(), "begin " + juce::String(right) + ", value " + juce::String(right) + " 0.450, end " +
                              juce::String(right));
    EXPECT_FLOAT_EQ(valueOf(processor, "ModulationDepthRight"), 45.0f);

    recorder.events.clear();
    // The first tick emptied the queue, so a second sends nothing.
    processor.timerCallback();
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(PendingChangesTimerTest, SeveralParametersAreSentOneAfterTheOtherByIndex)
{
    processor.requestParameterChange(ChorusParameter::modulationDepthRight, 10.0f);
    processor.requestParameterChange(ChorusParameter::dryWet, 70.0f);
    processor.timerCallback();
    const juce::String left(hostIndexOf(processor, "DryWet"));
    const juce::String right(hostIndexOf(processor, "ModulationDepthRight"));
    // DryWet comes first although it was queued second: the timer walks the queue by index, not by
    // arrival.
    EXPECT_EQ(describe(), "begin " + left + ", value " + left + " 0.700, end " + left + ", begin " + right +
                              ", value " + right + " 0.100, end " + right);
}

TEST_F(PendingChangesTimerTest, QueuedValuesAreClampedIntoTheRange)
{
    // 250 lies above the range and arrives as its top, 100.
    processor.requestParameterChange(ChorusParameter::modulationDepthLeft, 250.0f);
    processor.timerCallback();
    EXPECT_FLOAT_EQ(valueOf(processor, "ModulationDepthLeft"), 100.0f);
}

TEST_F(PendingChangesTimerTest, ChangesTheDepthLinkQueuesWhileAPresetIsAppliedAreRefused)
{
    const ChorusDepthLink link(processor);
    ASSERT_GT(valueOf(processor, "EqualDepths"), 0.5f);

    // Outside a preset load the link's change goes through: the right depth follows the left.
    automate(processor, "ModulationDepthLeft", 12.0f);
    processor.timerCallback();
    ASSERT_FLOAT_EQ(valueOf(processor, "ModulationDepthRight"), 12.0f);

    // A preset with linked depths of its own: applying its left depth makes the link queue the
    // right one, which the preset sets itself.
    auto preset = processor.parameters.copyState();
    preset.getChildWithProperty("id", "ModulationDepthLeft").setProperty("value", 40.0f, nullptr);
    preset.getChildWithProperty("id", "ModulationDepthRight").setProperty("value", 40.0f, nullptr);
    processor.applyPresetState(preset);
    ASSERT_FLOAT_EQ(valueOf(processor, "ModulationDepthLeft"), 40.0f);
    // The load is over by now, yet the tick below sends nothing: the link's change was dropped
    // during the load, not kept for later.
    EXPECT_TRUE(processor.acceptsPendingChanges);

    recorder.events.clear();
    processor.timerCallback();
    EXPECT_TRUE(recorder.events.empty()) << describe();
    EXPECT_FLOAT_EQ(valueOf(processor, "ModulationDepthRight"), 40.0f);
}

TEST_F(PendingChangesTimerTest, TimerSortsThePresetListOnce)
{
    ASSERT_TRUE(processor.presetManager->presetListNeedsSort);
    // Clearing the flag lets the test see that the tick itself sets it after sorting.
    processor.presetManager->presetListChanged = false;
    processor.timerCallback();
    EXPECT_FALSE(processor.presetManager->presetListNeedsSort);
    EXPECT_TRUE(processor.presetManager->presetListChanged);
}

TEST_F(PendingChangesTimerTest, RandomiseIsOneUndoableStepThatKeepsTheInputGain)
{
    automate(processor, "InputGain", -7.0f);
    processor.presetManager->presetModified = false;
    const auto before = allValues(processor);

    // Seeding the kernel's generator makes the random values repeatable.
    processor.kernel->seedRandom(42);
    processor.randomise();

    EXPECT_TRUE(processor.presetManager->presetModified);
    EXPECT_TRUE(processor.kernel->resetPending);
    EXPECT_NEAR(valueOf(processor, "InputGain"), -7.0f, 1e-5f);
    EXPECT_FLOAT_EQ(valueOf(processor, "EqualDepths"), 0.0f);
    EXPECT_NE(allValues(processor), before);

    ASSERT_TRUE(processor.undoManager.canUndo());
    processor.undoManager.undo();
    const auto afterUndo = allValues(processor);
    // One undo restores every value, so randomise recorded a single step.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(afterUndo[i], before[i], 1e-4f) << i;
}
} // namespace
