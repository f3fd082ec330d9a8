/*
 * Times the chorus engine's building blocks on 512-sample blocks: the delay line in its two
 * read-and-write schemes, the low-shelf biquad on one and on two channels, and the LFO on its
 * first output and on a later one. Each case calls vectorLibraryInit before it uses a block and
 * builds its inputs outside the timed loop. Each case reports items as samples per iteration; the
 * stereo filter counts both channels. DoNotOptimize on each output keeps the work from being
 * dropped.
 */
#include "engine/EngineLimits.h"
#include "engine/blocks/BiquadFilter.h"
#include "engine/blocks/DelayLine.h"
#include "engine/blocks/Lfo.h"
#include "engine/vector/VectorOps.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// Every case processes this many samples per iteration and reports them as items; the first delay
// case walks it in DelayLine::chunkLength steps.
constexpr int blockLength = 512;

// A sine at 0.05 radians per sample, about 126 samples per cycle, gives each case the same smooth,
// nonzero input on every run.
std::vector<float> testSignal(int length)
{
    std::vector<float> signal(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
        signal[static_cast<std::size_t>(i)] = std::sin(0.05f * static_cast<float>(i));
    return signal;
}
} // namespace

// The chorus kernel's delay step: 64-sample chunks, read at a swept fractional delay, then written.
static void BM_DelayLineReadWrite64(benchmark::State& state)
{
    ZefrinDSP::vectorLibraryInit();
    DelayLine line(38.0f);
    line.prepare(2, 48000.0);
    const std::vector<float> input = testSignal(blockLength);
    std::vector<float> times(blockLength);
    // The delay time sweeps between 0.015 * 0.8 = 0.012 and 0.015 * 1.2 = 0.018 seconds; at 0.01
    // radians per sample a block covers about 5.1 radians, under one cycle.
    for (int i = 0; i < blockLength; ++i)
        times[static_cast<std::size_t>(i)] = 0.015f * (1.0f + 0.2f * std::sin(0.01f * static_cast<float>(i)));
    for (auto _ : state)
    {
        for (int start = 0; start < blockLength; start += DelayLine::chunkLength)
        {
            // Reader 0 reads its chunk from ring 0 into readBuffer before that chunk's input is
            // written, so the read sees only samples written in earlier chunks or iterations.
            DelayLine::read(line.readers[0], times.data() + start, line.readBuffer.data(), line.rings[0],
                            DelayLine::chunkLength);
            line.write(input.data() + start, DelayLine::chunkLength, 0);
        }
        benchmark::DoNotOptimize(line.readBuffer.data());
    }
    state.SetItemsProcessed(state.iterations() * blockLength);
}
BENCHMARK(BM_DelayLineReadWrite64);

// The same step as the chorus kernel now takes it: runs of chunks read at once, then the feedback
// sum written straight into the ring. A slow sweep around 15 ms, as a slow LFO gives.
static void BM_DelayLineReadAheadWithFeedback512(benchmark::State& state)
{
    ZefrinDSP::vectorLibraryInit();
    DelayLine line(38.0f);
    line.prepare(2, 48000.0);
    const std::vector<float> input = testSignal(blockLength);
    const std::vector<float> feedbacks(blockLength, 0.3f);
    std::vector<float> times(blockLength);
    for (int i = 0; i < blockLength; ++i)
        times[static_cast<std::size_t>(i)] = 0.015f * (1.0f + 0.06f * std::sin(0.00013f * static_cast<float>(i)));
    std::vector<float> delayed(blockLength);
    for (auto _ : state)
    {
        for (int start = 0; start < blockLength;)
        {
            // The loop advances by the length readAhead returns; writeWithFeedback then writes
            // that many samples from the delayed, feedback and input buffers at the same offset,
            // so runs need not be whole chunks.
            const int length = DelayLine::readAhead(line.readers[0], times.data() + start, delayed.data() + start,
                                                    line.rings[0], blockLength - start, DelayLine::chunkLength);
            line.writeWithFeedback(delayed.data() + start, feedbacks.data() + start, input.data() + start, length, 0);
            start += length;
        }
        benchmark::DoNotOptimize(delayed.data());
    }
    state.SetItemsProcessed(state.iterations() * blockLength);
}
BENCHMARK(BM_DelayLineReadAheadWithFeedback512);

// A low shelf at 400 Hz driven by buffered parameters, as the chorus kernel's input filter runs.
struct InputFilterSetup
{
    explicit InputFilterSetup(int channels)
    {
        ZefrinDSP::vectorLibraryInit();
        filter.prepare(channels, 48000.0);
        // Sets the filter's chunk size to the engine's largest sub-block.
        filter.chunkSize = maxSubBlockSamples;
    }

    BiquadFilter filter{BiquadFilterType::lowShelf};
    // The buffered inputs below point into these vectors' data, so the vectors must be declared
    // before inputs, since members are initialised in declaration order.
    const std::vector<float> frequencies = std::vector<float>(blockLength, 400.0f);
    const std::vector<float> resonances = std::vector<float>(blockLength, -3.0f);
    const BiquadFilterParameters inputs{ParameterInput::buffered(frequencies.data()),
                                        ParameterInput::buffered(resonances.data()), ParameterInput::constant(0.0f)};
};

static void BM_BiquadFilterProcess512(benchmark::State& state)
{
    InputFilterSetup setup(1);
    std::vector<float> signal = testSignal(blockLength);
    for (auto _ : state)
    {
        // Filters in place, so each iteration filters the previous iteration's output, and the
        // filter's state carries over between iterations.
        setup.filter.process(signal.data(), blockLength, 0, setup.inputs);
        benchmark::DoNotOptimize(signal.data());
    }
    state.SetItemsProcessed(state.iterations() * blockLength);
}
BENCHMARK(BM_BiquadFilterProcess512);

// Both channels of a stereo filter side by side, as the chorus kernel filters its input.
static void BM_BiquadFilterProcessChannels512(benchmark::State& state)
{
    InputFilterSetup setup(2);
    std::vector<float> left = testSignal(blockLength);
    std::vector<float> right = testSignal(blockLength);
    float* signals[] = {left.data(), right.data()};
    for (auto _ : state)
    {
        setup.filter.processChannels(signals, 2, blockLength, setup.inputs);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    // Counts samples of both channels, so the items compare with twice the mono case.
    state.SetItemsProcessed(state.iterations() * 2 * blockLength);
}
BENCHMARK(BM_BiquadFilterProcessChannels512);

// Output 0 computes the phase; the other outputs reuse it with their own offset.
static void BM_LfoGenerate512(benchmark::State& state)
{
    ZefrinDSP::vectorLibraryInit();
    Lfo lfo;
    lfo.prepare(8, 48000.0);
    // Turns randomHold off before generating.
    lfo.randomHold = false;
    // Arg 0 times the output that computes the phase, and Arg 1 times one that reuses it.
    const auto output = static_cast<uint64_t>(state.range(0));
    const std::vector<float> rates(blockLength, 1.0f);
    const std::vector<float> offsets(blockLength, 0.25f);
    LfoParameters parameters;
    parameters.rate = rates.data();
    parameters.phaseOffset = offsets.data();
    std::vector<float> out(blockLength);
    for (auto _ : state)
    {
        lfo.generate(out.data(), blockLength, output, parameters);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * blockLength);
}
BENCHMARK(BM_LfoGenerate512)->Arg(0)->Arg(1);
