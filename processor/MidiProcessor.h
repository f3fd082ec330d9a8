#pragma once

#include "MidiListener.h"
#include "PluginProcessor.h"
#include "engine/kernel/MidiKernel.h"

#include <array>
#include <memory>

// The processor layer for engines that take MIDI: reports played notes, the modulation wheel,
// pitch bend and the XY controllers to an optional listener and sends the engine's outgoing
// MIDI to the host.
class MidiProcessor : public PluginProcessor
{
public:
    MidiProcessor(std::unique_ptr<MidiKernel> ownedKernel, std::string productCodeText,
                  std::unique_ptr<PresetManager> ownedPresetManager, const BusesProperties& buses);

    virtual void setXYControllerX(float value, int pad);
    virtual void setXYControllerY(float value, int pad);
    virtual bool needsChannelPointers() const { return false; }

    bool notifiesMidiListener() const override { return true; }
    bool supportsMPE() const override { return true; }
    void handleSubBlockMidi(std::span<const SubBlockEvent> events) override;
    void processSubBlock(juce::AudioBuffer<float>& buffer, uint64_t numSamples, uint64_t startSample) override;
    void resetEngine() override;
    void collectMidiOutput(juce::MidiBuffer& out) override;

    // Reports one incoming event to the listener, if there is one: notes on any channel, the
    // modulation wheel, pitch bend and the XY pad controllers on channel 1 only.
    void reportToListener(const uint8_t* bytes, int size);

    MidiListener* listener = nullptr;

protected:
    MidiKernel& midiKernel;

private:
    // True when the event was a note on or off; the listener must be set.
    bool reportNote(const uint8_t* bytes, int size);

    static constexpr int maxOutputChannels = 2;
    std::array<float*, maxOutputChannels> outputChannelTable{};
};
