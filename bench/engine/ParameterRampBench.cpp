/*
 * Times the chorus parameter list's ramp rendering into its parameter buffers, once with every
 * ramp given a new target and once with none, and the Gain block driven by a buffered gain. Each
 * case builds its list, buffers sized to ChorusParameter::count, or Gain outside the timed loop.
 * The first case reports one item per rendered sample and the Gain case one per signal sample.
 */
#include "engine/blocks/Gain.h"
#include "engine/parameters/ChorusParameterList.h"
#include "engine/vector/VectorOps.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Every chorus ramp gliding: the worst case of a sub-block under automation.
void BM_RenderRampsGliding(benchmark::State& state)
{
    const auto numSamples = static_cast<uint64_t>(state.range(0));
    ChorusParameterList list;
    ParameterBufferList buffers;
    buffers.ensureEntries(ChorusParameter::count);
    ZefrinDSP::vectorLibraryInit();
    bool rising = true;
    for (auto _ : state)
    {
        // Each iteration sets every ramped parameter's target to the far end of its range before
        // rendering.
        for (Parameter* parameter : list.orderedParameters())
            if (ParameterRamp* ramp = parameter->valueHolder.ramp())
                ramp->setTarget(rising ? parameter->maximum : parameter->minimum, 881, false);
        // Alternating between maximum and minimum means each new target lies away from where the
        // last render left the ramp.
        rising = !rising;
        list.renderRamps(numSamples, buffers);
        benchmark::DoNotOptimize(buffers.getBuffer(ChorusParameter::dryWet));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(numSamples));
}
BENCHMARK(BM_RenderRampsGliding)->Arg(64)->Arg(512)->Arg(4096);

// Every ramp at rest: republishing only.
void BM_RenderRampsAtRest(benchmark::State& state)
{
    ChorusParameterList list;
    ParameterBufferList buffers;
    buffers.ensureEntries(ChorusParameter::count);
    // One render before the loop keeps the list's first pass out of the timing, so only repeat
    // renders with unchanged targets are measured.
    list.renderRamps(512, buffers);
    for (auto _ : state)
    {
        list.renderRamps(512, buffers);
        benchmark::DoNotOptimize(buffers.getBuffer(ChorusParameter::dryWet));
    }
}
BENCHMARK(BM_RenderRampsAtRest);

void BM_GainBuffered(benchmark::State& state)
{
    std::vector<float> signal(512, 0.5f);
    // Cut and boost in turn, so the signal neither fades into denormals nor grows.
    const std::vector<float> cut(512, -3.0f);
    const std::vector<float> boost(512, 3.0f);
    Gain gain;
    ZefrinDSP::vectorLibraryInit();
    bool cutting = true;
    for (auto _ : state)
    {
        // The gain is read per sample from a buffer, and which buffer alternates each iteration.
        gain.process(signal.data(), signal.size(), {ParameterInput::buffered(cutting ? cut.data() : boost.data())});
        cutting = !cutting;
        benchmark::DoNotOptimize(signal.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_GainBuffered);
} // namespace
