#include "SampleDisplayTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
using namespace ui_test;

class SampleViewContainerTest : public SampleDisplayTest
{
protected:
    // A host change that the parameter tree has taken in, with a clean undo history after it.
    void settle(const std::string& id, float value)
    {
        processor.automate(id, value);
        ASSERT_TRUE(pumpUntil([&] {
            const auto stored =
                processor.parameters.state.getChildWithProperty("id", juce::String(id)).getProperty("value");
            return std::abs(static_cast<float>(stored) - value) < 1e-4f;
        }));
        processor.undoManager.clearUndoHistory();
    }
};

TEST_F(SampleViewContainerTest, AttachShowsEveryParameterAtOnce)
{
    processor.automate("Reverse", 1.0f);
    processor.automate("DisplayGain", 6.0f);
    processor.automate("SampleStart", 25.0f);
    processor.automate("SampleEnd", 75.0f);
    processor.automate("RegionStart", 50.0f);
    auto& sample = placeContainer();

    EXPECT_TRUE(waveform(0).reversed);
    EXPECT_NEAR(waveform(1).gain, std::pow(10.0f, 0.3f), 1e-5f);
    EXPECT_FLOAT_EQ(marker(SampleControlView::startMarker).position, 0.25f);
    EXPECT_FLOAT_EQ(marker(SampleControlView::endMarker).position, 0.75f);
    EXPECT_FLOAT_EQ(marker(SampleControlView::regionStartMarker).position, 0.5f);
    EXPECT_FLOAT_EQ(waveform(0).rangeStart, 0.25f);
    EXPECT_FLOAT_EQ(waveform(1).rangeEnd, 0.75f);
    // Region on, mode 0: shaped by its parameter.
    EXPECT_TRUE(sample.view->window->controls->showRegion);
    EXPECT_FLOAT_EQ(sample.view->window->controls->regionShape, 0.5f);
    EXPECT_TRUE(marker(SampleControlView::regionStartMarker).isVisible());
}

// The listener may run on the audio thread; the display changes at the editor's next tick, with
// the last of the values that arrived since the one before.
TEST_F(SampleViewContainerTest, HostChangesFromAnotherThreadShowAtTheNextTickLastValueWinning)
{
    auto& sample = placeContainer();
    std::thread host([this] {
        for (const float start : {5.0f, 60.0f, 30.0f})
            processor.automate("SampleStart", start);
        processor.automate("DisplayGain", -6.0f);
        processor.automate("Reverse", 1.0f);
    });
    host.join();
    runEverythingButTheTick(processor);
    EXPECT_FLOAT_EQ(marker(SampleControlView::startMarker).position, 0.1f);
    EXPECT_FLOAT_EQ(waveform(0).gain, 1.0f);

    sample.update();
    EXPECT_FLOAT_EQ(marker(SampleControlView::startMarker).position, 0.3f);
    EXPECT_FLOAT_EQ(waveform(0).rangeStart, 0.3f);
    for (const std::size_t channel : {0u, 1u})
    {
        EXPECT_NEAR(waveform(channel).gain, std::pow(10.0f, -0.3f), 1e-6f);
        EXPECT_TRUE(waveform(channel).reversed);
    }
    // The marker sits at its new place.
    const int width = sample.view->window->controls->getWidth();
    EXPECT_EQ(marker(SampleControlView::startMarker).getX(), static_cast<int>(static_cast<float>(width) * 0.3f));
}

// Mode 2 hides the region even when it is on; mode 1 shows it square; mode 0 shapes it.
TEST_F(SampleViewContainerTest, RegionModeDecidesWhetherAndHowTheRegionShows)
{
    struct Case
    {
        float enabled;
        float mode;
        bool shown;
        float shape;
    };
    const Case cases[] = {{1.0f, 0.0f, true, 0.8f}, {1.0f, 1.0f, true, 0.0f}, {1.0f, 2.0f, false, 0.0f},
                          {0.0f, 0.0f, false, 0.8f}, {0.0f, 1.0f, false, 0.0f}};
    auto& sample = placeContainer();
    const auto& controls = *sample.view->window->controls;
    processor.automate("RegionShape", 80.0f);
    for (const auto& c : cases)
    {
        processor.automate("RegionOn", c.enabled);
        processor.automate("RegionMode", c.mode);
        sample.update();
        EXPECT_EQ(controls.showRegion, c.shown) << "on " << c.enabled << ", mode " << c.mode;
        EXPECT_EQ(marker(SampleControlView::regionStartMarker).isVisible(), c.shown) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(controls.regionShape, c.shape) << "mode " << c.mode;
    }
}

// A marker drag writes its parameter as 100 x the position, one undo step from press to
// release, inside one host gesture; beyond the display's edges the marker stops at 0 or 1.
TEST_F(SampleViewContainerTest, DraggingAMarkerSetsItsParameterAsOneUndoStep)
{
    struct Case
    {
        int marker;
        const char* id;
        float from;
        float to;
        float expected;
    };
    const Case cases[] = {{SampleControlView::startMarker, "SampleStart", 0.1f, 0.25f, 25.0f},
                          {SampleControlView::endMarker, "SampleEnd", 0.9f, 1.3f, 100.0f},
                          {SampleControlView::startMarker, "SampleStart", 0.1f, -0.2f, 0.0f},
                          {SampleControlView::regionStartMarker, "RegionStart", 0.4f, 0.6f, 60.0f}};
    auto& sample = placeContainer();
    auto& controls = *sample.view->window->controls;
    for (const auto& c : cases)
    {
        settle(c.id, 100.0f * c.from);
        sample.update();
        hostEvents.events.clear();
        auto& dragged = marker(c.marker);
        // In the markers layer's coordinates: the marker moves under the pointer.
        const auto grip = dragged.getBounds().getCentre();
        const auto target = juce::Point<int>(static_cast<int>(c.to * static_cast<float>(controls.getWidth())),
                                             grip.y);
        mouse.drag(controls, grip, target);

        // Within the pixel the pointer stopped on.
        const float pixel = 1.0f / static_cast<float>(controls.getWidth());
        EXPECT_NEAR(processor.valueOf(c.id), c.expected, 100.0f * pixel) << c.id << " to " << c.to;
        EXPECT_EQ(countHostEvents("begin", hostIndex(c.id)), 1) << c.id;
        EXPECT_EQ(countHostEvents("end", hostIndex(c.id)), 1) << c.id;
        sample.update();
        EXPECT_NEAR(dragged.position, c.expected / 100.0f, pixel) << c.id;

        ASSERT_TRUE(recordUndoStep(processor.parameters)) << c.id;
        processor.undoManager.undo();
        EXPECT_NEAR(processor.valueOf(c.id), 100.0f * c.from, 0.02f) << c.id << ": the drag is one step";
        EXPECT_FALSE(processor.undoManager.canUndo()) << c.id;
    }
}

// A design's "list" of parameters: short lists follow what they name and leave the rest.
TEST_F(SampleViewContainerTest, MissingEntriesAreNotFollowed)
{
    container = std::make_unique<SampleViewContainer>(entry("Sample"),
                                                      std::vector<Parameter*>{nullptr, nullptr, nullptr,
                                                                              dynamic_cast<Parameter*>(entry("SampleEnd"))},
                                                      "");
    container->attach(processor.parameters);
    EXPECT_FLOAT_EQ(marker(SampleControlView::endMarker).position, 0.9f);
    processor.automate("SampleStart", 50.0f);
    container->update();
    EXPECT_FLOAT_EQ(marker(SampleControlView::startMarker).position, 0.0f);
    // Dragging a marker without a parameter writes nothing.
    container->startMoved(0.7f);
    EXPECT_FLOAT_EQ(processor.valueOf("SampleStart"), 50.0f);
}

TEST_F(SampleViewContainerTest, DisplayFillsTheBodyOverTheTitle)
{
    window.usePixelMetrics(12.0f, 4.0f, 1.0f);
    auto& sample = placeContainer({0, 0, 400, 200});
    EXPECT_EQ(sample.view->getBounds(), juce::Rectangle<int>(4, 8, 392, 184));
    EXPECT_EQ(sample.view->window->getBounds(), sample.view->getLocalBounds());
}
} // namespace
