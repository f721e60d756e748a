# The three tray icons on tint2 read weekday, month, day from left to right; a
# left click shows the calendar window centred, its close box hides it, a right
# click opens the tray menu, whose "Exit && Unload" removes the icons and ends
# the program within a second without touching the data files.
source "$(dirname "$0")/lib.sh"

xdotool search --class tint2 >/dev/null 2>&1 || { echo "no tint2 tray host: skipped"; exit 77; }

TODAY=2025-01-16 # a Thursday: weekday, month and day pictures all differ
start_program "@$TODAY 10:00:00"
wait_until 10 three_icons_docked || { tray_icons; cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
wait_until 5 test -e "$DATA_FOLDER/Events.dat" || fail "data files not created"

# Read the pictures from the screen, left to right. With no stored set they are
# the white ones, which stand out on tint2's dark panel.
# A docked icon may be painted a moment later: the screen is read until every
# icon matches a picture well, for up to 5 s.
mapfile -t ICONS < <(tray_icons)
read -r -a WANT <<<"$(expected_pictures "$TODAY")"
read_icons() {
    import -window root "$E2E_DIR/tray.png"
    READ=()
    local i x y w h id got score
    for i in 0 1 2; do
        read -r x y w h id <<<"${ICONS[$i]}"
        read -r got score <<<"$(identify_icon "$E2E_DIR/tray.png" "$x" "$y" "$w" white)"
        READ+=("$x $got $score")
        (( score < 1000 )) || return 1
    done
}
wait_until 5 read_icons
for i in 0 1 2; do
    read -r x got score <<<"${READ[$i]}"
    echo "icon $i at x=$x: picture $got (mean difference $score), want ${WANT[$i]}"
    [[ $got == "${WANT[$i]}" ]] || fail "icon $i shows picture $got, not ${WANT[$i]}"
    (( score < 1000 )) || fail "icon $i matches no picture well (mean difference $score)"
done

# Left click on the month icon: the calendar window comes up centred.
read -r x y w h id <<<"${ICONS[1]}"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
wait_until 5 calendar_window || fail "left click showed no calendar window"
WIN=$(calendar_window)
eval "$(xdotool getwindowgeometry --shell "$WIN")"
read -r SW SH < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
echo "window $WIDTH x $HEIGHT at $X,$Y on $SW x $SH"
(( X >= 0 && Y >= 0 )) || fail "window off screen"
(( ${X} - (SW - WIDTH) / 2 <= 1 && (SW - WIDTH) / 2 - X <= 1 )) || fail "window not centred horizontally"
(( ${Y} - (SH - HEIGHT) / 2 <= 1 && (SH - HEIGHT) / 2 - Y <= 1 )) || fail "window not centred vertically"
import -window root "$E2E_DIR/window.png"

# The close box hides the window; the program stays in the tray.
"$E2E_WMCLOSE" "$WIN" || fail "could not send the close request"
wait_until 5 gone "$CALENDAR_TITLE" || fail "close box did not hide the window"
program_alive || fail "close box ended the program"
three_icons_docked || fail "icons gone after the close box"

# Right click: the tray menu pops up.
SUM_BEFORE=$(cd "$DATA_FOLDER" && sha256sum Alarms.dat Events.dat)
BEFORE=$(xdotool search --onlyvisible --class TavrinCal | wc -l)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
more_windows() { (( $(xdotool search --onlyvisible --class TavrinCal | wc -l) > BEFORE )); }
wait_until 5 more_windows || fail "right click opened no menu"
[[ -z $(calendar_window) ]] || fail "right click showed the calendar window"
import -window root "$E2E_DIR/menu.png"

# "Exit && Unload" is the menu's last item.
group_alive() { kill -0 -- "-$PROGRAM_PID" 2>/dev/null; }
xdotool key Up
sleep 0.2
T0=$(date +%s%N)
xdotool key Return
wait_until 5 sh -c "! kill -0 -- -$PROGRAM_PID" || fail "program still running after Exit && Unload"
ELAPSED=$((($(date +%s%N) - T0) / 1000000))
echo "ended ${ELAPSED} ms after Exit && Unload"
(( ELAPSED < 1000 )) || fail "program took ${ELAPSED} ms to end"
# The X server drops a gone client's windows when it notices the closed
# connection, a few milliseconds after the process ended.
no_icons() { [[ $(tray_icon_count) -eq 0 ]]; }
wait_until 1 no_icons || fail "icons left in the tray"
SUM_AFTER=$(cd "$DATA_FOLDER" && sha256sum Alarms.dat Events.dat)
[[ $SUM_BEFORE == "$SUM_AFTER" ]] || fail "data files changed by Exit && Unload"
[[ ! -e "$SETTINGS_FILE" ]] || fail "Exit && Unload wrote settings"
[[ -n "${E2E_KEEP:-}" ]] && cp "$E2E_DIR"/*.png "$E2E_KEEP"/
echo "PASS"
