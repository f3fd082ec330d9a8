#pragma once

#include "ui/framework/containers/UIView.h"

#include <vector>

// A column of round lamps lit by the engine's live values; an unlit lamp still shows faintly.
// The container copies the live values into lampValues and repaints on a change.
class LEDView : public UIView
{
public:
    ~LEDView() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}

    // The engine's live cells (not owned) and how many of them there are.
    float* live = nullptr;
    int liveCount = 0;
    // A lamp that flashes on each trigger and fades (a section's title-bar lamp).
    bool flash = false;
    // One brightness per lamp, top to bottom.
    std::vector<float> lampValues{0.0f};
};
