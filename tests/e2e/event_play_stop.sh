# The event editor's "&Play" test sound ends with the editor: Save (Alt+V)
# and Cancel (Esc) while it plays close the editor at once and the sound
# server falls silent.
source "$(dirname "$0")/lib.sh"
need_sound

TONE="$E2E_DIR/tone.wav"
sox -n -r 22050 -c 1 "$TONE" synth 12 sine 440 vol 0.3
TODAY=2025-01-16
start_program "@$TODAY 10:00:00"
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
read -r x y w h _ < <(tray_icons)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 100 1
EVENTS_TITLE="^Events for $(LC_ALL=C date -d "$TODAY" '+%A, %-d %B %Y')\$"
wait_until 5 visible_window "$EVENTS_TITLE" || fail "no events window"
EV=$(visible_window "$EVENTS_TITLE")
editor_open() { visible_window '^Event Properties$'; }

for answer in alt+v Escape; do
    eval "$(xdotool getwindowgeometry --shell "$EV")"
    xdotool mousemove $((X + WIDTH - 51)) $((Y + 50)) click 1 # "Add"
    wait_until 5 editor_open || fail "Add opened no editor"
    focus_window "$(editor_open)"
    xdotool key alt+e
    xdotool type --delay 5 "Test sound then $answer"
    xdotool key alt+o
    xdotool type --delay 5 "$TONE"
    xdotool key alt+p
    sleep 1.5
    start_recording "$E2E_DIR/playing.wav"
    sleep 1
    stop_recording
    louder_than "$(rms_of "$E2E_DIR/playing.wav")" 0.01 || fail "the test sound did not play"
    xdotool key --clearmodifiers "$answer"
    wait_until 2 sh -c '! xdotool search --onlyvisible --name "^Event Properties$"' ||
        fail "$answer did not close the editor at once"
    sleep 0.5
    start_recording "$E2E_DIR/after.wav"
    sleep 1.5
    stop_recording
    RA=$(rms_of "$E2E_DIR/after.wav")
    echo "$answer: RMS after the editor closed: $RA"
    louder_than "$RA" 0.001 && fail "the test sound played on after $answer closed the editor"
done
EVENTS="$DATA_FOLDER/Events.dat"
[[ $(grep -c "Test sound then alt+v" "$EVENTS") -eq 1 ]] || fail "Save did not write the event"
grep -q "Test sound then Escape" "$EVENTS" && fail "Cancel wrote the event"
program_alive || fail "program ended"
echo "PASS"
