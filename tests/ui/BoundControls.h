#pragma once

#include "UITestSupport.h"
#include "plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace ui_test
{
// Containers bound to a real chorus processor's parameter tree, in a real window.
class BoundControlsTest : public testing::Test
{
protected:
    BoundControlsTest()
    {
        processor->addListener(&hostEvents);
        // Whatever loading the factory preset left behind is done before the history starts.
        startCleanUndoHistory(processor->parameters);
    }
    ~BoundControlsTest() override
    {
        containers.clear();
        processor->removeListener(&hostEvents);
    }

    template <typename Container>
    Container& place(std::unique_ptr<Container> container, juce::Rectangle<int> bounds)
    {
        return attachAndPlace(std::move(container), bounds, window, delegate, processor->parameters, containers);
    }

    // A change by the host on a thread of its own, as automation arrives.
    void automateFromAnotherThread(int index, float value)
    {
        std::thread host([this, index, value] { automate(*processor, index, value); });
        host.join();
    }

    // A host change that the parameter tree has taken in, with the undo history cleared after it:
    // a later user action then starts from this value.
    void settleAt(int index, float value)
    {
        automate(*processor, index, value);
        const auto id = juce::String(entryAt(*processor, index)->id);
        ASSERT_TRUE(pumpUntil([&] {
            const auto stored = processor->parameters.state.getChildWithProperty("id", id).getProperty("value");
            return std::abs(static_cast<float>(stored) - value) < 1e-6f;
        }));
        processor->undoManager.clearUndoHistory();
    }

    int countHostEvents(const juce::String& kind, int index) const
    {
        int count = 0;
        for (const auto& event : hostEvents.events)
            count += event.kind == kind && event.index == index ? 1 : 0;
        return count;
    }

    int hostIndex(int index) { return hostParameterAt(*processor, index).getParameterIndex(); }

    std::unique_ptr<ChorusProcessor> processor = std::make_unique<ChorusProcessor>();
    processor_test::HostEventRecorder hostEvents;
    EditorWindow window{692, 330};
    Mouse mouse{window};
    RecordingDelegate delegate;
    std::vector<std::unique_ptr<UIContainer>> containers;
};
} // namespace ui_test
