# While an alarm's sound plays, the clock keeps running: the status bar time
# of the open calendar window changes. A second alarm whose minute passes
# during the sound (here the clock jumps over it) rings once the first sound
# has ended.
source "$(dirname "$0")/lib.sh"
need_sound

TONE="$E2E_DIR/tone.wav"
sox -n -r 22050 -c 1 "$TONE" synth 12 sine 440 vol 0.3
mkdir -p "$DATA_FOLDER"
{ alarm_record "$AT_0730" "Long sound" "$TONE"; alarm_record "$(time_bytes 07:31)" "Second"; } >"$DATA_FOLDER/Alarms.dat"
FIRST='^Tavrin Calendar Alarm D1$'
SECOND='^Tavrin Calendar Alarm D2$'

start_program_jumpable '@2025-01-06 07:29:55'
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
read -r x y w h _ < <(tray_icons)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
wait_until 5 calendar_window || fail "no calendar window"
CAL=$(calendar_window)
wait_until 10 visible_window "$FIRST" || { cat "$E2E_DIR/program.log"; fail "the first alarm did not ring"; }
T0=$(date +%s%N)
since_first() { echo $((($(date +%s%N) - T0) / 1000000)); } # ms
sleep 1
start_recording "$E2E_DIR/sound.wav"
import -window "$CAL" "$E2E_DIR/a.png"
sleep 1.6
import -window "$CAL" "$E2E_DIR/b.png"
stop_recording
CHANGED=$(compare -metric AE "$E2E_DIR/a.png" "$E2E_DIR/b.png" null: 2>&1)
echo "calendar window pixels changed while the sound played: $CHANGED"
(( ${CHANGED%.*} > 0 )) || fail "the status bar clock stood still while the sound played"
louder_than "$(rms_of "$E2E_DIR/sound.wav")" 0.01 || fail "the first alarm's sound was not playing"

# Over 07:31 while the sound still plays.
set_clock '@2025-01-06 07:32:10'
sleep 1
(( $(since_first) < 11000 )) || fail "the test took too long to see the sound still playing"
(( $(window_count "$SECOND") == 0 )) || fail "the second alarm rang while the first one's sound played"
wait_until 15 visible_window "$SECOND" || fail "the second alarm, due during the first one's sound, never rang"
echo "second alarm shown $(since_first) ms after the first"
(( $(since_first) >= 11500 )) || fail "the second alarm did not wait for the first one's sound"
program_alive || fail "program ended"
echo "PASS"
