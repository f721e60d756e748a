# A daily alarm due in the minute after a faked start opens its window
# "Tavrin Calendar Alarm D1" and plays its wave file, the program's own
# chime: the sound server's recorded output is loud while it fires and
# silent before.
source "$(dirname "$0")/lib.sh"
need_sound

SOUND="$(cd "$(dirname "$PROGRAM")" && pwd)/sounds/chime.wav"
[[ -f $SOUND ]] || fail "no $SOUND beside the program"
mkdir -p "$DATA_FOLDER"
# Enabled, 07:30 (0.3125 = 00..d43f), Monday only, a message, the chime.
MESSAGE="Time for the e2e alarm"
alarm_record "$AT_0730" "$MESSAGE" "$SOUND" >"$DATA_FOLDER/Alarms.dat"
[[ $(stat -c %s "$DATA_FOLDER/Alarms.dat") -eq $((28 + ${#MESSAGE} + ${#SOUND})) ]] || fail "test file wrong"

# 2025-01-06 is a Monday; the alarm's minute begins 8 s after the start.
start_program '@2025-01-06 07:29:52'
T0=$SECONDS
sleep 1
start_recording "$E2E_DIR/before.wav"
# Stop the control recording a little before the minute.
while (( SECONDS - T0 < 6 )); do sleep 0.1; done
stop_recording
alarm_window() { visible_window '^Tavrin Calendar Alarm D1$'; }
start_recording "$E2E_DIR/alarm.wav"
wait_until 20 alarm_window || { stop_recording; cat "$E2E_DIR/program.log"; fail "no window 'Tavrin Calendar Alarm D1'"; }
echo "alarm window shown $((SECONDS - T0)) s after start"
sleep "$(soxi -D "$SOUND" | awk '{ printf "%.1f", $1 + 1 }')"
stop_recording
program_alive || fail "program ended"

RB=$(rms_of "$E2E_DIR/before.wav"); RA=$(rms_of "$E2E_DIR/alarm.wav")
echo "RMS before the alarm: $RB; while it fires: $RA"
louder_than "$RA" 0.01 || fail "the alarm's sound did not reach the sound server (RMS $RA)"
louder_than "$RB" 0.001 && fail "sound before the alarm was due (RMS $RB)"
echo "PASS"
