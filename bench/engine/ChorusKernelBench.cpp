#include "support/ChorusKernelHarness.h"

#include "engine/vector/VectorTargets.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace ChorusParameter;

// The kernel on the processor's best instruction set; ZEFRIN_VECTOR_TARGET=AVX2 (for example) in
// the environment caps it. Every case reports nanoseconds per stereo frame at 48 kHz.
namespace
{
void renderBlocks(benchmark::State& state, const ChorusKernelHarness::Settings& settings, size_t blockSize)
{
    ChorusKernelHarness harness(settings, 48000.0, 2);
    std::vector<std::vector<float>> input(2, std::vector<float>(blockSize));
    for (size_t i = 0; i < blockSize; ++i)
    {
        input[0][i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
        input[1][i] = 0.3f * std::sin(0.031f * static_cast<float>(i));
    }
    auto audio = input;

    for (auto _ : state)
    {
        // The same input every block keeps the level that of real music.
        audio = input;
        harness.renderSubBlock(audio, 0, blockSize);
        benchmark::DoNotOptimize(audio[0].data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(ZefrinDSP::activeVectorTargetName());
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(blockSize),
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

ChorusKernelHarness::Settings rainbowWithLines(int64_t lines)
{
    auto settings = rainbowSettings();
    settings.push_back({delayLineCount, static_cast<float>(lines)});
    return settings;
}

// range(0): host block size.
void BM_ChorusKernelDefaults(benchmark::State& state) { renderBlocks(state, {}, static_cast<size_t>(state.range(0))); }

// range(0): host block size, range(1): delay lines.
void BM_ChorusKernelRainbow(benchmark::State& state)
{
    renderBlocks(state, rainbowWithLines(state.range(1)), static_cast<size_t>(state.range(0)));
}
} // namespace

BENCHMARK(BM_ChorusKernelDefaults)->ArgName("block")->Arg(512);
BENCHMARK(BM_ChorusKernelRainbow)
    ->ArgNames({"block", "lines"})
    ->Args({512, 4})
    ->Args({64, 4})
    ->Args({512, 1})
    ->Args({64, 1});
