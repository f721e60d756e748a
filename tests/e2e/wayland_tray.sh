#!/usr/bin/env bash
# The program natively on Wayland (sway, waybar's tray):
#   order: the three icons read weekday, month, day at start and after
#          waybar restarts (its watcher then lists the items newest first);
#   click: a left click on the weekday icon shows the calendar window.
source "$(dirname "$0")/lib.sh"
source "$E2E_SOURCE/wayland.sh"
MODE=${2:-order}

DAY=2025-01-06 # a Monday: pictures 45, 32, 6
EXPECTED=$(expected_pictures "$DAY")

wl_desktop_start
wl_waybar_start
wl_start_program "@$DAY 10:00:00"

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
click)
    x=$((WL_ICON_SIZE / 2)); y=$((WL_BAR_HEIGHT / 2))
    wl_click "$x" "$y" 1
    wait_until 10 wl_window_shown "$CALENDAR_TITLE" || { wl_windows; fail "no calendar window after a left click"; }
    line=$(wl_windows | awk -F'\t' -v re="$CALENDAR_TITLE" '$1 ~ re')
    echo "calendar window: $line"
    [[ $(cut -f5 <<<"$line") == xdg_shell ]] || fail "the calendar window is not a native Wayland window"
    ;;
*) fail "unknown mode $MODE" ;;
esac
program_alive || fail "the program ended"
echo "PASS"
