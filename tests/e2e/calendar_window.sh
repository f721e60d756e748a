# The calendar window as a user meets it: today ringed in calendar 1 only; a
# double click on a grey day of the previous month opens that day's events and
# leaves the four calendars where they were; a day clicked in calendar 3 does
# not keep the keyboard: shown again, Enter opens today's events; the window
# comes up centred, the second time exactly where the first time.
source "$(dirname "$0")/lib.sh"

TODAY=2026-12-16 # a Wednesday; 30 November is grey in the first row of December
start_program "@$TODAY 10:00:00"
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
read -r x y w h id < <(tray_icons)
read -r SW SH < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')

show_calendar() {
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    wait_until 5 calendar_window || fail "left click showed no calendar window"
    sleep 0.4
    WIN=$(calendar_window)
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    echo "window $WIDTH x $HEIGHT at $X,$Y on $SW x $SH"
    (( X - (SW - WIDTH) / 2 <= 1 && (SW - WIDTH) / 2 - X <= 1 )) || fail "window not centred horizontally"
    (( Y - (SH - HEIGHT) / 2 <= 1 && (SH - HEIGHT) / 2 - Y <= 1 )) || fail "window not centred vertically"
}
hide_calendar() {
    "$E2E_WMCLOSE" "$WIN"
    wait_until 5 gone "$CALENDAR_TITLE" || fail "window not hidden"
}
# The four calendars without the status bar, whose clock ticks.
grid_shot() { # file
    import -window root -crop "${WIDTH}x$((HEIGHT - 40))+$X+$Y" +repage "$1"
}

show_calendar
FIRST="$X $Y $WIDTH $HEIGHT"
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$E2E_DIR/window.png"

# Today's ring: red pixels in calendar 1 (top left quarter) and nowhere else
# (the status bar's red scroll picture left out).
RING='rgb(220,20,20)'
red_box() { # file x y w h -> "W H X Y" of the red pixels, or nothing
    convert "$1" -crop "$4x$5+$2+$3" +repage -fuzz 12% -fill black +opaque "$RING" -fill white -opaque "$RING" \
        -format '%@' info: | awk -F'[x+]' '$1 > 1 { print $1, $2, $3, $4 }'
}
HW=$((WIDTH / 2)) HH=$((HEIGHT / 2))
read -r RW RH RX RY <<<"$(red_box "$E2E_DIR/window.png" 0 0 "$HW" "$HH" 2>/dev/null)"
[[ -n ${RW:-} ]] || fail "no ring on today in calendar 1"
echo "today's ring: ${RW}x$RH at $RX,$RY"
(( RW >= 12 && RW <= 60 && RH >= 10 && RH <= 40 )) || fail "the ring is not one cell (${RW}x$RH)"
for quarter in "$HW 0 $HH" "0 $HH $((HH - 30))" "$HW $HH $((HH - 30))"; do
    read -r qx qy qh <<<"$quarter"
    [[ -z $(red_box "$E2E_DIR/window.png" "$qx" "$qy" "$HW" "$qh" 2>/dev/null) ]] || fail "a ring outside calendar 1 (at $qx,$qy)"
done

# Cell pitch from calendar 1's width (seven columns); today's cell from the ring.
PITCH_X=$(((WIDTH - 2) / 2 / 7))
PITCH_Y=$((RH + 3))
COL=$(((RX + RW / 2) / PITCH_X))
# 30 November lies 16 cells before 16 December in the grid.
IDX=$((COL + 7 * 2 - 16)) # today sits in the grid's third row (row index 2)
ROWS_UP=$((2 - IDX / 7))
GX=$((X + (IDX % 7) * PITCH_X + PITCH_X / 2))
GY=$((Y + RY + RH / 2 - ROWS_UP * PITCH_Y))
grid_shot "$E2E_DIR/grid-before.png"
echo "grey day 30 November at $GX,$GY (pitch ${PITCH_X}x$PITCH_Y)"
xdotool mousemove "$GX" "$GY" click --repeat 2 --delay 100 1
GREY_TITLE="^Events for $(LC_ALL=C date -d 2026-11-30 '+%A, %-d %B %Y')\$"
wait_until 5 visible_window "$GREY_TITLE" || {
    xdotool search --onlyvisible --class TavrinCal getwindowname %@; fail "no window '$GREY_TITLE'"; }
EV=$(visible_window "$GREY_TITLE")
focus_window "$EV"
xdotool key Escape
wait_until 5 sh -c "! xdotool search --onlyvisible --name '$GREY_TITLE'" || fail "events window still open"
sleep 0.8 # longer than a double-click time: a held-back click would have turned the page by now
grid_shot "$E2E_DIR/grid-after.png"
# (The selection's shade differs a little while the window is not active.)
MOVED=$(compare -fuzz 10% -metric AE "$E2E_DIR/grid-before.png" "$E2E_DIR/grid-after.png" null: 2>&1)
echo "calendar pixels changed by the double click: $MOVED"
[[ $MOVED == 0 ]] || fail "the double click moved the calendars"

# A click on a day of calendar 3 (the grid's middle), then hide and show again.
xdotool mousemove $((X + WIDTH / 4)) $((Y + HEIGHT * 3 / 4)) click 1
sleep 0.6
hide_calendar
show_calendar
[[ "$X $Y $WIDTH $HEIGHT" == "$FIRST" ]] || fail "second showing at $X,$Y ${WIDTH}x$HEIGHT, first at $FIRST"
# Enter without touching the window: the shown window has the focus, on today.
xdotool key Return
TODAY_TITLE="^Events for $(LC_ALL=C date -d "$TODAY" '+%A, %-d %B %Y')\$"
wait_until 5 visible_window "$TODAY_TITLE" || {
    xdotool search --onlyvisible --class TavrinCal getwindowname %@; fail "Enter did not open '$TODAY_TITLE'"; }
[[ -n "${E2E_KEEP:-}" ]] && cp "$E2E_DIR"/*.png "$E2E_KEEP"/
echo "PASS"
