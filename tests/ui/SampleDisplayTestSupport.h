/*
 * Builds a test fixture that places a sample display container, bound to a made-up sampler
 * processor, in a real editor window. The constructor sets pixel metrics and starts recording host
 * events, placeContainer builds and attaches the container, and the accessors reach into its view,
 * waveforms and markers. The destructor removes the container before it stops listening to the
 * processor.
 */
#pragma once

#include "UITestSupport.h"
#include "gallery/GalleryProcessor.h"
#include "plugin/ProcessorTestSupport.h"
#include "ui/framework/containers/SampleViewContainer.h"
#include "ui/views/SampleFileLoader.h"
#include "ui/views/SampleView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui_test
{
// The eight parameters a sampler's display follows, in the order its design lists them.
inline const std::vector<std::string> sampleDisplayIds{"Reverse",     "DisplayGain", "SampleStart", "SampleEnd",
                                                       "RegionStart", "RegionMode",  "RegionOn",    "RegionShape"};

// A made-up sampler: the display's own editor entry and its eight parameters.
inline std::vector<gallery::GalleryParameter> sampleDisplayParameters()
{
    using namespace gallery;
    namespace unit = ParameterUnit;
    // The editor entry comes first and is handed to the container apart from the eight, which
    // follow in sampleDisplayIds order. The defaults put the sample at 10 to 90 percent and the
    // region at 40 percent, switched on.
    return {
        editorEntry("Sample", {}),
        steppedParameter("Reverse", 0.0f, 1.0f, 0.0f, unit::offOn),
        rangedParameter("DisplayGain", -24.0f, 24.0f, 0.0f, unit::decibels),
        rangedParameter("SampleStart", 0.0f, 100.0f, 10.0f, unit::percent),
        rangedParameter("SampleEnd", 0.0f, 100.0f, 90.0f, unit::percent),
        rangedParameter("RegionStart", 0.0f, 100.0f, 40.0f, unit::percent),
        steppedParameter("RegionMode", 0.0f, 2.0f, 0.0f),
        steppedParameter("RegionOn", 0.0f, 1.0f, 1.0f, unit::offOn),
        rangedParameter("RegionShape", 0.0f, 100.0f, 50.0f, unit::percent),
    };
}

// A sample display bound to the made-up sampler, in a real window at plain-pixel metrics (lines
// of 1 pixel, markers 7 pixels wide).
class SampleDisplayTest : public testing::Test
{
protected:
    SampleDisplayTest()
    {
        // Set before any container is placed, so its layout uses these metrics from the start.
        window.usePixelMetrics(12.0f, 4.0f, 1.0f);
        processor.addListener(&hostEvents);
    }
    ~SampleDisplayTest() override
    {
        // The container goes first, while the recorder is still registered with the processor.
        container.reset();
        processor.removeListener(&hostEvents);
    }

    ParameterBase* entry(const std::string& id)
    {
        // If indexOf returns a negative index, the cast turns it into a huge size_t, so at()
        // throws instead of reading outside the list.
        return processor.kernel->getParameterList()->parameters().at(static_cast<std::size_t>(processor.indexOf(id)));
    }

    SampleViewContainer& placeContainer(juce::Rectangle<int> bounds = {0, 0, 800, 300})
    {
        std::vector<Parameter*> entries;
        // An entry that is not a Parameter becomes null but is still pushed, which keeps positions
        // aligned with sampleDisplayIds.
        for (const auto& id : sampleDisplayIds)
            entries.push_back(dynamic_cast<Parameter*>(entry(id)));
        // A second call replaces the previous container, and the unique_ptr destroys the old one.
        container = std::make_unique<SampleViewContainer>(entry("Sample"), entries, "");
        // The delegate is set before attach and before the container is shown, so any request from
        // then on is recorded.
        container->delegate = &delegate;
        container->attach(processor.parameters);
        window.addAndMakeVisible(*container);
        container->setBounds(bounds);
        return *container;
    }

    SampleView& view() { return *container->view; }
    // at() throws for a channel with no waveform.
    SampleWaveform& waveform(std::size_t channel) { return *view().window->waveforms.at(channel); }
    SampleCursor& marker(int index) { return view().window->controls->cursor(index); }

    int hostIndex(const std::string& id) { return processor.hostParameter(id).getParameterIndex(); }
    // Counts only events that match both the kind and the host index of one parameter.
    int countHostEvents(const juce::String& kind, int index) const
    {
        int count = 0;
        for (const auto& event : hostEvents.events)
            count += event.kind == kind && event.index == index ? 1 : 0;
        return count;
    }

    // Members are destroyed in reverse order: the container first, then the delegate, mouse and
    // window, and the processor last.
    gallery::GalleryProcessor processor{sampleDisplayParameters()};
    processor_test::HostEventRecorder hostEvents;
    EditorWindow window{820, 320};
    Mouse mouse{window};
    RecordingDelegate delegate;
    std::unique_ptr<SampleViewContainer> container;
};
} // namespace ui_test
