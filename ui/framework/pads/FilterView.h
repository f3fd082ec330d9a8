#pragma once

#include "ui/framework/pads/XYControlView.h"

#include <atomic>
#include <memory>

// A filter's pad: X is the cutoff frequency (in pitch, like the host's own scale), Y the
// resonance or shelf gain in decibels. It draws the magnitude response that the engine's own
// biquad design gives for the current values, with a text readout; the position stays where
// the user lets go.
class FilterView : public XYControlView
{
public:
    FilterView();
    ~FilterView() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void refresh() override;
    float valueFromPosition(float position, const XYAxis& axis) const override;
    float positionFromParameter(float value, const XYAxis& axis) const override;

    // The response drawn (a BiquadFilterType); may be called on any thread, drawn at the next
    // tick.
    void setFilterType(int type);
    void updateReadout(float frequency, float resonance);
    // The response as a closed shape over the view's width and height.
    juce::Path buildResponsePath(float frequency, float resonance) const;

    std::atomic<int> filterType{0};
    // Cascaded sections: the magnitude is raised to this power.
    int stages = 1;
    // The left edge; the width spans octaves octaves from here.
    float minimumFrequency = 12.0f;
    int octaves = 11;
    // The height spans -decibelRange .. +decibelRange.
    float decibelRange = 24.0f;
    std::unique_ptr<juce::Label> readout;
    // Caches, rebuilt in paint when empty.
    juce::Path responsePath;
    juce::Path liveResponsePath;
};
