#!/usr/bin/env bash
# Checks that what one checkout compiled hits the compiler cache from another checkout in another
# folder: a batch of the engine's tests (a unity build, which includes its sources by absolute
# path) and the precompiled header it uses. Two copies of the checkout are built by
# tools/build.sh with a cache of their own:
#   tests/tools/compiler-cache-test.sh <checkout>
set -uo pipefail
source "$(dirname "$0")/failures.sh"
checkout=$(realpath "$1")
scratch=$(mktemp -d -t zefrin-test-cache.XXXXXXXX)
trap 'rm -rf "$scratch"' EXIT
unset CCACHE_DISABLE CCACHE_RECACHE CCACHE_READONLY
export CCACHE_DIR=$scratch/cache
unit=tests/CMakeFiles/engine_tests.dir/Unity/unity_0_cxx.cxx.o
for copy in first second; do
    mkdir "$scratch/$copy"
    tar -C "$checkout" --exclude='./build*' --exclude=./.git -c . | tar -C "$scratch/$copy" -x
    ccache --zero-stats >/dev/null
    if ! bash "$scratch/$copy/tools/build.sh" "$scratch/$copy/build" -- "$unit" >"$scratch/build.log" 2>&1; then
        fail "the $copy copy did not build $unit: $(tail -c 500 "$scratch/build.log")"
    fi
done
# The second copy's compilations: the precompiled header and the batch, both found in the cache.
counts=$(ccache --print-stats | awk '$1 ~ /^(direct|preprocessed)_cache_hit$/ { hits += $2 }
    $1 == "cache_miss" { misses = $2 } END { print hits + 0, misses + 0 }')
[[ $counts == "2 0" ]] || fail "the second copy's hits and misses: $counts, not 2 0"
end_with_result "a batch and its precompiled header compiled in one checkout hit the cache from another"
