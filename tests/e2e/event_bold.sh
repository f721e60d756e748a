# An event added through the events window (double click on a tray icon, Add,
# type, Save, close) is written to Events.dat and makes today bold in the
# calendar window shown after the events window closes.
source "$(dirname "$0")/lib.sh"

TODAY=2025-01-16 # Thursday; day count 45673
start_program "@$TODAY 10:00:00"
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
read -r x y w h id < <(tray_icons)

# Calendar 1 (the top-left quarter, status bar excluded) before the event.
quarter_shot() { # file
    local win; win=$(calendar_window)
    eval "$(xdotool getwindowgeometry --shell "$win")"
    import -window root -crop "$((WIDTH / 2))x$((HEIGHT / 2))+$X+$Y" +repage "$1"
}
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
wait_until 5 calendar_window || fail "no calendar window"
sleep 0.3
quarter_shot "$E2E_DIR/before.png"
"$E2E_WMCLOSE" "$(calendar_window)"
wait_until 5 gone "$CALENDAR_TITLE" || fail "window not hidden"

# Double click: today's events.
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 100 1
EVENTS_TITLE="^Events for $(LC_ALL=C date -d "$TODAY" '+%A, %-d %B %Y')\$"
wait_until 5 visible_window "$EVENTS_TITLE" || {
    xdotool search --onlyvisible --class TavrinCal getwindowname %@; fail "no window '$EVENTS_TITLE'"; }
EV=$(visible_window "$EVENTS_TITLE")
eval "$(xdotool getwindowgeometry --shell "$EV")"
# "Add" has no access key: click it (top right of the window).
xdotool mousemove $((X + WIDTH - 51)) $((Y + 50)) click 1
wait_until 5 visible_window '^Event Properties$' || fail "Add opened no editor"
ED=$(visible_window '^Event Properties$')
focus_window "$ED"
TEXT="Dentist appointment"
xdotool key alt+e
xdotool type --delay 10 "$TEXT"
xdotool key alt+v
wait_until 5 sh -c '! xdotool search --onlyvisible --name "^Event Properties$"' || fail "Save did not close the editor"
EVENTS="$DATA_FOLDER/Events.dat"
wait_until 5 size_is "$EVENTS" $((22 + ${#TEXT})) ||
    fail "Events.dat has $(stat -c %s "$EVENTS") bytes, not $((22 + ${#TEXT}))"
DATE=$(od -An -t f8 -N8 "$EVENTS" | tr -d ' ')
[[ $DATE == 45673 ]] || fail "event date $DATE, not 45673"
[[ $(dd if="$EVENTS" bs=1 skip=18 count=${#TEXT} 2>/dev/null) == "$TEXT" ]] || fail "description not stored"

# Close the events window; the calendar shows today in bold.
focus_window "$EV"
xdotool key Escape
wait_until 5 sh -c "! xdotool search --onlyvisible --name '$EVENTS_TITLE'" || fail "events window still open"
if ! wait_until 3 calendar_window; then
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    wait_until 5 calendar_window || fail "no calendar window after the events window"
fi
sleep 0.3
quarter_shot "$E2E_DIR/after.png"
# Only today's cell may change, and its figures grow heavier: the pixels
# that differ lie in one cell-sized box, and the cell gets lighter (white
# bold figures on the selection colour).
DIFF=$(compare -metric AE -fuzz 5% "$E2E_DIR/before.png" "$E2E_DIR/after.png" "$E2E_DIR/diff.png" 2>&1)
BOX=$(convert "$E2E_DIR/before.png" "$E2E_DIR/after.png" -compose difference -composite \
      -threshold 5% -format '%@' info:)
echo "changed pixels: $DIFF in box $BOX"
(( ${DIFF%.*} > 5 )) || fail "today's cell did not change"
read -r BW BH <<<"$(echo "$BOX" | awk -F'[x+]' '{ print $1, $2 }')"
(( BW <= 40 && BH <= 20 )) || fail "more than one cell changed ($BOX)"
MB=$(convert "$E2E_DIR/before.png" -crop "$BOX" -colorspace gray -format '%[fx:mean]' info:)
MA=$(convert "$E2E_DIR/after.png" -crop "$BOX" -colorspace gray -format '%[fx:mean]' info:)
echo "cell brightness before $MB after $MA"
awk -v a="$MA" -v b="$MB" 'BEGIN { exit !(a > b + 0.02) }' || fail "today's figures not heavier"
[[ -n "${E2E_KEEP:-}" ]] && cp "$E2E_DIR"/{before,after}.png "$E2E_KEEP"/
echo "PASS"
