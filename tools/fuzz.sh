#!/usr/bin/env bash
# Builds the fuzz targets listed in fuzz/targets.txt (clang, libFuzzer, address and
# undefined-behaviour sanitizers) with the "fuzz" preset in build/fuzz and runs each for SECONDS
# (60 if not given), AELORIA_FUZZ_JOBS at a time (4 at most, and never more than the cores). Fails on any crash, leak, hang or failed check.
#
# Each target starts from the inputs kept in fuzz/corpus/<target>/ (seeds and every input that
# once made it fail) and from the shipped files it reads; what it finds new goes to
# build/fuzz/corpus/<target>/, a crashing input to build/fuzz/crashes/. Keep a crashing input:
# copy it into fuzz/corpus/<target>/ so that every later run tries it first.
#
#     tools/fuzz.sh 600               every target for ten minutes
#     tools/fuzz.sh 30 save_document  one target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
scripts/setup.sh fuzz

# The "fuzz" preset's folder.
build="$PWD/build/fuzz"
. scripts/werror.sh
werror=$(aeloria_werror_option)
cmake --preset fuzz "$werror" >/dev/null
cmake --build --preset fuzz -j "${AELORIA_JOBS:-$(nproc)}" --target aeloria_fuzzers

# Every target and the shipped files it starts from, as fuzz/targets.txt lists them.
declare -A shipped=()
all=()
while read -r name _ seeds _; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    [ "$seeds" = - ] && seeds=""
    all+=("$name")
    shipped[$name]=$seeds
done <fuzz/targets.txt
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

cores=$(nproc)
jobs=${AELORIA_FUZZ_JOBS:-4}
[ "$jobs" -gt 4 ] && jobs=4
[ "$jobs" -gt "$cores" ] && jobs=$cores
logs="$build/logs"
mkdir -p "$logs" "$build/crashes"

run_target() {
    local target=$1 work="$build/corpus/$1"
    mkdir -p "$work" "fuzz/corpus/$target"
    # shellcheck disable=SC2086 # the patterns are meant to expand
    [ -n "${shipped[$target]}" ] && cp ${shipped[$target]} "$work/"
    # -timeout: one input taking longer is a hang; the outer limit catches a fuzzer that stops
    # answering altogether. Leaks are reported by the address sanitizer at each input's end.
    local status=0
    timeout --kill-after=10 $((seconds + 120)) "$build/fuzz/fuzz_$target" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$build/crashes/$target-" "$work" "$PWD/fuzz/corpus/$target" >"$logs/$target.log" 2>&1 ||
        status=$?
    echo "$status" >"$logs/$target.status"
}

failed=()
running=0
for target in "${targets[@]}"; do
    if [ -z "${shipped[$target]+known}" ]; then
        echo "No fuzz target called $target" >&2
        exit 2
    fi
    rm -f "$logs/$target.status"
    run_target "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait
for target in "${targets[@]}"; do
    if [ "$(cat "$logs/$target.status" 2>/dev/null)" = "0" ]; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$target.log" | grep -o '[0-9]*$' || echo "?")
        printf '%-14s ok      %s inputs in %s s\n' "$target" "$runs" "$seconds"
    else
        printf '%-14s FAILED  see %s\n' "$target" "$logs/$target.log"
        grep -m1 -E 'ERROR|runtime error|Timeout|out-of-memory|deadly signal' "$logs/$target.log" || true
        failed+=("$target")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing failed: ${failed[*]} (crashing inputs are in $build/crashes/)" >&2
    exit 1
fi
