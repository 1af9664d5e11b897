#!/usr/bin/env bash
# Checks the layering of the sources: each layer includes only from the layers below it
# (engine/ -> framework/ -> game/ -> app/, and server/ beside app/), inside game/ each folder only from the folders below it
# (the order of docs/layers.md), and every header of those layers compiles on its own.
# Run it from anywhere; it uses the Check build (build/check), configuring it as ./test.sh does.
# AELORIA_JOBS=N limits the parallel compilations (all cores by default); AELORIA_WERROR=1 as in
# ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

faults=0
# Usage: forbid LAYER FOLDER... : LAYER's files may include nothing from the FOLDERs. A LAYER
# ending in a slash means the files directly in that folder, not those of its subfolders.
forbid() {
    local layer=$1
    shift
    local pattern
    pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($(IFS='|'; echo "$*"))/"
    local found
    local -a where=(-r "$layer")
    if [[ $layer == */ ]]; then
        where=("$layer"*.h "$layer"*.cpp)
    fi
    if found=$(grep -nHE "$pattern" "${where[@]}" --include='*.h' --include='*.cpp'); then
        local names
        names=$(printf '%s/, ' "$@")
        echo "${layer%/}/ must not include from ${names%, }:" >&2
        echo "$found" | sed 's/^/    /' >&2
        faults=1
    fi
}
forbid engine framework game app server tests tools bench
forbid framework game app server tests tools bench
forbid game app server tests tools bench
forbid app server tests tools bench
forbid server tests tools bench

# Inside game/, lowest first: the shared types and helpers directly in game/, then its folders.
game_order=(audio data camera world player run replay boards ui autopilot)
above=("${game_order[@]/#/game/}")
forbid game/ "${above[@]}"
for folder in "${game_order[@]}"; do
    above=("${above[@]:1}")
    if [ "${#above[@]}" -gt 0 ]; then
        forbid "game/$folder" "${above[@]}"
    fi
done
unknown=$(find game -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | grep -vxF -f <(printf '%s\n' "${game_order[@]}") || true)
if [ -n "$unknown" ]; then
    echo "game/ folders without a place in the order of docs/layers.md: $unknown" >&2
    faults=1
fi
if [ "$faults" -ne 0 ]; then
    exit 1
fi
echo "Layers: engine/, framework/, game/, app/ and server/ include only from below, and so do game/'s folders."

jobs=${AELORIA_JOBS:-$(nproc)}
. scripts/werror.sh
werror=$(aeloria_werror_option)
cmake --preset check "$werror" >/dev/null
# The header check builds as objects of its own, one per header, in parallel and incrementally.
cmake --build build/check --target aeloria_header_check -j "$jobs"
echo "Headers: every header compiles on its own."
