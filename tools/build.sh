#!/usr/bin/env bash
# Configures and builds one flavour of the project (Release unless the arguments choose another
# configuration):
#   build.sh <build-dir> [cmake args...] [-- targets...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1
shift
configure_args=()
while (($# > 0)) && [[ $1 != "--" ]]; do
    configure_args+=("$1")
    shift
done
[[ $# -gt 0 ]] && shift
targets=("$@")

# Cache hits across checkouts in different folders: the cache takes paths in a compiler's arguments
# from the checkout's root, as the build takes __FILE__ (CMakeLists.txt), and precompiled headers
# and the units that use them hit too, but for the test programs whose definitions name files in
# the checkout (the plug-in's and the hosting tests). The cache takes on units with precompiled
# headers only with the first two kinds of sloppiness, and a fresh checkout's headers, whose files
# changed as it was made, only with the last two: they are added to whatever sloppiness the
# caller's environment or the cache's configuration sets.
export CCACHE_BASEDIR="$root"
if command -v ccache >/dev/null; then
    configured=$(ccache --get-config sloppiness 2>/dev/null) || configured=""
    export CCACHE_SLOPPINESS="${configured:+$configured,}pch_defines,time_macros,include_file_mtime,include_file_ctime"
fi

# ZEFRIN_JOBS caps the parallel compilations, for machines shared with other work.
jobs=${ZEFRIN_JOBS:-$(nproc)}
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${configure_args[@]}" >/dev/null
if ((${#targets[@]} > 0)); then
    cmake --build "$build_dir" --parallel "$jobs" --target "${targets[@]}"
else
    cmake --build "$build_dir" --parallel "$jobs"
fi
