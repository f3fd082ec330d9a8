#pragma once

#include "support/SettledWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui_test
{
// Counts the repaints a component asks for, its children's included. It counts requests, not the
// paints the window system delivers, and nothing has to wait for a paint. Counting starts once the
// component's window has settled: what the X server sent before (the window's late exposure, the
// pointer crossing it, a change of keyboard focus) is handled first, so a count sees only what the
// test causes.
class PaintCounter
{
public:
    explicit PaintCounter(juce::Component& watchedComponent) : watched(watchedComponent)
    {
        EXPECT_TRUE(test_support::settleWindowOf(watched)) << "the window never showed";
        auto counting = std::make_unique<CountingImage>(watched, requests);
        watched.setCachedComponentImage(counting.release());
        // Installing the counter asks for a repaint of its own.
        requests = 0;
    }
    ~PaintCounter() { watched.setCachedComponentImage(nullptr); }

    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    // The repaints asked for since the last call.
    int paintsSinceLastCall()
    {
        const int counted = requests;
        requests = 0;
        return counted;
    }

    // Whether a repaint was asked for since the last call.
    bool paintsSoon() { return paintsSinceLastCall() > 0; }

private:
    // Draws the component as it would draw without a cache, and counts every invalidation.
    class CountingImage : public juce::CachedComponentImage
    {
    public:
        CountingImage(juce::Component& component, int& requestCount) : owner(component), count(requestCount) {}

        void paint(juce::Graphics& g) override { owner.paintEntireComponent(g, false); }
        bool invalidateAll() override
        {
            ++count;
            return true;
        }
        bool invalidate(const juce::Rectangle<int>&) override
        {
            ++count;
            return true;
        }
        void releaseResources() override {}

    private:
        juce::Component& owner;
        int& count;
    };

    juce::Component& watched;
    int requests = 0;
};
} // namespace ui_test
