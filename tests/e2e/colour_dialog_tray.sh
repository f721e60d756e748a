# While "Set Calendar Display Options..." is open, chosen by keys, the tray
# icons on tint2 still take real clicks: a double click shows today's
# events, a right click the tray menu, a left click brings the calendar
# window back to the current month with the dialog still in front of it.
source "$(dirname "$0")/lib.sh"

xdotool search --class tint2 >/dev/null 2>&1 || { echo "no tint2 tray host: skipped"; exit 77; }

DIALOG='^Customize Calendar Colors$'
EVENTS='^Events for '
start_program "@2025-01-16 10:00:00"
wait_until 10 three_icons_docked || { tray_icons; cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
mapfile -t ICONS < <(tray_icons)
click_icon() { # index button [repeat]
    local x y w h id
    read -r x y w h id <<<"${ICONS[$1]}"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat "${3:-1}" --delay 100 "$2"
}
differ() { # a b
    [[ -n $(convert "$1" "$2" -compose difference -composite -threshold 3% -format '%@' info: 2>/dev/null |
            awk -F'[x+]' '$1 > 0') ]]
}

click_icon 1 1
wait_until 5 calendar_window || fail "left click showed no calendar window"
CAL=$(calendar_window)
# The top of the calendar window holds the months' names; the dialog,
# centred and smaller, leaves it uncovered.
months_shot() { # file
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$CAL")"
    import -window root -crop "${WIDTH}x45+$X+$Y" +repage "$1"
}
months_now_differ() { months_shot "$E2E_DIR/months-now.png" && differ "$1" "$E2E_DIR/months-now.png"; }
months_now_same() { months_shot "$E2E_DIR/months-now.png" && ! differ "$1" "$E2E_DIR/months-now.png"; }
wait_until 5 months_shot "$E2E_DIR/months-today.png" || fail "no picture of the calendar window"
# A month on, by a key, so that a left click later shows in the window.
focus_window "$CAL"
xdotool key Page_Down
wait_until 5 months_now_differ "$E2E_DIR/months-today.png" || fail "Page Down did not move the calendars on"

focus_window "$CAL"
options_menu "Set Calendar Display Options..."
wait_until 5 visible_window "$DIALOG" || fail "the colour dialog did not open"
DLG=$(visible_window "$DIALOG")

# Double click: today's events, over the dialog; closed, the dialog stays.
sleep 0.6
click_icon 0 1 2
wait_until 5 visible_window "$EVENTS" || fail "double click on the tray showed no events window while the colour dialog was open"
focus_window "$(visible_window "$EVENTS")"
xdotool key Escape
wait_until 5 gone "$EVENTS" || fail "events window still open"
visible_window "$DIALOG" | grep -q . || fail "the colour dialog closed with the events window"

# Right click: the tray menu; Esc closes it.
sleep 0.6
before=$(xdotool search --onlyvisible --class TavrinCal 2>/dev/null | sort)
new_windows() { comm -13 <(echo "$before") <(xdotool search --onlyvisible --class TavrinCal 2>/dev/null | sort) | grep .; }
click_icon 2 3
wait_until 5 new_windows || fail "right click on the tray opened no menu while the colour dialog was open"
MENU=$(new_windows | head -1)
xdotool key Escape
wait_until 5 sh -c "! xwininfo -id $MENU 2>/dev/null | grep -q IsViewable" || fail "the tray menu did not close"

# Left click: the calendar window at the current month, the dialog still in
# front of it.
sleep 0.6
click_icon 1 1
wait_until 5 months_now_same "$E2E_DIR/months-today.png" ||
    fail "a left click on the tray did not show the calendar window at the current month while the colour dialog was open"
above() { # upper lower: xwininfo lists the top-level windows topmost first
    local id n=0 up=0 low=0
    for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }'); do
        n=$((n + 1))
        (( id == $1 )) && up=$n
        (( id == $2 )) && low=$n
    done
    (( up > 0 && low > 0 && up < low ))
}
above "$DLG" "$CAL" || fail "the colour dialog went behind the calendar window at a left click on the tray"

focus_window "$DLG"
xdotool key Escape
wait_until 5 gone "$DIALOG" || fail "Esc did not close the colour dialog"
program_alive || fail "the program ended"
echo "PASS"
