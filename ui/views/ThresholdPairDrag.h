#pragma once

#include "ui/framework/containers/HostParameterGesture.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// A vertical drag of an upper and a lower threshold in decibels (-60..0 over the height): one of
// them or both together, keeping the upper one never below the lower one. A drag is one gesture
// and one undo step. Positions count from the bottom (0) to the top (1).
class ThresholdPairDrag
{
public:
    enum class Grip
    {
        upper,
        lower,
        both,
    };

    // Either may be null; a null one is neither dragged nor kept in order.
    void setParameters(juce::RangedAudioParameter* upperThreshold, juce::RangedAudioParameter* lowerThreshold);

    void begin(juce::AudioProcessorValueTreeState* state, float pressPosition, Grip grip);
    void moveTo(float position);
    void end();

    bool isDragging() const noexcept { return !entries.empty(); }
    juce::RangedAudioParameter* upperParameter() const noexcept { return upper; }
    juce::RangedAudioParameter* lowerParameter() const noexcept { return lower; }

private:
    struct Entry
    {
        juce::RangedAudioParameter* parameter;
        // Position of the threshold at the press.
        float start;
    };

    void add(juce::RangedAudioParameter* parameter);
    void keepInOrder(const juce::RangedAudioParameter* moved);

    juce::RangedAudioParameter* upper = nullptr;
    juce::RangedAudioParameter* lower = nullptr;
    std::vector<Entry> entries;
    float pressedAt = 0.0f;
    HostParameterGesture gesture;
};
