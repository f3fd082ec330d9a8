#!/usr/bin/env bash
# Builds the plug-in, installs it where Linux hosts look for VST3 plug-ins, and renders a
# generated demo signal through it with the preset it loads at start.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash tools/setup.sh
bash tools/build.sh build -- ZefrinChorus_VST3 zefrin_host

bundle_name="ZEFRIN Chorus.vst3"
install_dir="$HOME/.vst3"
mkdir -p "$install_dir"
rm -rf "${install_dir:?}/$bundle_name"
cp -R "build/plugin/ZefrinChorus_artefacts/Release/VST3/$bundle_name" "$install_dir/"
echo "Installed $install_dir/$bundle_name"

mkdir -p out
build/tools/zefrin_host "$install_dir/$bundle_name" --info --render "$root/out/chorus-demo.wav"
