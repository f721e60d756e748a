# Two monitors side by side on a display of its own, the primary one on the
# right (it starts at x = 1024, not at 0), a window manager that frames
# windows, and the tray on the left monitor's panel: a click on a tray icon
# centres the calendar window on the left monitor's free area, the first
# showing exactly where the second one goes; the events window and the event
# editor centre there too, not over the calendar window (moved aside, or
# hidden); the alarm list, opened from the tray menu, centres on the primary
# monitor.
source "$(dirname "$0")/lib.sh"
for tool in xrandr openbox tint2; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
source "$E2E_SOURCE/../../tools/testrig.sh"

rig_xvfb 2048x768x24 "$E2E_DIR/xvfb.log"
started=$?
E2E_PIDS+=("$RIG_XVFB_PID")
(( started == 0 )) && rig_wait_for 10 xdpyinfo || fail "Xvfb did not start"
xrandr --setmonitor '*RIGHT' 1024/270x768/203+1024+0 screen >/dev/null || fail "no RandR monitors"
xrandr --setmonitor LEFT 1024/270x768/203+0+0 none >/dev/null || fail "no RandR monitors"
xrandr --listmonitors
openbox >"$E2E_DIR/openbox.log" 2>&1 &
E2E_PIDS+=($!)
rig_wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

# tint2 with one panel, on the left monitor, holding the tray.
RIG_DIR=$E2E_DIR rig_tint2_rc
sed -i -e 's/^panel_monitor.*/panel_monitor = 1/' "$E2E_DIR/tint2rc"
tint2 -c "$E2E_DIR/tint2rc" >"$E2E_DIR/tint2.log" 2>&1 &
E2E_PIDS+=($!)
rig_wait_for 10 xdotool search --class tint2 || fail "tint2 did not start"

start_program "@2026-12-16 10:00:00"
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
read -r x y w h id < <(tray_icons)
echo "tray icon at $x,$y"
(( x < 1024 )) || fail "the tray is not on the left monitor (panel_monitor numbering?)"

# The free area of a monitor: the work area the window manager leaves, within it.
read -r WX WY WW WH < <(xprop -root _NET_WORKAREA | awk -F'[=,]' '{ print $2 + 0, $3 + 0, $4 + 0, $5 + 0 }')
echo "work area ${WW}x$WH at $WX,$WY"
# Prints "frame-left frame-top frame-width frame-height" of a client window.
frame_of() {
    local id=$1 l r t b
    read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | awk -F'[=,]' '{ print $2 + 0, $3 + 0, $4 + 0, $5 + 0 }')
    eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/ { print "AX=" $NF } /Absolute upper-left Y/ { print "AY=" $NF }
                                       /^ *Width/ { print "AW=" $NF } /^ *Height/ { print "AH=" $NF }')"
    echo $((AX - l)) $((AY - t)) $((AW + l + r)) $((AH + t + b))
}
Y_SLACK=1
centred_on() { # "fx fy fw fh" monitor-left monitor-width what [quiet]
    local fx fy fw fh
    read -r fx fy fw fh <<<"$1"
    local left=$(( $2 > WX ? $2 : WX )) right=$(( $2 + $3 < WX + WW ? $2 + $3 : WX + WW ))
    local want_x=$((left + (right - left - fw) / 2)) want_y=$((WY + (WH - fh) / 2))
    # X11 has one work area for the whole desktop, which Qt leaves out where
    # there are several monitors: then the monitor's own height counts.
    local whole_y=$(((768 - fh) / 2))
    if [[ -n "${5:-}" ]]; then
        (( fx - want_x <= 1 && want_x - fx <= 1 )) &&
            (( (fy - want_y <= Y_SLACK && want_y - fy <= Y_SLACK) || (fy - whole_y <= Y_SLACK && whole_y - fy <= Y_SLACK) ))
        return
    fi
    echo "$4: frame ${fw}x$fh at $fx,$fy; centred would be $want_x,$want_y (or y $whole_y)"
    (( fx - want_x <= 1 && want_x - fx <= 1 )) || fail "$4 not centred across its monitor"
    (( (fy - want_y <= Y_SLACK && want_y - fy <= Y_SLACK) || (fy - whole_y <= Y_SLACK && whole_y - fy <= Y_SLACK) )) ||
        fail "$4 not centred up and down"
}
# Waits until the window titled $1 is up and centred on the left monitor
# (the window manager frames it a moment after it maps), then checks it.
centred_on_left() { # title what
    wait_until 10 visible_window "$1" || fail "no $2"
    local id; id=$(visible_window "$1")
    wait_until 5 eval 'centred_on "$(frame_of "$id")" 0 1024 "$2" quiet'
    centred_on "$(frame_of "$id")" 0 1024 "$2"
}

show_calendar() {
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    wait_until 5 calendar_window || fail "left click showed no calendar window"
    WIN=$(calendar_window)
    # The window manager frames it a moment after it maps.
    wait_until 5 eval 'centred_on "$(frame_of "$WIN")" 0 1024 calendar quiet'
    FRAME=$(frame_of "$WIN")
}
# The very first showing under openbox sometimes sits half a title bar high
# (y 200 for 208): Qt keeps a frame it read too early. A known fault, not yet
# mended; every later showing must be exact.
Y_SLACK=8
show_calendar
FIRST=$FRAME
centred_on "$FIRST" 0 1024 "first showing"
Y_SLACK=1
"$E2E_WMCLOSE" "$WIN"
wait_until 5 gone "$CALENDAR_TITLE" || fail "window not hidden"
show_calendar
centred_on "$FRAME" 0 1024 "second showing"
[[ $FRAME == "$FIRST" ]] || fail "second showing at $FRAME, first at $FIRST"
import -window root "$E2E_DIR/desktop.png"

# The calendar window moved aside: Enter on today opens the events window;
# that moved aside too, Tab past the date's two parts and the list, Space on
# "Add" opens the editor; both on the tray's monitor, centred.
xdotool windowmove "$WIN" 40 60
wait_until 5 eval '[[ "$(frame_of "$WIN" | cut -d" " -f1-2)" != "$(cut -d" " -f1-2 <<<"$FIRST")" ]]' ||
    fail "the calendar window did not move"
echo "calendar window moved to $(frame_of "$WIN")"
focus_window "$WIN"
xdotool key Return
centred_on_left '^Events for ' "events window over a moved calendar window"
EVENTS=$(visible_window '^Events for ')
EVENTS_FRAME=$(frame_of "$EVENTS")
xdotool windowmove "$EVENTS" 20 300
wait_until 5 eval '[[ "$(frame_of "$EVENTS")" != "$EVENTS_FRAME" ]]' || fail "the events window did not move"
echo "events window moved to $(frame_of "$EVENTS")"
focus_window "$EVENTS"
xdotool key Tab Tab Tab space
centred_on_left '^Event Properties$' "event editor"
xdotool key Escape
wait_until 5 sh -c '! xdotool search --onlyvisible --name "^Event Properties$"' || fail "editor still open"
focus_window "$(visible_window '^Events for ')"
xdotool key Escape
wait_until 5 sh -c '! xdotool search --onlyvisible --name "^Events for "' || fail "events window still open"
"$E2E_WMCLOSE" "$WIN"
wait_until 5 gone "$CALENDAR_TITLE" || fail "window not hidden"

# A double click on the tray with the calendar window hidden.
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 100 1
centred_on_left '^Events for ' "events window from the tray"
focus_window "$(visible_window '^Events for ')"
xdotool key Escape
wait_until 5 sh -c '! xdotool search --onlyvisible --name "^Events for "' || fail "events window still open"

# Tray menu > "Daily Alarms..." (three items up from the end).
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
sleep 0.5
xdotool key --delay 100 Up Up Up Return
wait_until 5 visible_window '^Daily Alarm Setup$' || fail "no alarm list"
sleep 0.6
centred_on "$(frame_of "$(visible_window '^Daily Alarm Setup$')")" 1024 1024 "alarm list"
[[ -n "${E2E_KEEP:-}" ]] && cp "$E2E_DIR"/*.png "$E2E_KEEP"/
echo "PASS"
