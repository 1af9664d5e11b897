#!/usr/bin/env bash
# Builds the game a second way and plays the same seeded headless runs with it and with the release
# build: several levels with a few seeds, and a few endless climbs cut short by --max-seconds. Every
# trace must equal the release build's byte for byte, or a replay recorded on one machine would
# play differently on another.
#
#   scripts/determinism-check.sh               compare the release build with the second build
#   scripts/determinism-check.sh --second B    choose the second build: x86v3, clang or o0
#
# The second build is x86v3 (AVX2 and fused multiply-adds at the compiler's disposal) where this
# CPU can run it, else clang, else an unoptimised build; the script says which and why. The traces
# are kept in build/determinism/. Prints one summary line; on a mismatch, where the traces part,
# and exits 1. AELORIA_JOBS=N limits the parallel jobs; AELORIA_WERROR=1 as in ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

levels=(1 5 12 20)
level_seeds=(1 2 3)
endless_seeds=(1 2 3 4 5 6)
endless_seconds=120

second=""
while [ $# -gt 0 ]; do
    case "$1" in
    --second) second="$2"; shift 2 ;;
    --second=*) second="${1#*=}"; shift ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "determinism-check.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
done
case "$second" in
"" | x86v3 | clang | o0) ;;
*) echo "determinism-check.sh: --second is x86v3, clang or o0, not '$second'" >&2; exit 2 ;;
esac
jobs=${AELORIA_JOBS:-$(nproc)}
. scripts/werror.sh
werror=$(aeloria_werror_option)

# glibc's loader knows which x86-64 levels this CPU runs; without it (another C library), the
# CPU's own flags for the features x86-64-v3 adds tell.
runs_x86v3() {
    [ "$(uname -m)" = x86_64 ] || return 1
    local loader=/lib64/ld-linux-x86-64.so.2
    local levels
    if [ -x "$loader" ] && levels=$("$loader" --help 2>/dev/null) && [[ "$levels" == *x86-64-v3* ]]; then
        [[ "$levels" == *"x86-64-v3 (supported"* ]]
        return
    fi
    local flags
    flags=$(grep -m 1 '^flags' /proc/cpuinfo 2>/dev/null || true)
    for feature in avx avx2 bmi1 bmi2 f16c fma movbe xsave abm; do
        [[ " $flags " == *" $feature "* ]] || return 1
    done
}

if [ -z "$second" ]; then
    if runs_x86v3; then
        second=x86v3
    elif command -v clang++ >/dev/null; then
        second=clang
        echo "determinism check: this CPU cannot run x86-64-v3 code; the second build is clang instead"
    else
        second=o0
        echo "determinism check: this CPU cannot run x86-64-v3 code and there is no clang;" \
            "the second build is an unoptimised one instead"
    fi
fi

out=build/determinism
rm -rf "$out"
mkdir -p "$out/release" "$out/$second"

started=$(date +%s)
for preset in release "$second"; do
    if ! { cmake --preset "$preset" "$werror" && cmake --build --preset "$preset" --target aeloria -j "$jobs"; } \
        >"$out/build-$preset.log" 2>&1; then
        tail -n 30 "$out/build-$preset.log" >&2
        echo "determinism check: the $preset build failed (all of it in $out/build-$preset.log)" >&2
        exit 1
    fi
done
built=$(date +%s)

names=()
declare -A arguments
for level in "${levels[@]}"; do
    for seed in "${level_seeds[@]}"; do
        names+=("level$level-seed$seed")
        arguments["level$level-seed$seed"]="--level $level --seed $seed"
    done
done
for seed in "${endless_seeds[@]}"; do
    names+=("endless-seed$seed")
    arguments["endless-seed$seed"]="--endless --seed $seed --max-seconds $endless_seconds"
done

# One run in a data folder of its own, fresh as a new player's: the saves change what a trace holds.
# (No path reaches a trace, so the two builds' folders may differ.)
play() {
    local build="$1" name="$2"
    local data="$out/$build/$name.data"
    local -a args
    read -r -a args <<<"${arguments[$name]}"
    if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "build/$build/app/aeloria" --headless --no-draw --autopilot \
        "${args[@]}" --data-dir "$data" --trace "$out/$build/$name.jsonl" >"$out/$build/$name.log" 2>&1; then
        echo "determinism check: the $build build's run $name failed (${arguments[$name]}):" >&2
        tail -n 5 "$out/$build/$name.log" >&2
        touch "$out/$build/$name.failed"
    fi
    rm -rf "$data"
}

for name in "${names[@]}"; do
    for build in release "$second"; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
            wait -n || true
        done
        play "$build" "$name" &
    done
done
wait

differing=0
failed=0
lines=0
for name in "${names[@]}"; do
    if [ -e "$out/release/$name.failed" ] || [ -e "$out/$second/$name.failed" ]; then
        failed=$((failed + 1))
        continue
    fi
    mine="$out/release/$name.jsonl"
    theirs="$out/$second/$name.jsonl"
    lines=$((lines + $(wc -l <"$mine")))
    if cmp -s "$mine" "$theirs"; then
        continue
    fi
    differing=$((differing + 1))
    # The first line where they part, as each build wrote it, and how much of the rest differs.
    report=$(cmp "$mine" "$theirs" 2>&1 || true)
    if [[ "$report" == *EOF* ]]; then
        # One trace is the start of the other: they part where the shorter one ends.
        line=$(($(wc -l <"$mine") < $(wc -l <"$theirs") ? $(wc -l <"$mine") + 1 : $(wc -l <"$theirs") + 1))
    else
        line=$(grep -o 'line [0-9]*' <<<"$report" | grep -o '[0-9]*')
    fi
    changes=$(diff "$mine" "$theirs" || true)
    echo "determinism check: $name (${arguments[$name]}) differs from line $line on" \
        "($(grep -c '^<' <<<"$changes" || true) of $(wc -l <"$mine") release lines and" \
        "$(grep -c '^>' <<<"$changes" || true) of $(wc -l <"$theirs") $second lines differ):"
    for build in release "$second"; do
        text=$(sed -n "${line}p" "$out/$build/$name.jsonl")
        printf '    %-8s %s\n' "$build" "${text:-(the trace has ended)}"
    done
done
finished=$(date +%s)

count=${#names[@]}
timing="build $((built - started)) s, runs $((finished - built)) s"
if [ "$differing" -eq 0 ] && [ "$failed" -eq 0 ]; then
    echo "determinism check: all $count seeded runs give the same trace in the release and $second builds" \
        "($lines lines; $timing)"
    exit 0
fi
failures=""
[ "$failed" -eq 0 ] || failures=" and $failed failed"
echo "determinism check: $differing of $count seeded runs differ between the release and $second builds$failures" \
    "(traces in $out/; $timing)"
exit 1
