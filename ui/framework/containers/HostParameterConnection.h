#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A control's tie to one host parameter through the parameter state's listener interface: the
// listener only stores values (it may run on the audio thread), and user actions write plain
// values as new undo steps.
class HostParameterConnection
{
public:
    explicit HostParameterConnection(juce::AudioProcessorValueTreeState::Listener& owner) : listener(owner) {}
    ~HostParameterConnection();

    HostParameterConnection(const HostParameterConnection&) = delete;
    HostParameterConnection& operator=(const HostParameterConnection&) = delete;

    // Registers the listener for the identifier and reports the current value to it once.
    // Returns false, registering nothing, when the identifier names no host parameter.
    bool connect(juce::AudioProcessorValueTreeState& parameterState, const juce::String& identifier);

    bool isConnected() const noexcept { return hostParameter != nullptr; }
    juce::AudioProcessorValueTreeState* getState() const noexcept { return state; }
    juce::RangedAudioParameter* getHostParameter() const noexcept { return hostParameter; }

    // The host parameter's value in its own units; 0 when not connected.
    float currentValue() const;
    // Starts a new undo transaction, when the state has an undo manager.
    void beginUndoStep();
    // Sets the value in the host parameter's own units, notifying the host without change
    // gestures; nothing happens when it equals the current value.
    void setValue(float value);

private:
    juce::AudioProcessorValueTreeState::Listener& listener;
    juce::AudioProcessorValueTreeState* state = nullptr;
    juce::RangedAudioParameter* hostParameter = nullptr;
    juce::String parameterId;
};
