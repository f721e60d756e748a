#!/usr/bin/env bash
# Installs what is missing, builds, starts the headless test desktop and runs
# the whole test suite; exits with ctest's status.
set -uo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --test || exit 1

BUILD=${BUILD_DIR:-build}
# Paths relative to the checkout, so that a fresh clone reuses the compiler
# cache of an earlier one.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_BUILD_FUZZERS=ON >/dev/null || exit 1
cmake --build "$BUILD" -j"$(nproc)" || exit 1

source tools/testrig.sh
trap rig_stop EXIT
rig_start || exit 1

ctest --test-dir "$BUILD" --output-on-failure "$@"
status=$?
exit $status
