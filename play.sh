#!/usr/bin/env bash
# Sets up, builds (Release) and starts Aeloria with the flags given.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target aeloria -j "$(nproc)"
exec build/app/aeloria "$@"
