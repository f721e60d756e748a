# Import and export through the calendar window's "&Main" menu with real keys:
# a holiday calendar with the one-off events ticked lands in Events.dat; the
# same file again adds nothing; a file that is not iCalendar changes nothing;
# the export is read back by python3-icalendar.
source "$(dirname "$0")/lib.sh"

ICS_DIR="$E2E_SOURCE/../events/ical"
EVENTS="$DATA_FOLDER/Events.dat"
start_program "@2025-01-16 10:00:00"
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
read -r x y w h id < <(tray_icons)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
wait_until 5 calendar_window || fail "no calendar window"

# Descriptions in Events.dat, one a line, in slot order.
descriptions() {
    python3 - "$EVENTS" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
pos = 0
while pos + 22 <= len(data):
    n = struct.unpack_from("<H", data, pos + 16)[0]
    print(data[pos + 18:pos + 18 + n].decode())
    pos += 18 + n + 2
    pos += 2 + struct.unpack_from("<H", data, pos)[0]
PY
}


# 1. The holiday calendar: three yearly and two one-off events; tick the box.
cp "$ICS_DIR/holidays.ics" "$E2E_DIR/holidays.ics"
import_file "$E2E_DIR/holidays.ics"
SUMMARY='^Import from iCalendar: holidays.ics$'
wait_until 10 visible_window "$SUMMARY" || fail "no summary window"
[[ ! -s "$EVENTS" ]] || fail "Events.dat written before the user chose"
focus_window "$(visible_window "$SUMMARY")"
sleep 0.2
xdotool key space   # the one-off box has the focus
xdotool key Return  # "&Import"
wait_until 10 gone "$SUMMARY" || fail "summary window still open"
wait_until 5 test -s "$EVENTS" || fail "nothing written"
want=$'New Year\'s Day\nChristmas Day\nDay of German Unity (Tag der Deutschen Einheit), national holiday of Germany\nGood Friday\nEaster Monday'
[[ "$(descriptions)" == "$want" ]] || fail "Events.dat holds: $(descriptions)"
wait_until 5 visible_window '^Import from iCalendar$' || fail "no outcome message"
focus_window "$(visible_window '^Import from iCalendar$')"
xdotool key Return
wait_until 5 gone '^Import from iCalendar$' || fail "outcome message still open"

# 2. The same file again: nothing added, the file untouched.
before=$(md5sum <"$EVENTS")
import_file "$E2E_DIR/holidays.ics"
wait_until 10 visible_window "$SUMMARY" || fail "no summary window the second time"
focus_window "$(visible_window "$SUMMARY")"
sleep 0.2
xdotool key space Return
wait_until 5 visible_window '^Import from iCalendar$' || fail "no outcome message the second time"
xdotool key Return
[[ "$(md5sum <"$EVENTS")" == "$before" ]] || fail "a second import changed Events.dat"

# 3. Not iCalendar: a message, nothing changed.
printf 'just some notes\n' >"$E2E_DIR/notes.ics"
import_file "$E2E_DIR/notes.ics"
wait_until 10 visible_window '^Import from iCalendar$' || fail "no message for a file that is not iCalendar"
focus_window "$(visible_window '^Import from iCalendar$')"
xdotool key Return
wait_until 5 gone '^Import from iCalendar$' || fail "message still open"
[[ "$(md5sum <"$EVENTS")" == "$before" ]] || fail "a file that is not iCalendar changed Events.dat"

# 4. Export: the events come back out, readable by a second reader.
main_menu e
answer_file_dialog "Export to iCalendar" "$E2E_DIR/out"
wait_until 10 test -s "$E2E_DIR/out.ics" || fail "no exported file (the .ics suffix is added)"
"${TAVRIN_PYTHON3:-python3}" "$E2E_SOURCE/../events/ical_dump.py" "$E2E_DIR/out.ics" >"$E2E_DIR/dump.txt" ||
    fail "the exported file does not read back"
cat "$E2E_DIR/dump.txt"
[[ $(wc -l <"$E2E_DIR/dump.txt") -eq 5 ]] || fail "exported $(wc -l <"$E2E_DIR/dump.txt") events, not 5"
grep -qx '2025-04-18 00:00|2025-04-18 00:01|FREQ=YEARLY||Good Friday|||repeats' "$E2E_DIR/dump.txt" || fail "Good Friday not exported"
program_alive || fail "program ended"
echo "PASS"
