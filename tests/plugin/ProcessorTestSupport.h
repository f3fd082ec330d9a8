/*
 * Shared inline helpers for the processor tests. They build a ChorusProcessor prepared the way a
 * host prepares one, produce a repeatable signal and render it in host-sized blocks, set and read
 * parameters by id in their own units, save and restore state blocks, and record the parameter and
 * gesture events a host would receive. Each helper takes the processor it works on and keeps no
 * state of its own.
 */
#pragma once

#include "plugin/ChorusProcessor.h"
#include "support/AudioBufferChecks.h"
#include "support/HostStateChunk.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace processor_test
{
using test_support::unwrapStateXml;
using test_support::wrapStateText;
using test_support::wrapStateXml;

// Looks a parameter up by id and throws invalid_argument when no such parameter exists, so a
// mistyped id fails the test with a message.
inline juce::RangedAudioParameter& hostParameter(ChorusProcessor& processor, const juce::String& id)
{
    auto* parameter = processor.parameters.getParameter(id);
    if (parameter == nullptr)
        throw std::invalid_argument(("no host parameter " + id).toStdString());
    return *parameter;
}

// Returns the value in the parameter's own units, not the 0 to 1 position a host sees.
inline float valueOf(ChorusProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue(id)->load();
}

// Sets a host parameter from a value in its own units, as host automation does.
inline void automate(ChorusProcessor& processor, const juce::String& id, float value)
{
    auto& parameter = hostParameter(processor, id);
    // convertTo0to1 maps the value into the host's 0 to 1 range, and a value beyond the range
    // lands on its nearest end.
    parameter.setValueNotifyingHost(parameter.convertTo0to1(value));
}

// A processor made by the plug-in's creation function and prepared as a host prepares it.
inline std::unique_ptr<ChorusProcessor> makePreparedProcessor(double sampleRate = 48000.0, int blockSize = 512,
                                                              const juce::AudioChannelSet& channels =
                                                                  juce::AudioChannelSet::stereo())
{
    // One input and one output bus, both with the requested channel set; a refused layout throws,
    // so no test runs with buses it did not ask for.
    auto processor = std::make_unique<ChorusProcessor>();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(channels);
    layout.outputBuses.add(channels);
    if (!processor->setBusesLayout(layout))
        throw std::logic_error("layout refused");
    // The rate and block size are set on the processor as well as passed to prepareToPlay, as a
    // host does before preparing.
    processor->setRateAndBufferSizeDetails(sampleRate, blockSize);
    processor->prepareToPlay(sampleRate, blockSize);
    return processor;
}

// A deterministic test signal: two detuned tones and a little noise on each channel.
inline juce::AudioBuffer<float> testSignal(int channels, int length, double sampleRate = 48000.0)
{
    juce::AudioBuffer<float> buffer(channels, length);
    // The fixed seed gives the same noise on every call, so two calls with equal arguments return
    // equal buffers and renders can be compared.
    juce::Random random(1234);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
        {
            const double t = i / sampleRate;
            // The 220 Hz tone is detuned by 1 % per channel (220 Hz on channel 0, 222.2 Hz on
            // channel 1) so the channels differ; peaks stay within 0.4 + 0.2 + 0.05 = 0.65.
            const double tones = 0.4 * std::sin(2.0 * juce::MathConstants<double>::pi * 220.0 * (1 + c * 0.01) * t) +
                                 0.2 * std::sin(2.0 * juce::MathConstants<double>::pi * 1870.0 * t);
            buffer.setSample(c, i, static_cast<float>(tones) + 0.05f * (random.nextFloat() * 2.0f - 1.0f));
        }
    return buffer;
}

// Runs the buffer through the processor in place, in host blocks of at most blockSize samples.
inline void render(juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize)
{
    juce::MidiBuffer midi;
    // Each block aliases the caller's buffer, so output replaces input; the last block takes what
    // remains, so 24000 samples at 512 give 46 full blocks and one of 448.
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const int length = std::min(blockSize, audio.getNumSamples() - start);
        juce::AudioBuffer<float> block(audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
        // The MIDI buffer is cleared for every block because processBlock may leave the engine's
        // output events in it.
        midi.clear();
        processor.processBlock(block, midi);
    }
}

inline juce::MemoryBlock savedState(juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}

inline void restore(juce::AudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
}

// The values of every host parameter, in host order.
inline std::vector<float> allValues(ChorusProcessor& processor)
{
    // Each 0 to 1 position is converted back to the parameter's units; a parameter that is not a
    // RangedAudioParameter makes the reference cast throw bad_cast.
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back(dynamic_cast<juce::RangedAudioParameter&>(*parameter)
                             .convertFrom0to1(parameter->getValue()));
    return values;
}

// Records what the host would hear of parameter changes and gestures, by parameter index.
struct HostEventRecorder : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        // Value events carry the new 0 to 1 value; gesture events below record 0 in its place.
        events.push_back({"value", index, value});
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        events.push_back({"begin", index, 0.0f});
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        events.push_back({"end", index, 0.0f});
    }

    struct Event
    {
        juce::String kind;
        int index;
        float value;
    };
    std::vector<Event> events;
};

inline int hostIndexOf(ChorusProcessor& processor, const juce::String& id)
{
    // This is the index a host uses for the parameter, and HostEventRecorder records the same
    // index.
    return hostParameter(processor, id).getParameterIndex();
}
} // namespace processor_test
