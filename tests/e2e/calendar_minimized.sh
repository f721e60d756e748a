#!/usr/bin/env bash
# Under a window manager that minimizes a window whatever its hints say
# (openbox, as KWin does): the calendar window offers no minimize or maximize
# button in its hints, yet minimized by a real request it comes back with a
# left click on a tray icon; minimized again, a double click brings today's
# events up over it, and it is back too.
source "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || { echo "no openbox: skipped"; exit 77; }

openbox --sm-disable >"$E2E_DIR/openbox.log" 2>&1 &
E2E_PIDS+=("$!")
wait_until 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

start_program "@2026-12-16 10:00:00"
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
read -r x y w h _ < <(tray_icons)
click_icon() { xdotool mousemove $((x + w / 2)) $((y + h / 2)) click "$@"; }

click_icon 1
wait_until 5 calendar_window || fail "left click showed no calendar window"
WIN=$(calendar_window)

# The hints (Motif): functions and decorations without minimize or maximize.
read -r flags functions decorations < <(xprop -id "$WIN" _MOTIF_WM_HINTS |
    awk -F'[=,]' '{ printf "%d %d %d\n", $2, $3, $4 }')
echo "Motif hints: flags $flags, functions $functions, decorations $decorations"
(( flags & 1 )) || fail "no Motif functions given"
(( functions & 1 )) && fail "all functions allowed"
(( functions & (8 | 16) )) && fail "minimize or maximize allowed"
(( functions & 32 )) || fail "no close function"
if (( flags & 2 )); then
    (( decorations & 1 )) && fail "all decorations allowed"
    (( decorations & (32 | 64) )) && fail "a minimize or maximize button"
fi

state_of() { xprop -id "$WIN" WM_STATE 2>/dev/null | awk '/window state:/ { print $3 }'; }
is_state() { [[ $(state_of) == "$1" ]]; }
viewable() { xwininfo -id "$WIN" 2>/dev/null | grep -q 'IsViewable'; }
minimize() {
    xdotool windowminimize "$WIN"
    wait_until 5 is_state Iconic || fail "the window manager did not minimize the window ($(state_of))"
    viewable && fail "minimized, the window is still on the screen"
    echo "minimized"
}
back() {
    wait_until 5 is_state Normal || fail "$1 left the window minimized ($(state_of))"
    wait_until 5 viewable || fail "$1 did not bring the window back on the screen"
    xprop -id "$WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN && fail "$1: still hidden for the window manager"
    echo "$1 brought it back"
}

minimize
click_icon 1
back "a left click"

minimize
click_icon --repeat 2 --delay 100 1
EVENTS='^Events for Wednesday, 16 December 2026$'
wait_until 5 visible_window "$EVENTS" || {
    xdotool search --onlyvisible --class TavrinCal getwindowname %@; fail "the double click showed no events window"; }
EV=$(visible_window "$EVENTS")
xwininfo -id "$EV" | grep -q IsViewable || fail "the events window is not on the screen"
back "a double click"
focus_window "$EV"
xdotool key Escape
wait_until 5 gone "$EVENTS" || fail "the events window stayed open"
program_alive || fail "program ended"
echo "PASS"
