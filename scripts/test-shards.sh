#!/usr/bin/env bash
# Usage: scripts/test-shards.sh TEST_BINARY SHARDS
# Runs a GoogleTest binary as SHARDS processes side by side, each a shard of the tests, with the
# headless SDL drivers the tests expect. A shard's output is shown only when it fails (its failed
# tests are listed at its end); exits non-zero when any shard fails or runs past 30 minutes.
set -uo pipefail
binary=$1
shards=$2
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

pids=()
for ((shard = 0; shard < shards; shard++)); do
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
        timeout 1800 "$binary" --gtest_brief=1 >"$logs/$shard.log" 2>&1 &
    pids+=($!)
done
failed=0
for ((shard = 0; shard < shards; shard++)); do
    if ! wait "${pids[$shard]}"; then
        echo "test shard $((shard + 1)) of $shards FAILED:"
        cat "$logs/$shard.log"
        failed=1
    fi
done
# Each shard's summary, so that the run shows how many tests ran.
grep -h '^\[  PASSED  \]\|^\[  SKIPPED \]\|^\[==========\]' "$logs"/*.log
exit "$failed"
