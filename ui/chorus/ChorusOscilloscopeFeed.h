#pragma once

#include "ui/framework/containers/MultiOscilloscopeContainer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class PluginProcessor;

// Keeps the oscilloscope's model in step with the chorus parameters it pictures: filled from
// the current values at construction, then from every change. The listener may run on the
// audio thread; it only stores into the model's atomics and the repaint flag.
class ChorusOscilloscopeFeed : public juce::AudioProcessorValueTreeState::Listener
{
public:
    ChorusOscilloscopeFeed(MultiOscilloscopeContainer& shownOscilloscope, PluginProcessor& chorusProcessor);
    ~ChorusOscilloscopeFeed() override;

    ChorusOscilloscopeFeed(const ChorusOscilloscopeFeed&) = delete;
    ChorusOscilloscopeFeed& operator=(const ChorusOscilloscopeFeed&) = delete;

    void parameterChanged(const juce::String& parameterID, float newValue) override;

private:
    void show(int index, float value);

    MultiOscilloscopeContainer& oscilloscope;
    PluginProcessor& processor;
    std::vector<juce::String> listenedIds;
};
