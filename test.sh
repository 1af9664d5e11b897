#!/usr/bin/env bash
# Sets up, builds and runs every test; exits non-zero on any failure.
# AELORIA_SANITIZE=1 builds the tests with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

jobs=$(nproc)
build_dir=build
options=(-DCMAKE_BUILD_TYPE=Check)
targets=()
if [ "${AELORIA_SANITIZE:-0}" = "1" ]; then
    # The sanitizer build is for the tests; the game, tools and benchmarks build in the plain one.
    build_dir=build-asan
    # Line tables are enough for the sanitizers' stack traces and much cheaper than full debug info;
    # the layer libraries build as unity batches (the plain build above still compiles every file
    # on its own, so a missing include cannot hide).
    options=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" -DAELORIA_SANITIZE=ON -DAELORIA_BUILD_BENCH=OFF
             -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8)
    targets=(--target aeloria_tests)
fi

cmake -S . -B "$build_dir" "${options[@]}" >/dev/null
cmake --build "$build_dir" -j "$jobs" "${targets[@]}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
