// The whole plug-in as a host runs it: the built VST3 loaded through the framework's hosting.
#include "host/HostedPlugin.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int blockSize = 512;
constexpr double sampleRate = 48000.0;

std::unique_ptr<HostedPlugin> loadBundle(benchmark::State& state)
{
    juce::String error;
    auto plugin = HostedPlugin::load(juce::File(ZEFRIN_VST3_BUNDLE), sampleRate, blockSize, error);
    if (plugin == nullptr)
        state.SkipWithError(error.toRawUTF8());
    return plugin;
}

// Nanoseconds per stereo frame at 48 kHz in 512-sample blocks, with the preset that loads at start.
void BM_HostedChorusProcessBlock(benchmark::State& state)
{
    auto plugin = loadBundle(state);
    if (plugin == nullptr)
        return;
    juce::AudioBuffer<float> audio(2, blockSize);
    for (int i = 0; i < blockSize; ++i)
        audio.setSample(0, i, 0.3f * std::sin(0.05f * static_cast<float>(i)));
    audio.copyFrom(1, 0, audio, 0, 0, blockSize);
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        plugin->processor().processBlock(audio, midi);
        benchmark::DoNotOptimize(audio.getReadPointer(0));
    }
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(blockSize),
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What a host waits for when it scans or inserts the plug-in.
void BM_HostedChorusCreateInstance(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto plugin = loadBundle(state);
        benchmark::DoNotOptimize(plugin.get());
    }
}
} // namespace

BENCHMARK(BM_HostedChorusProcessBlock);
BENCHMARK(BM_HostedChorusCreateInstance)->Unit(benchmark::kMillisecond);
