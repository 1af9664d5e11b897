#!/usr/bin/env bash
# Builds the sound synthesizer and renders every effect and music loop into content/.
# The output is byte-identical from run to run, so regenerated files only show up in git when a
# sound's definition changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$root/build/synth"

cmake -S "$root/tools/synth" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "${AELORIA_JOBS:-$(nproc)}"
"$build_dir/aeloria_synth" "$root/content"
