#!/usr/bin/env bash
# Installs dependencies, builds everything and runs every test, plain and under sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash tools/setup.sh

# The editor's tests draw into real windows, so every test run gets a virtual display, large
# enough that the pointer can rest outside every test window, and kept alive between the test
# processes (a reset when the last one disconnects would cut off the next).
display="-screen 0 2560x1600x24 -noreset"
bash tools/build.sh build
xvfb-run -a -s "$display" ctest --test-dir build --output-on-failure --parallel "$(nproc)"

# AddressSanitizer with UndefinedBehaviorSanitizer over the whole suite.
bash tools/build.sh build-asan -DZEFRIN_SANITIZER=address -DZEFRIN_BUILD_BENCHMARKS=OFF
xvfb-run -a -s "$display" ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"

# ThreadSanitizer over the tests whose code crosses threads.
bash tools/build.sh build-tsan -DZEFRIN_SANITIZER=thread -DZEFRIN_BUILD_BENCHMARKS=OFF -- engine_tests plugin_tests
xvfb-run -a -s "$display" ctest --test-dir build-tsan --output-on-failure --parallel "$(nproc)" -R 'PresetConcurrency|CategoryScan|ProcessorConcurrency|ParameterHandOver|ToggleContainerTest|SliderContainerTest|MultiOscilloscopeTest|XYControlTest|FilterContainerTest|ActivationRuleThreadsTest|ChorusPageTest'
