#!/usr/bin/env bash
# Runs the score store's tests against PostgreSQL: a throwaway cluster made by Debian's
# pg_virtualenv (the postgresql package; no system service, nothing left behind), the same tests
# that run on SQLite in every test run. Takes the tests' binary of the Check build (build it first
# with ./test.sh), or the one given as the first argument. A few seconds, most of them the cluster's
# start.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=${1:-build/check/tests/aeloria_tests}
if [ ! -x "$tests" ]; then
    echo "server-pg-test: $tests is not built; run ./test.sh first" >&2
    exit 1
fi
if ! command -v pg_virtualenv >/dev/null; then
    echo "server-pg-test: pg_virtualenv is missing; scripts/setup.sh installs postgresql" >&2
    exit 1
fi
# pg_virtualenv sets PGHOST, PGPORT, PGUSER, PGPASSWORD and PGDATABASE; the bare URL takes them.
output=$(pg_virtualenv -- env AELORIA_PG_URL=postgresql:// "$tests" \
    --gtest_filter='BackEnds/ScoreStoreTest.*/postgresql' 2>&1) || {
    echo "$output"
    exit 1
}
echo "$output" | grep -E '^\[  (PASSED|FAILED|SKIPPED) ' || true
# A skipped test here means the database was not reached: that is a failure of this step.
if echo "$output" | grep -q '^\[  SKIPPED '; then
    echo "server-pg-test: the tests did not reach the PostgreSQL cluster" >&2
    exit 1
fi
