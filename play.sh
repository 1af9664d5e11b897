#!/usr/bin/env bash
# Sets up, builds (Release, in build/release) and starts Aeloria with the flags given.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
. scripts/werror.sh
werror=$(aeloria_werror_option)
cmake --preset release "$werror" >/dev/null
cmake --build --preset release --target aeloria -j "${AELORIA_JOBS:-$(nproc)}"
exec build/release/app/aeloria "$@"
