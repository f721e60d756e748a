# Import of files that cannot be read as a calendar, chosen with real keys in
# the program's file dialog: a named pipe and /dev/zero each bring up the
# "could not be read" message at once and change nothing, and while that
# message is open the clock goes on (an alarm due meanwhile opens its window).
# A large file shows a progress window whose "Cancel" stops the reading: no
# summary comes, nothing changes, and the next import runs at once.
source "$(dirname "$0")/lib.sh"

ICS_DIR="$E2E_SOURCE/../events/ical"
EVENTS="$DATA_FOLDER/Events.dat"
mkdir -p "$DATA_FOLDER"
# Two Monday alarms, at 07:30 and 07:31.
{ alarm_record "$AT_0730" "Pipe"; alarm_record "$(time_bytes 07:31)" "Device"; } >"$DATA_FOLDER/Alarms.dat"
mkfifo "$E2E_DIR/pipe.ics"
# 230,000 items, just under the 64 MiB the import reads.
python3 "$E2E_SOURCE/../../bench/make_ical.py" "$E2E_DIR/large.ics" 230000 || fail "no large file"

start_program_jumpable '@2025-01-06 07:20:00'
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
read -r x y w h id < <(tray_icons)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
wait_until 5 calendar_window || fail "no calendar window"
wait_until 5 test -e "$EVENTS" || fail "no Events.dat"
events_before=$(md5sum <"$EVENTS")
alarms_before=$(md5sum <"$DATA_FOLDER/Alarms.dat")
MESSAGE='^Import from iCalendar$'

# The message comes up while the clock runs on: the alarm due a few seconds
# after the jump opens its window over it. Both are answered with Enter.
unreadable_file() { # path alarm-title clock
    local title=${2#^}
    title=${title%$}
    import_file "$1"
    wait_until 10 visible_window "$MESSAGE" || { cat "$E2E_DIR/program.log"; fail "no message for $1"; }
    program_alive || fail "the program ended on $1"
    set_clock "$3"
    wait_until 20 visible_window "$2" || fail "the clock stood still after choosing $1"
    [[ -n $(visible_window "$MESSAGE") ]] || fail "the message for $1 went away by itself"
    focus_window "$(visible_window "$2")"
    wait_for_keys "$title"
    xdotool key Return
    wait_until 5 gone "$2" || fail "alarm window '$2' still open"
    focus_window "$(visible_window "$MESSAGE")"
    xdotool key Return
    wait_until 5 gone "$MESSAGE" || fail "the message for $1 is still open"
    [[ "$(md5sum <"$EVENTS")" == "$events_before" ]] || fail "$1 changed Events.dat"
}

unreadable_file "$E2E_DIR/pipe.ics" '^Tavrin Calendar Alarm D1$' '@2025-01-06 07:29:57'
[[ -p "$E2E_DIR/pipe.ics" ]] || fail "the pipe was replaced"
unreadable_file /dev/zero '^Tavrin Calendar Alarm D2$' '@2025-01-06 07:30:57'
[[ "$(md5sum <"$DATA_FOLDER/Alarms.dat")" == "$alarms_before" ]] || fail "Alarms.dat changed"

# The large file: its progress window's "Cancel" (which has the focus) by key.
import_file "$E2E_DIR/large.ics"
wait_until 15 visible_window "$MESSAGE" || fail "no progress window for the large file"
focus_window "$(visible_window "$MESSAGE")"
xdotool key space
wait_until 10 gone "$MESSAGE" || fail "the progress window stayed after Cancel"
# The next import can only start once the cancelled one has ended.
cp "$ICS_DIR/holidays.ics" "$E2E_DIR/holidays.ics"
import_file "$E2E_DIR/holidays.ics"
wait_until 15 visible_window '^Import from iCalendar: holidays.ics$' || { tail -20 "$E2E_DIR/program.log"; fail "no summary for the next import"; }
gone '^Import from iCalendar: large.ics$' || fail "the cancelled import showed its summary"
focus_window "$(visible_window '^Import from iCalendar: holidays.ics$')"
xdotool key Escape
wait_until 5 gone '^Import from iCalendar: holidays.ics$' || fail "summary still open"
[[ "$(md5sum <"$EVENTS")" == "$events_before" ]] || fail "a cancelled import changed Events.dat"
program_alive || fail "program ended"
echo "PASS"
