#!/usr/bin/env bash
# Builds the engine and renders the demo signal through the chorus with its default settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash tools/setup.sh
bash tools/build.sh build
mkdir -p out
build/tools/render_chorus "$root/out/chorus-demo.wav"
