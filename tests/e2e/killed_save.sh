# SIGKILL as soon as the program's save of Events.dat (a large file) shows in
# the data folder leaves a whole file: the old one or the new one, never a mix.
# Whether the kill lands inside the write depends on timing (the script says
# which case it met); tests/alarms kills a save inside the write every time.
source "$(dirname "$0")/lib.sh"

mkdir -p "$DATA_FOLDER"
EVENTS="$DATA_FOLDER/Events.dat"
# One event on 16 January (45673), 200-letter description, no alarm: 222 bytes;
# 2^14 copies (the events window allows 32767) make a 3.6 MB file.
DESC=$(printf 'x%.0s' $(seq 200))
{
    printf '\x00\x00\x00\x00\x20\x4d\xe6\x40'   # 45673.0
    printf '\x00\x00\x00\x00\x00\x00\x00\x00'   # 00:00
    le16 200; printf '%s' "$DESC"; le16 0; le16 0
} >"$E2E_DIR/one.dat"
[[ $(od -An -t f8 -N8 "$E2E_DIR/one.dat" | tr -d ' ') == 45673 ]] || fail "test record wrong"
cp "$E2E_DIR/one.dat" "$EVENTS"
for _ in $(seq 14); do cat "$EVENTS" "$EVENTS" >"$E2E_DIR/t.dat" && mv "$E2E_DIR/t.dat" "$EVENTS"; done
OLD_SIZE=$(stat -c %s "$EVENTS")
OLD_SUM=$(sha256sum <"$EVENTS")
TEXT="Killed save"
NEW_SIZE=$((OLD_SIZE + 22 + ${#TEXT}))

start_program "@2025-01-16 10:00:00"
wait_until 20 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
read -r x y w h id < <(tray_icons)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 100 1
wait_until 10 visible_window '^Events for ' || fail "no events window"
EV=$(visible_window '^Events for ')
eval "$(xdotool getwindowgeometry --shell "$EV")"
xdotool mousemove $((X + WIDTH - 51)) $((Y + 50)) click 1
wait_until 5 visible_window '^Event Properties$' || { fail "Add opened no editor"; }
focus_window "$(visible_window '^Event Properties$')"
xdotool key alt+e
xdotool type --delay 10 "$TEXT"
# Save, and kill the program as soon as the save shows in the folder: a new
# file beside the two (the one being written) or Events.dat replaced.
touch "$E2E_DIR/stamp"
sleep 1.1 # file times have a resolution of a second or finer
xdotool key alt+v
writing() {
    find "$DATA_FOLDER" -mindepth 1 ! -name Alarms.dat ! -name Events.dat | grep -q . ||
        [[ -n $(find "$DATA_FOLDER" -name Events.dat -newer "$E2E_DIR/stamp") ]]
}
until writing; do :; done 2>/dev/null &
WATCH=$!
E2E_PIDS+=("$WATCH")
wait_until 10 sh -c "! kill -0 $WATCH" || fail "no save seen"
kill -KILL -- "-$PROGRAM_PID"
# What the folder held at the kill: a file being written shows a killed save.
MID_SAVE=$(find "$DATA_FOLDER" -mindepth 1 ! -name Alarms.dat ! -name Events.dat)
wait_until 5 sh -c "! kill -0 -- -$PROGRAM_PID" || fail "program survived SIGKILL"
ls -l "$DATA_FOLDER"

SIZE=$(stat -c %s "$EVENTS")
if [[ $SIZE -eq $OLD_SIZE ]]; then
    [[ $(sha256sum <"$EVENTS") == "$OLD_SUM" ]] || fail "old-sized file with other contents"
    echo "killed before the new file took the old one's place: old file whole"
    [[ -n $MID_SAVE ]] && echo "(killed while writing $MID_SAVE)"
elif [[ $SIZE -eq $NEW_SIZE ]]; then
    echo "killed after the save: new file whole"
else
    fail "Events.dat has $SIZE bytes: neither the old $OLD_SIZE nor the new $NEW_SIZE"
fi
echo "PASS"
