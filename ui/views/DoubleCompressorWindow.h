#pragma once

#include "ui/framework/containers/UIView.h"
#include "ui/lookandfeel/UIMetrics.h"
#include "ui/views/ThresholdPairDrag.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A transfer curve over -60..0 dB in and out with an upper threshold above which the signal is
// compressed and a lower one below which it is expanded, each with a soft knee; the input level
// shows as a translucent band. A vertical drag moves both thresholds together.
class DoubleCompressorWindow : public UIView
{
public:
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    // Editor timer: takes the thresholds' host values and the live level; true when any changed.
    bool takeValues();
    // The curve from the left edge to the right edge, for the cached values.
    juce::Path transferCurve(float width, float height) const;

    void setThresholdParameters(juce::RangedAudioParameter* upper, juce::RangedAudioParameter* lower);

    // Output decibels per input decibel above the upper and below the lower threshold.
    static constexpr float upperSlope = 0.5f;
    static constexpr float lowerSlope = 2.0f;
    // Half-width of both knees in decibels.
    static constexpr float knee = 4.0f;
    static constexpr bool hasLowerSection = true;

    // Not owned; its undo manager takes the drags.
    juce::AudioProcessorValueTreeState* state = nullptr;
    // The input level in decibels; null when the engine publishes none.
    float* liveLevel = nullptr;
    // The container's switch for the level band; not owned, no band while null.
    const bool* showLevel = nullptr;
    float cachedUpperThreshold = 0.0f;
    float cachedLowerThreshold = 0.0f;
    float cachedLevel = 0.0f;

private:
    const UIMetrics& metrics() const noexcept { return UIMetrics::of(*this); }
    float positionAt(const juce::MouseEvent& event) const;

    ThresholdPairDrag drag;
};
