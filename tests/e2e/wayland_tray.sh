#!/usr/bin/env bash
# The program natively on Wayland (sway, waybar's tray):
#   order: the three icons read weekday, month, day at start and after
#          waybar restarts (its watcher then lists the items newest first);
#   click: a left click on the weekday icon shows the calendar window;
#   minimize: the calendar window hidden away by the compositor (sway's
#          scratchpad, the nearest it has to a minimize) comes back with a
#          left click on the icon;
#   title_bar: sway draws no title bar for the program, so Qt draws its own,
#          as on GNOME: its minimize button puts the calendar window away
#          into the tray and a left click brings it back, its maximize button
#          leaves the window as it was; on the events window and an alarm
#          window its minimize button brings the window straight back (shown
#          anew);
#   alarm_keys: an alarm rings while the user types into another native
#          window; an Enter typed 0.2 s after the alarm window appears leaves
#          it open, a later one answers it.
source "$(dirname "$0")/lib.sh"
source "$E2E_SOURCE/wayland.sh"
MODE=${2:-order}

DAY=2025-01-06 # a Monday: pictures 45, 32, 6
EXPECTED=$(expected_pictures "$DAY")
ICON_X=$((WL_ICON_SIZE / 2)); ICON_Y=$((WL_BAR_HEIGHT / 2))

[[ $MODE != alarm_keys || -x ${E2E_WL_KEY_WINDOW:-} ]] || fail "no key window program (E2E_WL_KEY_WINDOW)"
if [[ $MODE == alarm_keys || $MODE == title_bar ]]; then
    mkdir -p "$DATA_FOLDER"
    alarm_record "$AT_0730" "Read me" >"$DATA_FOLDER/Alarms.dat"
fi

wl_desktop_start
[[ $MODE == title_bar ]] && { swaymsg 'for_window [app_id="tavrincal"] border csd' >/dev/null || fail "sway refused client-side borders"; }
wl_waybar_start
if [[ $MODE == alarm_keys || $MODE == title_bar ]]; then
    # The alarm's minute is brought on when the test wants it.
    wl_start_program "@$DAY 07:29:00" jumpable
else
    wl_start_program "@$DAY 10:00:00"
fi

tray_reads_right() { # when
    wait_until 20 wl_tray_shows "$EXPECTED" || {
        grep tavrin.tray "$E2E_DIR/program.log" | tail -n 20
        cp "$E2E_DIR/bar.png" "$E2E_DIR/bar-wrong.png"
        fail "$1: waybar shows pictures '$WL_SEEN', not '$EXPECTED' (weekday, month, day)"
    }
    echo "$1: $WL_SEEN (at ${SECONDS} s)"
}
tray_reads_right "at start"

case "$MODE" in
order)
    for restart in 1 2 3; do
        wl_waybar_stop
        wl_waybar_start
        tray_reads_right "after waybar's restart $restart"
    done
    ;;
click | minimize)
    wl_click "$ICON_X" "$ICON_Y" 1
    wait_until 10 wl_window_shown "$CALENDAR_TITLE" || { wl_windows; fail "no calendar window after a left click"; }
    line=$(wl_windows | awk -F'\t' -v re="$CALENDAR_TITLE" '$1 ~ re')
    echo "calendar window: $line"
    [[ $(cut -f5 <<<"$line") == xdg_shell ]] || fail "the calendar window is not a native Wayland window"
    if [[ $MODE == minimize ]]; then
        # Wayland tells the program nothing of it and lets it not undo it.
        swaymsg "[title=\"$CALENDAR_TITLE\"] move scratchpad" >/dev/null || fail "sway could not hide the calendar"
        wait_until 10 wl_window_gone "$CALENDAR_TITLE" || { wl_windows; fail "the calendar window stayed on the screen"; }
        # The first click of a double click is long over: the window came up
        # a double-click time after it.
        wl_click "$ICON_X" "$ICON_Y" 1
        wait_until 10 wl_window_shown "$CALENDAR_TITLE" || { wl_windows; fail "a left click did not bring the hidden calendar back"; }
        back=$(wl_windows | awk -F'\t' -v re="$CALENDAR_TITLE" '$1 ~ re && $4 == "True"')
        echo "back: $back"
        [[ $(cut -f3 <<<"$back") == "$(cut -f3 <<<"$line")" ]] || fail "the calendar came back elsewhere or at another size"
    fi
    ;;
title_bar)
    wl_click "$ICON_X" "$ICON_Y" 1
    wait_until 10 wl_window_shown "$CALENDAR_TITLE" || { wl_windows; fail "no calendar window after a left click"; }
    line=$(wl_windows | awk -F'\t' -v re="$CALENDAR_TITLE" '$1 ~ re')
    echo "calendar window: $line"
    read -r x y w h <<<"$(cut -f3 <<<"$line")"
    # Qt 6.4's buttons, right to left, 18 pixels wide, 5 apart, 8 from the
    # right edge, in the middle of its 30-pixel title bar.
    button_x() { echo $((x + w - 8 - 18 * $1 - 5 * ($1 - 1) + 9)); }
    bar_y=$((y + 15))
    wl_click "$(button_x 2)" "$bar_y" 1 # maximize
    wait_until 10 wl_window_shown "$CALENDAR_TITLE" || fail "the maximize button took the calendar away"
    after=$(wl_windows | awk -F'\t' -v re="$CALENDAR_TITLE" '$1 ~ re')
    [[ $(cut -f3 <<<"$after") == "$x $y $w $h" ]] || fail "the maximize button changed the window: $after"
    wl_click "$(button_x 3)" "$bar_y" 1 # minimize
    wait_until 10 wl_window_gone "$CALENDAR_TITLE" || { wl_windows; fail "the minimize button left the calendar on the screen"; }
    # The first click of a double click is long over: the window came up a
    # double-click time after it.
    wl_click "$ICON_X" "$ICON_Y" 1
    wait_until 10 wl_window_shown "$CALENDAR_TITLE" || { wl_windows; fail "a left click did not bring the calendar back"; }
    back=$(wl_windows | awk -F'\t' -v re="$CALENDAR_TITLE" '$1 ~ re && $4 == "True"')
    echo "back: $back"
    [[ $(cut -f3 <<<"$back") == "$x $y $w $h" ]] || fail "the calendar came back elsewhere or at another size"

    # Today's events by Enter in the calendar: its minimize button shows it
    # anew, and it goes on as before (the tray waits for it to close).
    EVENTS_TITLE='^Events for '
    focused_on() { [[ $(wl_focused) =~ $1 ]]; }
    wait_until 10 focused_on "$CALENDAR_TITLE" || fail "the calendar did not get the focus: '$(wl_focused)'"
    wl_key Return
    wait_until 10 wl_window_shown "$EVENTS_TITLE" || { wl_windows; fail "no events window after Enter in the calendar"; }
    first=$(wl_window_id "$EVENTS_TITLE")
    read -r x y w h <<<"$(wl_windows | awk -F'\t' -v re="$EVENTS_TITLE" '$1 ~ re && $4 == "True" { print $3 }')"
    shown_anew() { local id; id=$(wl_window_id "$1"); [[ -n $id && $id != "$first" ]]; }
    wl_click "$(button_x 3)" "$((y + 15))" 1 # minimize
    wait_until 10 shown_anew "$EVENTS_TITLE" || { wl_windows; fail "the events window was not shown anew after its minimize button"; }
    echo "events window shown anew: $(wl_windows | awk -F'\t' -v re="$EVENTS_TITLE" '$1 ~ re')"
    read -r x y w h <<<"$(wl_windows | awk -F'\t' -v re="$EVENTS_TITLE" '$1 ~ re && $4 == "True" { print $3 }')"
    wl_pointer "move $(button_x 1) $((y + 15))"
    wl_window_shown "$EVENTS_TITLE" || fail "the events window went away after it was shown anew"
    wl_pointer "click 1" # close
    wait_until 10 wl_window_gone "$EVENTS_TITLE" || fail "the events window's close button did not close it"

    ALARM_TITLE='^Tavrin Calendar Alarm D1$'
    set_clock "@$DAY 07:29:58"
    wait_until 20 wl_window_shown "$ALARM_TITLE" || { wl_windows; fail "no alarm window"; }
    first=$(wl_window_id "$ALARM_TITLE")
    read -r x y w h <<<"$(wl_windows | awk -F'\t' -v re="$ALARM_TITLE" '$1 ~ re && $4 == "True" { print $3 }')"
    wl_click "$(button_x 3)" "$((y + 15))" 1 # minimize
    wait_until 10 shown_anew "$ALARM_TITLE" || { wl_windows; fail "the alarm window was not shown anew after its minimize button"; }
    echo "alarm window shown anew: $(wl_windows | awk -F'\t' -v re="$ALARM_TITLE" '$1 ~ re')"
    ;;
alarm_keys)
    ALARM_TITLE='^Tavrin Calendar Alarm D1$'
    RETURN_KEY=16777220 # Qt's number for Return, as the logs give it
    wl_spawn "$E2E_DIR/keys.log" env QT_QPA_PLATFORM=wayland "$E2E_WL_KEY_WINDOW"
    wait_until 10 grep -q '^ready' "$E2E_DIR/keys.log" || { wl_windows; fail "the other window did not get the keyboard"; }
    keys_there() { grep -c '^key' "$E2E_DIR/keys.log"; }
    set_clock "@$DAY 07:29:58"
    # Typing into the other window until the alarm window is there.
    typed=0
    until wl_window_shown "$ALARM_TITLE"; do
        program_alive || { cat "$E2E_DIR/program.log"; fail "the program ended"; }
        (( typed < 300 )) || fail "no alarm window while typing"
        wl_key x
        typed=$((typed + 1))
    done
    shown_ns=$(date +%s%N)
    (( $(keys_there) >= 1 )) || fail "the other window got none of the keys typed before the alarm"
    echo "$(keys_there) of $typed keys reached the other window before the alarm; focus on '$(wl_focused)'"
    before=$(keys_there)
    # An Enter meant for the other window, 0.2 s after the alarm window
    # appeared.
    sleep 0.2
    wl_key Return
    echo "Enter typed $(( ($(date +%s%N) - shown_ns) / 1000000 )) ms after the alarm window appeared, focus on '$(wl_focused)'"
    held() { grep -q "key $RETURN_KEY held back from \"Tavrin Calendar Alarm D1\"" "$E2E_DIR/program.log"; }
    wait_until 10 held || { cat "$E2E_DIR/program.log"; tail -n 3 "$E2E_DIR/keys.log"; fail "the Enter did not reach the alarm window, or answered it"; }
    wl_window_shown "$ALARM_TITLE" || fail "the early Enter closed the alarm window"
    [[ $(head -c 2 "$DATA_FOLDER/Alarms.dat" | od -An -tx1 | tr -d ' ') == ffff ]] || fail "the alarm was switched off"
    (( $(keys_there) == before )) || fail "the Enter went to the other window too"

    # A moment later a deliberate Enter answers it.
    wait_for_keys "Tavrin Calendar Alarm D1"
    wl_window_shown "$ALARM_TITLE" || fail "the alarm window closed by itself"
    swaymsg "[title=\"$ALARM_TITLE\"] focus" >/dev/null || fail "sway could not focus the alarm window"
    wl_key Return
    wait_until 10 wl_window_gone "$ALARM_TITLE" || fail "Enter did not answer the alarm window after the first moment"
    ;;
*) fail "unknown mode $MODE" ;;
esac
program_alive || fail "the program ended"
echo "PASS"
