#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench_support
{
// Why the program has no X display for windows, or nothing when it has one: the display that
// DISPLAY names opened. The framework's fallback to ":0" when DISPLAY is unset is never taken:
// a benchmark given no display runs with none.
std::string missingDisplayReason();

// Skips the benchmark with a line that says what it needs, when there is no display; answers
// whether it did. A benchmark that opens or draws windows calls it before anything else.
bool skippedWithoutDisplay(benchmark::State& state);
} // namespace bench_support
