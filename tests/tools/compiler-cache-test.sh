#!/usr/bin/env bash
# Checks that what one checkout compiled hits the compiler cache from another checkout in another
# folder: a batch of the engine's tests (a unity build, which includes its sources by absolute
# path) and the precompiled header it uses, whatever sloppiness the one who builds has set, and
# wherever. Copies of the checkout are built by tools/build.sh with a cache of their own:
#   tests/tools/compiler-cache-test.sh <checkout>
set -uo pipefail
source "$(dirname "$0")/failures.sh"
checkout=$(realpath "$1")
scratch=$(mktemp -d -t zefrin-test-cache.XXXXXXXX)
trap 'rm -rf "$scratch"' EXIT
# The cache is set here alone, whatever the caller's environment or configuration says: none of
# the caller's settings, and a cache and a configuration file of this test's own.
for variable in $(compgen -e); do
    [[ $variable != CCACHE_* ]] || unset "$variable"
done
export CCACHE_DIR=$scratch/cache CCACHE_CONFIGPATH=$scratch/ccache.conf
unit=tests/CMakeFiles/engine_tests.dir/Unity/unity_0_cxx.cxx.o

# Builds the unit in a new copy of the checkout: build_copy <copy> [variable=value...]. Says the
# copy's hits and misses in counts.
build_copy() {
    local copy=$1
    shift
    mkdir "$scratch/$copy"
    tar -C "$checkout" --exclude='./build*' --exclude=./.git -c . | tar -C "$scratch/$copy" -x
    ccache --zero-stats >/dev/null
    if ! env "$@" bash "$scratch/$copy/tools/build.sh" "$scratch/$copy/build" -- "$unit" >"$scratch/build.log" 2>&1; then
        fail "the $copy copy did not build $unit: $(tail -c 500 "$scratch/build.log")"
    fi
    counts=$(ccache --print-stats | awk '$1 ~ /^(direct|preprocessed)_cache_hit$/ { hits += $2 }
        $1 == "cache_miss" { misses = $2 } END { print hits + 0, misses + 0 }')
}

: >"$CCACHE_CONFIGPATH"
build_copy first
# Each later copy's compilations, the precompiled header and the batch, both found in the cache.
callers=(
    # where the caller sets sloppiness  the sloppiness
    "nowhere                            -"
    "environment                        time_macros"
    "configuration                      time_macros"
)
for row in "${callers[@]}"; do
    read -r where sloppiness <<<"$row"
    : >"$CCACHE_CONFIGPATH"
    setting=()
    case $where in
    environment) setting=("CCACHE_SLOPPINESS=$sloppiness") ;;
    configuration) echo "sloppiness = $sloppiness" >"$CCACHE_CONFIGPATH" ;;
    esac
    build_copy "sloppiness-$where" "${setting[@]}"
    [[ $counts == "2 0" ]] || fail "sloppiness \"$sloppiness\" set in the $where: the copy's hits and misses: $counts, not 2 0"
done
end_with_result "a batch and its precompiled header compiled in one checkout hit the cache from another, whatever sloppiness the caller set"
