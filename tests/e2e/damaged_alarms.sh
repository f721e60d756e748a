# A damaged Alarms.dat is not cut short by the next save: three alarms whose
# first message length reads FF FF. At start a warning says so; "Daily
# Alarms..." from the tray menu, then "Close" by key with nothing changed,
# brings up a message and leaves Alarms.dat byte for byte as it was, and a
# copy of it lies beside it. "Leave File Alone" closes the warning and still
# nothing is written.
source "$(dirname "$0")/lib.sh"

mkdir -p "$DATA_FOLDER"
ALARMS="$DATA_FOLDER/Alarms.dat"
{
    alarm_record "$AT_0730" "First alarm"
    alarm_record "$AT_0730" "Second alarm"
    alarm_record "$AT_0730" "Third alarm"
} >"$ALARMS"
# The first message length, at byte 24, becomes FF FF.
printf '\xff\xff' | dd of="$ALARMS" bs=1 seek=24 conv=notrunc 2>/dev/null
cp "$ALARMS" "$E2E_DIR/alarms.before"
COPY="$ALARMS.damaged-20250106"

start_program '@2025-01-06 10:00:00'
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "icons not docked"; }
damaged_file_warned "$E2E_DIR/alarms.before"
WARNING=$(messages)

# Tray menu > "Daily Alarms..." (three items up from the end), then "Close" (Escape).
read -r x y w h id < <(tray_icons)
BEFORE=$(xdotool search --onlyvisible --class TavrinCal | wc -l)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
more_windows() { (( $(xdotool search --onlyvisible --class TavrinCal | wc -l) > BEFORE )); }
wait_until 5 more_windows || fail "right click opened no menu"
sleep 0.3
xdotool key --delay 100 Up Up Up Return
wait_until 5 visible_window '^Daily Alarm Setup$' || fail "no alarm list"
LIST=$(visible_window '^Daily Alarm Setup$')
focus_window "$LIST"
xdotool key --clearmodifiers Escape
wait_until 5 messages_are 2 || fail "no message when the alarms were not saved"
cmp "$ALARMS" "$E2E_DIR/alarms.before" || fail "Alarms.dat changed ($(stat -c %s "$ALARMS") bytes)"
echo "Close with a damaged Alarms.dat: message shown, file unchanged"

REFUSAL=$(messages | grep -vx "$WARNING" | head -1)
focus_window "$REFUSAL"
xdotool key --clearmodifiers Return
wait_until 5 messages_are 1 || fail "the message did not close"
wait_until 5 sh -c '! xdotool search --onlyvisible --name "^Daily Alarm Setup$"' || fail "the alarm list did not close"
cmp "$ALARMS" "$E2E_DIR/alarms.before" || fail "Alarms.dat changed ($(stat -c %s "$ALARMS") bytes)"
focus_window "$WARNING"
xdotool key --clearmodifiers alt+l
wait_until 5 messages_are 0 || fail "\"Leave File Alone\" did not close the warning"
cmp "$ALARMS" "$E2E_DIR/alarms.before" || fail "Alarms.dat changed after \"Leave File Alone\""
cmp "$COPY" "$E2E_DIR/alarms.before" || fail "the copy changed"
[[ $(ls -A "$DATA_FOLDER" | wc -l) -eq 3 ]] || fail "files beside the data: $(ls -A "$DATA_FOLDER")"
program_alive || fail "program ended"
echo "PASS"
