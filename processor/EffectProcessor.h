#pragma once

#include "MidiProcessor.h"
#include "engine/kernel/FilterDSPKernel.h"

#include <array>
#include <memory>
#include <vector>

// The processor layer for audio effects: hands the engine one table of channel pointers per
// input and output bus and renders every output bus. No MIDI reaches a listener.
class EffectProcessor : public MidiProcessor
{
public:
    EffectProcessor(std::unique_ptr<FilterDSPKernel> ownedKernel, std::string productCodeText,
                    std::unique_ptr<PresetManager> ownedPresetManager, const BusesProperties& buses);

    bool notifiesMidiListener() const override { return false; }
    bool supportsMPE() const override { return false; }
    void prepareToPlay(double sampleRate, int maximumBlockSize) override;
    void processSubBlock(juce::AudioBuffer<float>& buffer, uint64_t numSamples, uint64_t startSample) override;

private:
    static constexpr int channelsPerTable = 2;
    using ChannelTable = std::array<float*, channelsPerTable>;

    // Sizes the tables and the engine's bus lists once; blocks only write their elements.
    void connectChannelTables();
    void fillTables(std::vector<ChannelTable>& tables, bool isInput, juce::AudioBuffer<float>& buffer,
                    uint64_t startSample);

    FilterDSPKernel& effectKernel;
    std::vector<ChannelTable> inputChannelTables;
    std::vector<ChannelTable> outputChannelTables;
};
