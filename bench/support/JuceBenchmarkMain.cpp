#include "RunInTemporaryHome.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

// Benchmarks that make processors or load the plug-in need the framework running, and a HOME
// of their own so that settings and preset folders stay away from the real user's.
int main(int argc, char** argv)
{
    return bench_support::runInTemporaryHome(
        [&]
        {
            const juce::ScopedJuceInitialiser_GUI juceInitialiser;
            benchmark::Initialize(&argc, argv);
            if (benchmark::ReportUnrecognizedArguments(argc, argv))
                return 1;
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            return 0;
        });
}
