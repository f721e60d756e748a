# With "&Voice Chime" chosen (Chime=4 in the settings file), a faked start at
# 14:59:50 speaks the time at 15:00: the recorded sound server output is
# silent before the hour and carries the clips' sound in its first seconds.
source "$(dirname "$0")/lib.sh"
need_sound

mkdir -p "$(dirname "$SETTINGS_FILE")"
printf '[Config]\nChime=4\n' >"$SETTINGS_FILE"

start_program '@2025-01-06 14:59:50'
T0=$SECONDS
sleep 1
start_recording "$E2E_DIR/before.wav"   # about 14:59:51 to 14:59:58
while (( SECONDS - T0 < 8 )); do sleep 0.1; done
stop_recording
while (( SECONDS - T0 < 9 )); do sleep 0.1; done
start_recording "$E2E_DIR/hour.wav"     # about 14:59:59 to 15:00:05
while (( SECONDS - T0 < 15 )); do sleep 0.1; done
stop_recording
program_alive || { cat "$E2E_DIR/program.log"; fail "program ended"; }
grep -qx 'Chime=4' "$SETTINGS_FILE" || fail "settings file changed"

RB=$(rms_of "$E2E_DIR/before.wav"); RH=$(rms_of "$E2E_DIR/hour.wav")
echo "RMS before 15:00: $RB; 15:00:00-15:00:05: $RH"
louder_than "$RH" 0.01 || fail "no spoken time at 15:00 (RMS $RH)"
louder_than "$RB" 0.001 && fail "sound before the hour (RMS $RB)"
# The spoken time (header, "three", "o'clock", "PM": 2.4 s) is longer than the
# single chime (1.6 s) and shorter than the other chimes (6 s and more).
LEN=$(audible_length "$E2E_DIR/hour.wav")
echo "audible for $LEN s"
louder_than "$LEN" 2.1 && ! louder_than "$LEN" 3.5 || fail "sound of $LEN s is not the spoken time"
echo "PASS"
