#!/usr/bin/env bash
# Configures and builds one flavour of the project:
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

# Cache hits across checkouts in different folders.
export CCACHE_BASEDIR="$root"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${configure_args[@]}" >/dev/null
if ((${#targets[@]} > 0)); then
    cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]}"
else
    cmake --build "$build_dir" --parallel "$(nproc)"
fi
