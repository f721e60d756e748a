# With "&Voice Chime" chosen (Chime=4 in the settings file), the program
# speaks the time at 15:00: the clock is set to 14:59:54 while the sound
# server's output is recorded, and the recording stays silent for those six
# seconds, then carries the clips' sound. The recording runs until the sound
# is over, however late a busy machine plays it.
source "$(dirname "$0")/lib.sh"
need_sound

mkdir -p "$(dirname "$SETTINGS_FILE")"
printf '[Config]\nChime=4\n' >"$SETTINGS_FILE"

start_program_jumpable '@2025-01-06 14:30:00'
wait_until 20 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }

RAW="$E2E_DIR/hour.raw"
start_recording_raw "$RAW"
# Only once the recording runs does the clock move: whatever the program
# plays after the move is in it.
wait_until 10 test -s "$RAW" || fail "the recording did not start"
set_clock '@2025-01-06 14:59:54'
wait_until 60 sound_over "$RAW" || { stop_recording; fail "no sound that ended within a minute of 14:59:54"; }
stop_recording
raw_to_wav "$RAW" "$E2E_DIR/hour.wav"
program_alive || { cat "$E2E_DIR/program.log"; fail "program ended"; }
grep -qx 'Chime=4' "$SETTINGS_FILE" || fail "settings file changed"

# The recording began before the clock moved, so 15:00 is at least six
# seconds in; a sound spoken at the move would begin at once.
ONSET=$(audible_onset "$E2E_DIR/hour.wav")
echo "sound begins ${ONSET} s into the recording"
louder_than "$ONSET" 4.5 || fail "sound before the hour (at ${ONSET} s, 15:00 is at 6 s or later)"
# The spoken time (header, "three", "o'clock", "PM": 2.4 s) is longer than the
# single chime (1.6 s) and shorter than the other chimes (6 s and more).
LEN=$(audible_length "$E2E_DIR/hour.wav")
echo "audible for $LEN s"
louder_than "$LEN" 2.1 && ! louder_than "$LEN" 3.5 || fail "sound of $LEN s is not the spoken time"
echo "PASS"
