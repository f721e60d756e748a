#!/usr/bin/env bash
# The whole program importing a generated calendar of ITEMS events (100000
# by default, 27.8 MB) on its own headless desktop, by keys as a user does:
# time from accepting the file dialog to the summary window, and the
# program's memory before, at the peak and after the summary is closed.
# Usage: bench/ical_import_program.sh [build-folder] [ITEMS]
BUILD=$(cd "${1:-build}" && pwd)
ITEMS=${2:-100000}
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../tools/testrig.sh"
rig_start --no-sound >/dev/null || exit 1
trap rig_stop EXIT
(
    set -- "$BUILD/bin/TavrinCal"
    source "$HERE/../tests/e2e/lib.sh"
    python3 "$HERE/make_ical.py" "$E2E_DIR/large.ics" "$ITEMS"
    memory() { awk -v k="$1:" '$1 == k { printf "%.1f MiB", $2 / 1024 }' "/proc/$PROGRAM_PID/status"; }
    start_program
    wait_until 10 three_icons_docked || fail "three icons not docked"
    read -r x y w h id < <(tray_icons)
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    wait_until 5 calendar_window || fail "no calendar window"
    echo "file: $(stat -c %s "$E2E_DIR/large.ics") bytes, $ITEMS items"
    echo "memory with the calendar window open: $(memory VmRSS)"
    main_menu i
    wait_until 10 visible_window '^Import from iCalendar$' || fail "no file dialog"
    focus_window "$(visible_window '^Import from iCalendar$')"
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 5 "$E2E_DIR/large.ics"
    started=$(date +%s.%N)
    xdotool key Return
    wait_until 120 visible_window '^Import from iCalendar: large.ics$' || fail "no summary window"
    ended=$(date +%s.%N)
    echo "accepting the file to the summary window: $(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.1f s", b - a }')"
    echo "peak memory: $(memory VmHWM)"
    focus_window "$(visible_window '^Import from iCalendar: large.ics$')"
    xdotool key Escape
    wait_until 10 gone '^Import from iCalendar: large.ics$' || fail "summary still open"
    echo "memory after the summary is closed: $(memory VmRSS)"
)
