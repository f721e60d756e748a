#!/usr/bin/env bash
# The calendar window and the alarm window as a screen reader finds them
# (AT-SPI on an accessibility bus of the test's own): the four calendars
# named by month, the day cells by full date, today and event days saying
# so, the month arrows and the two status bar controls named; the keyboard
# reaches the date panel with Tab and Enter there brings the calendars back
# to today; the alarm window is an alert with a named message box.
source "$(dirname "$0")/lib.sh"

PY=${TAVRIN_PYTHON3:-python3}
"$PY" -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi not installed: skipped"; exit 77; }
LAUNCHER=$(ls /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher 2>/dev/null | head -1)
[[ -n $LAUNCHER ]] || { echo "at-spi2-core not installed: skipped"; exit 77; }

# Thursday 17 December 2026; an event on the 24th; a daily alarm at 10:30 on
# Thursdays.
mkdir -p "$DATA_FOLDER"
"$PY" - "$DATA_FOLDER" <<'PY'
import datetime, struct, sys
days = (datetime.date(2026, 12, 24) - datetime.date(1899, 12, 30)).days
text = b"Carol concert"
open(sys.argv[1] + "/Events.dat", "wb").write(
    struct.pack("<dd", days, 0.75) + struct.pack("<H", len(text)) + text + struct.pack("<hH", 0, 0))
msg = b"Time for the walk"
open(sys.argv[1] + "/Alarms.dat", "wb").write(
    struct.pack("<hd7hH", -1, 10.5 / 24, 0, 0, 0, 0, -1, 0, 0, len(msg)) + msg + struct.pack("<H", 0))
PY

# A session bus of the test's own and the accessibility bus on it.
setsid dbus-daemon --session --address="unix:path=$E2E_DIR/bus" --nofork --nopidfile >"$E2E_DIR/dbus.log" 2>&1 &
E2E_PIDS+=($!)
wait_until 10 test -S "$E2E_DIR/bus" || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/bus"
setsid "$LAUNCHER" --launch-immediately --a11y=1 >"$E2E_DIR/atspi.log" 2>&1 &
E2E_PIDS+=($!)
wait_until 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress ||
    fail "no accessibility bus"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C LANG=C

start_program_jumpable "@2026-12-17 10:00:00"
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
read -r x y w h _ < <(tray_icons)

# What takes the focus, as a screen reader hears it.
HEARD="$E2E_DIR/focus.txt"
setsid "$PY" "$E2E_SOURCE/atspi_check.py" "$PROGRAM_PID" listen "$HEARD" >"$E2E_DIR/listen.log" 2>&1 &
E2E_PIDS+=($!)
wait_until 10 grep -qx listening "$HEARD" || { cat "$E2E_DIR/listen.log"; fail "no AT-SPI listener"; }
heard() { # pattern
    local line
    while IFS= read -r line; do [[ $line == $1 ]] && return 0; done <"$HEARD"
    return 1
}
wait_heard() { # role|name (a pattern)
    wait_until 10 heard "$1" || { cat "$HEARD"; fail "the focus did not go to '$1'"; }
    echo "heard: $1"
}
find_object() { # role name [state...]
    "$PY" "$E2E_SOURCE/atspi_check.py" "$PROGRAM_PID" find "$@" || fail "no $1 '$2' ${*:3}"
}

xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
wait_until 5 calendar_window || fail "left click showed no calendar window"
WIN=$(calendar_window)

find_object table "Calendar 1, December 2026"
find_object table "Calendar 2, January 2027"
find_object table "Calendar 3, February 2027"
find_object table "Calendar 4, March 2027"
find_object "table cell" "Thursday, 17 December 2026, today" selected
find_object "table cell" "Thursday, 24 December 2026, has events"
find_object "table column header" "Monday"
find_object "push button" "Previous month"
find_object "push button" "Next month"
find_object "push button" "Go to today, *"
find_object "push button" "Lock calendar scrolling" checked

# The arrow keys: the day they reach is spoken.
focus_window "$WIN"
xdotool key Right
wait_heard "table cell|Friday, 18 December 2026"
# Two months on, then Tab past the four calendars to the date panel, Enter.
xdotool key Next Next
find_object table "Calendar 1, February 2027"
xdotool key Tab Tab Tab Tab
wait_heard "push button|Go to today, *"
find_object "push button" "Go to today, *" focused
xdotool key Return
find_object table "Calendar 1, December 2026"
find_object table "Calendar 4, March 2027"
find_object "table cell" "Thursday, 17 December 2026, today" selected
# The lock picture is next; Space unlocks.
xdotool key Tab
find_object "push button" "Lock calendar scrolling" focused checked
xdotool key space
find_object "push button" "Lock calendar scrolling" focused -checked

# The alarm at 10:30: an alert.
set_clock "@2026-12-17 10:29:58"
find_object alert "Tavrin Calendar Alarm D1"
find_object text "Alarm message"
program_alive || fail "program ended"
echo "PASS"
