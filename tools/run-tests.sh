#!/usr/bin/env bash
# Installs dependencies, builds everything and runs every test, plain and under sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash tools/setup.sh

# The editor's tests draw into real windows, so every test run gets a virtual display, large
# enough that the pointer can rest outside every test window, and kept alive between the test
# processes (a reset when the last one disconnects would cut off the next).
run_tests() {
    local build_dir=$1
    shift
    xvfb-run -a -s "-screen 0 2560x1600x24 -noreset" \
        ctest --test-dir "$build_dir" --output-on-failure --no-tests=error --parallel "$(nproc)" "$@"
}

# Sanitizer flavours keep assertions on and build neither tools nor benchmarks.
sanitized=(-DCMAKE_BUILD_TYPE=Sanitize -DZEFRIN_BUILD_BENCHMARKS=OFF -DZEFRIN_BUILD_TOOLS=OFF)

bash tools/build.sh build
run_tests build

# AddressSanitizer with UndefinedBehaviorSanitizer over the whole suite.
bash tools/build.sh build-asan -DZEFRIN_SANITIZER=address "${sanitized[@]}"
run_tests build-asan

# ThreadSanitizer over the tests whose code crosses threads (labelled by their names).
bash tools/build.sh build-tsan -DZEFRIN_SANITIZER=thread "${sanitized[@]}" -- engine_tests plugin_tests hosting_tests
TSAN_OPTIONS="suppressions=$root/tests/thread-sanitizer-suppressions.txt" \
    run_tests build-tsan --label-regex '^threads$'
