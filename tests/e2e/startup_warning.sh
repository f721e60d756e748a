# A start-up warning waits for the user without holding anything up: with a
# pipe in the place of Events.dat (which once hung start-up for good) the
# warning is shown, and while it stays open the three icons dock and an
# alarm due in the next minute opens its window and sounds. The pipe is left
# as it was.
source "$(dirname "$0")/lib.sh"
need_sound

SOUND="$(cd "$(dirname "$PROGRAM")" && pwd)/sounds/chime.wav"
mkdir -p "$DATA_FOLDER"
alarm_record "$AT_0730" "Due while the warning is open" "$SOUND" >"$DATA_FOLDER/Alarms.dat"
mkfifo "$DATA_FOLDER/Events.dat"

start_program '@2025-01-06 07:29:50'
warning() { messages | head -n 1 | grep .; }
wait_until 15 warning || { cat "$E2E_DIR/program.log"; fail "no start-up warning shown"; }
wait_until 10 three_icons_docked || fail "icons not docked while the warning is open ($(tray_icon_count))"
start_recording "$E2E_DIR/alarm.wav"
wait_until 25 visible_window '^Tavrin Calendar Alarm D1$' || { stop_recording; fail "the alarm did not fire while the warning is open"; }
sleep "$(soxi -D "$SOUND" | awk '{ printf "%.1f", $1 + 1 }')"
stop_recording
[[ -n $(warning) ]] || fail "the warning went away by itself"
R=$(rms_of "$E2E_DIR/alarm.wav")
echo "alarm sound while the warning is open: RMS $R"
louder_than "$R" 0.01 || fail "the alarm was not heard (RMS $R)"
[[ -p "$DATA_FOLDER/Events.dat" ]] || fail "the pipe in the place of Events.dat was replaced"
program_alive || fail "program ended"
echo "PASS"
