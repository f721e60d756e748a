#!/usr/bin/env bash
# Installs what is missing, builds, starts the headless test desktop and runs
# the whole test suite; exits with ctest's status.
set -uo pipefail
cd "$(dirname "$0")/.."

BUILD=${BUILD_DIR:-build}
mkdir -p "$BUILD"
bash tools/install-deps.sh || exit 1
# The test rig's packages install while the program builds.
bash tools/install-deps.sh --test-only >"$BUILD/test-packages.log" 2>&1 &
packages_pid=$!
# Paths relative to the checkout, so that a fresh clone reuses the compiler
# cache of an earlier one.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# Ninja for a new build folder; one made earlier keeps its generator.
generator=()
[[ -f "$BUILD/CMakeCache.txt" ]] || generator=(-G Ninja)
# No test runs the benchmarks: TAVRIN_BUILD_BENCH=ON builds them too. Less
# optimisation and line tables only: a third less compile time, and still
# backtraces with lines.
configure() {
    cmake -S . -B "$BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_BUILD_FUZZERS=ON \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
        -DTAVRIN_BUILD_BENCH="${TAVRIN_BUILD_BENCH:-OFF}" >/dev/null
}
configure || exit 1
# The desktop tests are the long part of the suite and mostly wait on their
# desktops: they start as soon as what they run is built, and the other tests
# build beside them at low priority.
cmake --build "$BUILD" -j"$(nproc)" --target desktop_tests || exit 1
wait "$packages_pid" || { cat "$BUILD/test-packages.log"; exit 1; }
# Again, now that the fuzzers' compiler is there.
configure || exit 1

source tools/testrig.sh
trap rig_stop EXIT
rig_start || exit 1

jobs=${CTEST_PARALLEL_LEVEL:-$(($(nproc) + 1))}
# Whole-program tests start a desktop each, two at a time
# (tests/CMakeLists.txt); the rig's own is shared by the tests that hold its
# lock. The install tests share the install manifest, so they run together.
desktop=(-L "display|install")
ctest --test-dir "$BUILD" --output-on-failure -j"$jobs" "${desktop[@]}" "$@" &
desktop_pid=$!

others_log="$BUILD/other-tests.log"
if nice -n 15 cmake --build "$BUILD" -j"$(nproc)" >"$BUILD/build.log" 2>&1; then
    # Offscreen tests, the fuzzers' short runs and the layer probes; the
    # desktop tests beside them go first.
    nice -n 10 ctest --test-dir "$BUILD" --output-on-failure -j"$jobs" -LE "display|install" "$@" >"$others_log" 2>&1
    others=$?
else
    cat "$BUILD/build.log"
    echo "Build failed" >"$others_log"
    others=1
fi
wait "$desktop_pid"
desktop_status=$?
echo
echo "== Offscreen tests, fuzzers and layer probes =="
cat "$others_log"
(( others == 0 && desktop_status == 0 )) || exit 1
exit 0
