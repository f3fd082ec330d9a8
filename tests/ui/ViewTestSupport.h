#pragma once

#include "UITestSupport.h"
#include "gallery/GalleryProcessor.h"
#include "plugin/ProcessorTestSupport.h"
#include "ui/framework/design/ContainerBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ui_test
{
// Controls of another kind of effect, built by the container builder from descriptions over a
// made-up parameter list, bound to a real processor's parameter state with undo and live values,
// and placed in a real window with metrics in plain pixels.
class MadeUpEffectTest : public testing::Test
{
protected:
    explicit MadeUpEffectTest(std::vector<gallery::GalleryParameter> rows)
        : processor(std::make_unique<gallery::GalleryProcessor>(rows))
    {
        window.usePixelMetrics(12.0f, 2.0f, 1.0f);
        processor->addListener(&hostEvents);
        processor->undoManager.clearUndoHistory();
    }
    ~MadeUpEffectTest() override
    {
        containers.clear();
        processor->removeListener(&hostEvents);
    }

    ParameterBase* entry(const std::string& id)
    {
        return processor->kernel->getParameterList()->parameters().at(static_cast<std::size_t>(processor->indexOf(id)));
    }

    // The described control, or null when the builder refuses the description.
    std::unique_ptr<UIContainer> build(int kind, const std::string& main, const std::vector<std::string>& extras,
                                       std::vector<float> values = {})
    {
        std::vector<ParameterBase*> extraEntries;
        for (const auto& id : extras)
            extraEntries.push_back(entry(id));
        return builder.build(entry(main), "Title", kind, extraEntries, {}, std::move(values));
    }

    // Built, attached and placed at the bounds, as the editor does it.
    template <typename Container>
    Container& place(int kind, const std::string& main, const std::vector<std::string>& extras,
                     juce::Rectangle<int> bounds, std::vector<float> values = {})
    {
        auto built = build(kind, main, extras, std::move(values));
        if (dynamic_cast<Container*>(built.get()) == nullptr)
            throw std::logic_error("the builder made no container of the expected class");
        return adopt(std::unique_ptr<Container>(static_cast<Container*>(built.release())), bounds);
    }

    float* liveCells(const std::string& id)
    {
        return processor->kernel->liveValues.at(static_cast<std::size_t>(processor->indexOf(id)));
    }

    int hostIndex(const std::string& id) { return processor->hostParameter(id).getParameterIndex(); }

    int countHostEvents(const juce::String& kind, const std::string& id)
    {
        int count = 0;
        for (const auto& event : hostEvents.events)
            count += event.kind == kind && event.index == hostIndex(id) ? 1 : 0;
        return count;
    }

    // Pumps until the parameter tree has taken the host value (it copies values on a timer).
    bool treeHolds(const std::string& id, float value)
    {
        return pumpUntil([&] {
            const auto stored =
                processor->parameters.state.getChildWithProperty("id", juce::String(id)).getProperty("value");
            return std::abs(static_cast<float>(stored) - value) < 1e-4f;
        });
    }

    // A container made by the test, attached and placed at the bounds as the editor does it.
    template <typename Container>
    Container& adopt(std::unique_ptr<Container> container, juce::Rectangle<int> bounds)
    {
        return attachAndPlace(std::move(container), bounds, window, delegate, processor->parameters, containers);
    }

    // A point of a component by fractions of its size, from its top-left corner.
    static juce::Point<int> atFractions(const juce::Component& component, float fromLeft, float fromTop)
    {
        return {static_cast<int>(fromLeft * static_cast<float>(component.getWidth())),
                static_cast<int>(fromTop * static_cast<float>(component.getHeight()))};
    }

    // One tick of the editor's timer over the placed containers.
    void tick()
    {
        for (auto& container : containers)
        {
            container->refreshTitleColour();
            if (container->hasLiveValues)
                container->update();
        }
    }

    float hostValue(const std::string& id) { return processor->valueOf(id); }

    // A host change the tree has taken in, with the undo history cleared after it: a later user
    // action starts from this value.
    void settle(const std::string& id, float value)
    {
        processor->automate(id, value);
        ASSERT_TRUE(treeHolds(id, value));
        processor->undoManager.clearUndoHistory();
    }

    // A change by the host on a thread of its own, as automation arrives.
    void automateFromAnotherThread(const std::string& id, float value)
    {
        std::thread host([this, id, value] { processor->automate(id, value); });
        host.join();
    }

    std::unique_ptr<gallery::GalleryProcessor> processor;
    processor_test::HostEventRecorder hostEvents;
    EditorWindow window{640, 400};
    Mouse mouse{window};
    RecordingDelegate delegate;
    ContainerBuilder builder;
    std::vector<std::unique_ptr<UIContainer>> containers;
};
} // namespace ui_test
