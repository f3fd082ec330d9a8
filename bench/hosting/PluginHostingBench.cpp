// The whole plug-in as a host runs it: the built VST3 loaded through the framework's hosting.
// The plug-in picks its instruction set itself; ZEFRIN_VECTOR_TARGET=AVX2 (for example) in the
// environment caps it, so every path can be measured here.
#include "host/HostedPlugin.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int preparedBlockSize = 512;
constexpr int instancesInSession = 100;

const juce::PluginDescription* chorusDescription(benchmark::State& state)
{
    static juce::String error;
    static const auto description = HostedPlugin::describe(juce::File(ZEFRIN_VST3_BUNDLE), error);
    if (description == nullptr)
        state.SkipWithError(error.toRawUTF8());
    return description.get();
}

std::unique_ptr<HostedPlugin> loadBundle(benchmark::State& state)
{
    juce::String error;
    auto plugin = HostedPlugin::load(juce::File(ZEFRIN_VST3_BUNDLE), sampleRate, preparedBlockSize, error);
    if (plugin == nullptr)
        state.SkipWithError(error.toRawUTF8());
    return plugin;
}

void labelWithVectorTarget(benchmark::State& state)
{
    const char* cap = std::getenv("ZEFRIN_VECTOR_TARGET");
    state.SetLabel(cap != nullptr ? std::string("vector target ") + cap : std::string("best vector target"));
}

// Nanoseconds per stereo frame at 48 kHz with "Rainbow", the preset that loads at start, in host
// blocks of range(0) samples with range(1) delay lines. Every block starts from the same input, so
// the level stays that of real music.
void BM_HostedChorusProcessBlock(benchmark::State& state)
{
    const auto blockSize = static_cast<int>(state.range(0));
    auto plugin = loadBundle(state);
    if (plugin == nullptr)
        return;
    if (!plugin->setParameterFromText("DelayLineCount", juce::String(state.range(1))))
        state.SkipWithError("no DelayLineCount parameter");
    plugin->prepare(sampleRate, blockSize, stereoLayout());

    juce::AudioBuffer<float> input(2, blockSize);
    for (int i = 0; i < blockSize; ++i)
    {
        input.setSample(0, i, 0.3f * std::sin(0.05f * static_cast<float>(i)));
        input.setSample(1, i, 0.3f * std::sin(0.031f * static_cast<float>(i)));
    }
    juce::AudioBuffer<float> audio(2, blockSize);
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        audio.makeCopyOf(input, true);
        plugin->processor().processBlock(audio, midi);
        benchmark::DoNotOptimize(audio.getReadPointer(0));
    }
    labelWithVectorTarget(state);
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(blockSize),
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What a host waits for when it scans or inserts the plug-in: the bundle described (which makes
// an instance of its own) and then one instance made and prepared.
void BM_HostedChorusCreateInstance(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto plugin = loadBundle(state);
        benchmark::DoNotOptimize(plugin.get());
    }
}

// Opening a project with a hundred choruses: the bundle described once, then a hundred instances
// made and prepared one after another while the earlier ones stay open. Closing the project is not
// timed.
void BM_HostedChorusSessionOfHundred(benchmark::State& state)
{
    const juce::PluginDescription* description = chorusDescription(state);
    if (description == nullptr)
        return;
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<HostedPlugin>> session;
        session.reserve(instancesInSession);
        for (int i = 0; i < instancesInSession; ++i)
        {
            juce::String error;
            session.push_back(HostedPlugin::create(*description, sampleRate, preparedBlockSize, error));
            if (session.back() == nullptr)
            {
                state.SkipWithError(error.toRawUTF8());
                break;
            }
        }
        state.PauseTiming();
        session.clear();
        state.ResumeTiming();
    }
    state.counters["per_instance"] = benchmark::Counter(static_cast<double>(instancesInSession),
                                                        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(BM_HostedChorusProcessBlock)
    ->ArgNames({"block", "lines"})
    ->Args({512, 4})
    ->Args({64, 4})
    ->Args({512, 1})
    ->Args({64, 1});
BENCHMARK(BM_HostedChorusCreateInstance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostedChorusSessionOfHundred)->Unit(benchmark::kMillisecond)->Iterations(3);
