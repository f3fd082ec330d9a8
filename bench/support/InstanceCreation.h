#pragma once

#include "plugin/ChorusProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace bench_support
{
// Times what a host waits for when it creates an instance; the destruction is not counted.
inline void timeInstanceCreation(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto processor = std::make_unique<ChorusProcessor>();
        benchmark::DoNotOptimize(processor.get());
        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
}
} // namespace bench_support
