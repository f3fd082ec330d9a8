#include "vector/VectorOps.h"

#include <benchmark/benchmark.h>

#include <vector>

static void BM_Exp(benchmark::State& state)
{
    std::vector<float> in(512, 0.5f), out(512);
    ZefrinDSP::vectorLibraryInit();
    for (auto _ : state)
    {
        ZefrinDSP::Exp(in.data(), out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_Exp);
