# "&Snooze" with 5 minutes chosen by keyboard: the window closes, the choice
# is remembered in the settings, and the alarm rings again 5 minutes later.
source "$(dirname "$0")/lib.sh"

mkdir -p "$DATA_FOLDER"
alarm_record "$AT_0730" "Snooze me" >"$DATA_FOLDER/Alarms.dat"
TITLE='^Tavrin Calendar Alarm D1$'

start_program_jumpable '@2025-01-06 07:29:57'
wait_until 15 visible_window "$TITLE" || { cat "$E2E_DIR/program.log"; fail "the alarm did not ring"; }
WIN=$(visible_window "$TITLE")
focus_window "$WIN"
wait_for_keys "Tavrin Calendar Alarm D1"
# From Ok: Disable, Snooze, then the minutes; one up from 10 is 5.
xdotool key --clearmodifiers Tab Tab Tab Up
sleep 0.2
xdotool key --clearmodifiers alt+s
wait_until 5 sh -c "! xdotool search --onlyvisible --name '$TITLE'" || fail "Snooze did not close the window"
remembered() { grep -A3 '^\[Extras\]' "$SETTINGS_FILE" | grep -q '^SnoozeMinutes=5$'; }
wait_until 5 remembered || { cat "$SETTINGS_FILE"; fail "the snooze choice was not remembered"; }

# Nothing before the time, then the same window again.
set_clock '@2025-01-06 07:34:56'
sleep 2
(( $(window_count "$TITLE") == 0 )) || fail "the snoozed alarm rang early"
wait_until 8 visible_window "$TITLE" || fail "the snoozed alarm did not ring again"
program_alive || fail "program ended"
echo "PASS"
