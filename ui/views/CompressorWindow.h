#pragma once

#include "ui/framework/containers/HostParameterGesture.h"
#include "ui/framework/containers/UIView.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstddef>

// A compressor's static transfer curve over -60..0 dB in and out: a soft knee at the threshold,
// a slope above it and an output offset, all as the engine reports them, with the input level
// as a translucent band. Dragging along the diagonal moves the threshold parameter, across it
// the ratio parameter.
class CompressorWindow : public UIView
{
public:
    // The engine's live floats, in this order.
    enum LiveValue : std::size_t
    {
        thresholdDecibels,
        slopeAboveThreshold,
        kneeHalfWidthDecibels,
        inputLevel,
        outputOffsetDecibels,
        liveValueCount,
    };

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    // Editor timer: copies the live values that changed; true when any did.
    bool takeLiveValues();
    // The curve from the left edge to the right edge, for the cached values.
    juce::Path transferCurve(float width, float height) const;

    // Not owned; its undo manager takes the drags.
    juce::AudioProcessorValueTreeState* state = nullptr;
    // The first of liveCount consecutive live floats (at most liveValueCount); null when the
    // engine publishes none.
    float* live = nullptr;
    std::size_t liveCount = 0;
    juce::RangedAudioParameter* thresholdParameter = nullptr;
    juce::RangedAudioParameter* ratioParameter = nullptr;
    std::array<float, liveValueCount> cached{};

private:
    const UIMetrics& metrics() const noexcept { return UIMetrics::of(*this); }

    bool dragging = false;
    juce::Point<float> dragStart;
    float startThreshold = 0.0f;
    float startRatio = 0.0f;
    HostParameterGesture gesture;
};
