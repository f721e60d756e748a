#!/usr/bin/env bash
# Installs what is missing, builds a Release and starts TavrinCal. Without a
# graphical session it brings up a virtual display with a tray host first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    source tools/testrig.sh
    trap rig_stop EXIT
    rig_start --no-sound
    echo "No graphical session found: TavrinCal runs on the virtual display $DISPLAY with the tint2 tray."
    echo "Its settings and data are kept in $RIG_DIR for this run only. Press Ctrl+C to stop."
    build-release/bin/TavrinCal &
    pid=$!
    trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rig_stop' EXIT INT TERM
    wait $pid
else
    exec build-release/bin/TavrinCal
fi
