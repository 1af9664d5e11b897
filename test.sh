#!/usr/bin/env bash
# Sets up, builds and runs every test; exits non-zero on any failure.
# The tests build in build/check (the "check" preset), apart from the game's own build/release, so
# that ./play.sh and ./test.sh never rebuild each other.
# AELORIA_SANITIZE=1 builds and runs them with the address and undefined-behaviour sanitizers
# instead, in build/asan. AELORIA_WERROR=1 turns compiler warnings into errors for this run (CI
# sets it); AELORIA_JOBS=N limits the parallel jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

jobs=${AELORIA_JOBS:-$(nproc)}
preset=check
targets=()
if [ "${AELORIA_SANITIZE:-0}" = "1" ]; then
    # The sanitizer build is for the tests; the game, tools and benchmarks build in the plain one.
    preset=asan
    targets=(--target aeloria_tests)
fi
. scripts/werror.sh
werror=$(aeloria_werror_option)

cmake --preset "$preset" "$werror" >/dev/null
cmake --build --preset "$preset" -j "$jobs" "${targets[@]}"
if [ "$preset" = asan ]; then
    # Under the sanitizers a process's start and its leak check at exit cost more than most tests
    # take, so the tests run as one process per job, each a shard of them, instead of one per test.
    scripts/test-shards.sh build/asan/tests/aeloria_tests "$jobs"
else
    ctest --preset "$preset" -j "$jobs"
fi
