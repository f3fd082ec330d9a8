/*
 * Hands the filter engine one table of channel pointers into the host buffer for each input and
 * output bus, then renders each output bus. The constructor and prepareToPlay size the tables and
 * point the engine's bus lists at their arrays. Each sub-block only rewrites pointers inside those
 * arrays, so the addresses the engine holds stay put until the tables are sized again. Output
 * channels that have no input are cleared before the engine runs.
 */
#include "EffectProcessor.h"

EffectProcessor::EffectProcessor(std::unique_ptr<FilterDSPKernel> ownedKernel, std::string productCodeText,
                                 std::unique_ptr<PresetManager> ownedPresetManager, const BusesProperties& buses)
    : MidiProcessor(std::move(ownedKernel), std::move(productCodeText), std::move(ownedPresetManager), buses),
      effectKernel(static_cast<FilterDSPKernel&>(*kernel))
{
    // The tables must exist before the first block; prepareToPlay sizes them again in case the bus
    // count changed since construction.
    connectChannelTables();
}

void EffectProcessor::connectChannelTables()
{
    inputChannelTables.assign(static_cast<std::size_t>(getBusCount(true)), ChannelTable{});
    outputChannelTables.assign(static_cast<std::size_t>(getBusCount(false)), ChannelTable{});
    // The engine keeps the address of each table's array, so the vectors must not be resized
    // without reassigning these pointers.
    effectKernel.inputBuses.resize(inputChannelTables.size());
    effectKernel.outputBuses.resize(outputChannelTables.size());
    for (std::size_t i = 0; i < inputChannelTables.size(); ++i)
        effectKernel.inputBuses[i] = inputChannelTables[i].data();
    for (std::size_t i = 0; i < outputChannelTables.size(); ++i)
        effectKernel.outputBuses[i] = outputChannelTables[i].data();
}

void EffectProcessor::prepareToPlay(double sampleRate, int maximumBlockSize)
{
    MidiProcessor::prepareToPlay(sampleRate, maximumBlockSize);
    connectChannelTables();
}

void EffectProcessor::fillTables(std::vector<ChannelTable>& tables, bool isInput, juce::AudioBuffer<float>& buffer,
                                 uint64_t startSample)
{
    // Buses lie back to back in the buffer: with a stereo bus 0 and a mono bus 1, bus 1 starts at
    // buffer channel 2, and its second slot is null.
    int busOffset = 0;
    for (std::size_t bus = 0; bus < tables.size(); ++bus)
    {
        const int busChannels = getChannelCountOfBus(isInput, static_cast<int>(bus));
        ChannelTable& table = tables[bus];
        for (int c = 0; c < channelsPerTable; ++c)
        {
            const int channel = busOffset + c;
            // The engine reads the tables from the start of the current part.
            table[static_cast<std::size_t>(c)] = c < busChannels && channel < buffer.getNumChannels()
                                                     ? buffer.getWritePointer(channel) + startSample
                                                     : nullptr;
        }
        busOffset += busChannels;
    }
}

void EffectProcessor::processSubBlock(juce::AudioBuffer<float>& buffer, uint64_t numSamples, uint64_t startSample)
{
    const auto start = static_cast<int>(startSample);
    const auto length = static_cast<int>(numSamples);
    // Channels beyond the inputs carry no input audio for the engine to read; with 2 inputs and 4
    // outputs, channels 2 and 3 are zeroed over this part only.
    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear(channel, start, length);

    fillTables(inputChannelTables, true, buffer, startSample);
    fillTables(outputChannelTables, false, buffer, startSample);

    // The kernel runs once per output bus, and the bus index is passed as its last argument.
    for (std::size_t bus = 0; bus < outputChannelTables.size(); ++bus)
        kernel->process(numSamples, startSample, static_cast<int>(bus));
}
