#include "support/ChorusKernelHarness.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace ChorusParameter;

namespace
{
constexpr size_t blockSize = 512;

// The factory preset that loads at start.
const ChorusKernelHarness::Settings rainbow = {
    {delayLineCount, 4.0f},      {delayLinesOffset, 0.301667f},   {delayTime, 7.66999f},
    {dryWet, 50.0f},             {equalDepths, 1.0f},             {feedback, 0.238467f},
    {inputFilterFrequency, 341.926f}, {inputFilterResonance, -6.47706f}, {inputFilterType, 0.0f},
    {inputGain, 0.0f},           {modulationDepthLeft, 59.0f},    {modulationDepthRight, 59.0f},
    {modulationRate, 2.29105f},  {stereoWidth, 0.28f}};

void renderBlocks(benchmark::State& state, const ChorusKernelHarness::Settings& settings)
{
    ChorusKernelHarness harness(settings, 48000.0, 2);
    std::vector<std::vector<float>> audio(2, std::vector<float>(blockSize));
    for (size_t i = 0; i < blockSize; ++i)
        audio[0][i] = audio[1][i] = 0.3f * std::sin(0.05f * static_cast<float>(i));

    for (auto _ : state)
    {
        harness.renderSubBlock(audio, 0, blockSize);
        benchmark::DoNotOptimize(audio[0].data());
        benchmark::ClobberMemory();
    }
    // Nanoseconds per stereo frame at 48 kHz.
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(blockSize),
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ChorusKernelDefaults(benchmark::State& state) { renderBlocks(state, {}); }
void BM_ChorusKernelRainbow(benchmark::State& state) { renderBlocks(state, rainbow); }
void BM_ChorusKernelOneDelayLine(benchmark::State& state) { renderBlocks(state, {{delayLineCount, 1.0f}}); }
} // namespace

BENCHMARK(BM_ChorusKernelDefaults);
BENCHMARK(BM_ChorusKernelRainbow);
BENCHMARK(BM_ChorusKernelOneDelayLine);
