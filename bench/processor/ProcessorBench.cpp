#include "bench/support/InstanceCreation.h"
#include "plugin/ChorusProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Everything a host waits for when it creates an instance: engine, host parameters, the
// factory presets and the settings file.
void PluginConstruction(benchmark::State& state)
{
    bench_support::timeInstanceCreation(state);
}
BENCHMARK(PluginConstruction)->Unit(benchmark::kMillisecond);

// The plug-in's own share of opening a project with a hundred choruses: a hundred processors made
// and prepared while the earlier ones stay alive (so every one takes fresh memory, as in a host).
// Closing the project is not timed.
void SessionOfHundredProcessors(benchmark::State& state)
{
    constexpr int instances = 100;
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<ChorusProcessor>> session;
        session.reserve(instances);
        for (int i = 0; i < instances; ++i)
        {
            auto& processor = *session.emplace_back(std::make_unique<ChorusProcessor>());
            processor.setRateAndBufferSizeDetails(sampleRate, blockSize);
            processor.prepareToPlay(sampleRate, blockSize);
        }
        state.PauseTiming();
        session.clear();
        state.ResumeTiming();
    }
    state.counters["per_instance"] = benchmark::Counter(static_cast<double>(instances),
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(SessionOfHundredProcessors)->Unit(benchmark::kMillisecond)->Iterations(5);

// One host block of a constructed processor ("Rainbow"), in place, without MIDI.
void ProcessBlock(benchmark::State& state)
{
    ChorusProcessor processor;
    processor.setRateAndBufferSizeDetails(sampleRate, blockSize);
    processor.prepareToPlay(sampleRate, blockSize);

    juce::AudioBuffer<float> audio(2, blockSize);
    juce::Random random(1);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            audio.setSample(c, i, random.nextFloat() * 0.5f - 0.25f);
    const juce::AudioBuffer<float> input = audio;
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        // Fresh input every block keeps the signal level steady across iterations.
        audio.makeCopyOf(input, true);
        processor.processBlock(audio, midi);
        benchmark::DoNotOptimize(audio.getReadPointer(0));
    }
    state.counters["per_stereo_frame"] =
        benchmark::Counter(static_cast<double>(blockSize), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(ProcessBlock);
} // namespace
