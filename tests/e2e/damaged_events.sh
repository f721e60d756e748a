# A damaged Events.dat is not cut short by the next save, and the user can
# start a fresh file with what was read: 50 events, the 26th with its
# description length damaged. At start a warning says 25 events were read.
# Adding an event through the events window (double click, Add, type, Save)
# is refused with a message and Events.dat keeps every byte; a copy lies
# beside it. Then "Keep What Was Read" in the warning writes the 25 events,
# and the next event added is saved after them.
source "$(dirname "$0")/lib.sh"

mkdir -p "$DATA_FOLDER"
EVENTS="$DATA_FOLDER/Events.dat"
python3 - "$EVENTS" <<'PY'
import struct, sys
records = []
for i in range(1, 51):
    text = b"Event %02d" % i
    records.append(struct.pack("<dd", 45658 + i, 0.5) + struct.pack("<H", len(text)) + text
                   + struct.pack("<hH", 0, 0))
damaged = bytearray(records[25])
damaged[16:18] = b"\xff\xff"
records[25] = bytes(damaged)
open(sys.argv[1], "wb").write(b"".join(records))
PY
cp "$EVENTS" "$E2E_DIR/events.before"
RECORD=30 # bytes of each event record above
COPY="$EVENTS.damaged-20250116"

TODAY=2025-01-16
start_program "@$TODAY 10:00:00"
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "icons not docked"; }
damaged_file_warned "$E2E_DIR/events.before"
WARNING=$(messages)

# Double click: today's events; "Add" (no access key) at the window's top right.
read -r x y w h id < <(tray_icons)
EVENTS_TITLE="^Events for $(LC_ALL=C date -d "$TODAY" '+%A, %-d %B %Y')\$"
add_event() { # text
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 100 1
    wait_until 5 visible_window "$EVENTS_TITLE" || fail "no window '$EVENTS_TITLE'"
    EV=$(visible_window "$EVENTS_TITLE")
    eval "$(xdotool getwindowgeometry --shell "$EV")"
    xdotool mousemove $((X + WIDTH - 51)) $((Y + 50)) click 1
    wait_until 5 visible_window '^Event Properties$' || fail "Add opened no editor"
    ED=$(visible_window '^Event Properties$')
    focus_window "$ED"
    xdotool key alt+e
    xdotool type --delay 10 "$1"
    xdotool key alt+v
}
close_events_window() {
    focus_window "$EV"
    xdotool key Escape
    wait_until 5 sh -c "! xdotool search --onlyvisible --name '$EVENTS_TITLE'" || fail "events window still open"
}

add_event "Refused"
wait_until 5 messages_are 2 || fail "no message when the events were not saved"
cmp "$EVENTS" "$E2E_DIR/events.before" || fail "Events.dat changed ($(stat -c %s "$EVENTS") bytes)"
echo "event added to a damaged Events.dat: message shown, file unchanged"
REFUSAL=$(messages | grep -vx "$WARNING" | head -1)
focus_window "$REFUSAL"
xdotool key --clearmodifiers Return
wait_until 5 messages_are 1 || fail "the message did not close"
# The editor keeps the text after a refused save: Cancel drops it.
focus_window "$ED"
xdotool key Escape
wait_until 5 sh -c '! xdotool search --onlyvisible --name "^Event Properties$"' || fail "Cancel did not close the editor"
close_events_window

# "Keep What Was Read": a fresh file of the 25 events before the damage.
focus_window "$WARNING"
xdotool key --clearmodifiers alt+k
wait_until 5 size_is "$EVENTS" $((25 * RECORD)) ||
    fail "after \"Keep What Was Read\" Events.dat has $(stat -c %s "$EVENTS") bytes, not $((25 * RECORD))"
cmp "$EVENTS" <(head -c $((25 * RECORD)) "$E2E_DIR/events.before") || fail "the fresh file is not the 25 events read"
wait_until 5 messages_are 0 || fail "the warning stayed after the fresh start"

TEXT="Saved again"
add_event "$TEXT"
wait_until 5 size_is "$EVENTS" $((25 * RECORD + 22 + ${#TEXT})) ||
    fail "the event added after the fresh start was not saved ($(stat -c %s "$EVENTS") bytes)"
close_events_window
cmp "$COPY" "$E2E_DIR/events.before" || fail "the copy changed"
[[ $(ls -A "$DATA_FOLDER" | wc -l) -eq 3 ]] || fail "files beside the data: $(ls -A "$DATA_FOLDER")"
program_alive || fail "program ended"
echo "PASS"
