#pragma once

#include "host/HostedPlugin.h"
#include "support/AudioBufferChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

// The built bundle, loaded through the framework's VST3 hosting as a host loads it.
inline juce::File builtBundle() { return juce::File(ZEFRIN_VST3_BUNDLE); }

inline std::unique_ptr<HostedPlugin> loadBuiltPlugin(double sampleRate = 48000.0, int blockSize = 512)
{
    juce::String error;
    auto plugin = HostedPlugin::load(builtBundle(), sampleRate, blockSize, error);
    EXPECT_NE(plugin, nullptr) << error;
    return plugin;
}

// Host parameters other than the bypass switch the framework's VST3 wrapper adds to every
// plug-in without one of its own.
inline juce::Array<juce::AudioProcessorParameter*> productParameters(HostedPlugin& plugin)
{
    juce::Array<juce::AudioProcessorParameter*> result;
    auto* bypass = plugin.processor().getBypassParameter();
    for (auto* parameter : plugin.processor().getParameters())
        if (parameter != bypass)
            result.add(parameter);
    return result;
}

// Every product parameter's normalised value, by identifier.
inline std::map<juce::String, float> parameterPositions(HostedPlugin& plugin)
{
    std::map<juce::String, float> values;
    for (auto* parameter : productParameters(plugin))
        values[HostedPlugin::identifierOf(*parameter)] = parameter->getValue();
    return values;
}

inline juce::AudioBuffer<float> testTone(int numSamples, double sampleRate = 48000.0)
{
    juce::AudioBuffer<float> audio(2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = static_cast<double>(i) / sampleRate;
        audio.setSample(0, i, static_cast<float>(0.4 * std::sin(2.0 * juce::MathConstants<double>::pi * 220.0 * t)));
        audio.setSample(1, i, static_cast<float>(0.4 * std::sin(2.0 * juce::MathConstants<double>::pi * 330.0 * t)));
    }
    return audio;
}

