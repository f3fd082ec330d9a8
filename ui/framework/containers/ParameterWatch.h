#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

class PluginProcessor;

// Listens to a few host parameters, by engine index, for as long as it lives, and hands each
// change to its callback. Its owner declares it last, so it starts listening once everything
// the callback touches exists and stops before any of that goes. The callback may run on the
// audio thread.
class ParameterWatch final : public juce::AudioProcessorValueTreeState::Listener
{
public:
    using Callback = std::function<void(int index, float newValue)>;

    ParameterWatch(PluginProcessor& watchedProcessor, std::vector<int> indices, Callback onChange);
    ~ParameterWatch() override;

    ParameterWatch(const ParameterWatch&) = delete;
    ParameterWatch& operator=(const ParameterWatch&) = delete;

    void parameterChanged(const juce::String& parameterID, float newValue) override;

private:
    PluginProcessor& processor;
    const std::vector<int> watchedIndices;
    const Callback changed;
    std::vector<juce::String> listenedIds;
};
