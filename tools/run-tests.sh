#!/usr/bin/env bash
# Installs dependencies, builds everything and runs every test, plain and under sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# Ctrl-C, TERM or a closed terminal ends every stage as it ends any run, and the run says once
# that it was interrupted or stopped: a test run says it itself (tools/test-processes.sh), any
# other stage here. Killed at once, this script leaves no stage running either. The set-up runs
# in the foreground, where it may ask for a password: a TERM to this script alone ends the
# command once it is done, before anything is built.
source tools/test-command-stages.sh
stage="setting up"
bash tools/setup.sh tests

# How the test runs contain their processes is chosen, and said when it is not a process
# namespace, once, before the build.
choose_containment

# The editor's tests draw into real windows: each of their processes gets a virtual display of
# its own (tools/with-test-display.sh, which the tests' definitions call). Each test run, and
# each of those processes, runs under tools/test-processes.sh: whatever ends it, every process
# it started ends with it (see there for what is weaker where no process namespace can be made),
# and one still running once it has ended is named, ended, and fails the run.
run_tests() {
    local build_dir=$1
    shift
    ZEFRIN_TEST_SUBREAPER=$(subreaper_in "$root/$build_dir") run_stage "" bash tools/test-processes.sh "The test run in $build_dir" \
        ctest --test-dir "$build_dir" --output-on-failure --no-tests=error --parallel "$(nproc)" "$@"
}

build() {
    run_stage "building $1" bash tools/build.sh "$@"
}

# Sanitizer flavours keep assertions on and build neither tools nor benchmarks.
sanitized=(-DCMAKE_BUILD_TYPE=Sanitize -DZEFRIN_BUILD_BENCHMARKS=OFF -DZEFRIN_BUILD_TOOLS=OFF)

build build
run_tests build

# AddressSanitizer with UndefinedBehaviorSanitizer over the whole suite.
build build-asan -DZEFRIN_SANITIZER=address "${sanitized[@]}"
run_tests build-asan

# ThreadSanitizer over the tests whose code crosses threads (labelled by their names), and the
# check that the build keeps its assertions.
build build-tsan -DZEFRIN_SANITIZER=thread "${sanitized[@]}" -- engine_tests plugin_tests hosting_tests ardour_named_hosting_tests
TSAN_OPTIONS="suppressions=$root/tests/thread-sanitizer-suppressions.txt" \
    run_tests build-tsan --label-regex '^(threads|sanitized-build)$'
