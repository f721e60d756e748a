# The program in the user's language, used by its access keys alone. Under
# de_DE.UTF-8: "&Datei" (Alt+D) then "Aus iCalendar &importieren..." (I)
# opens the German import dialog, Alt+D then "Ü&ber" (B) the German About
# window, and "&Einstellungen" (Alt+E) then "&Kalenderwochen anzeigen" (K)
# switches the week numbers on. Under ja_JP.UTF-8 the Japanese "(&M)" and
# "(&E)" keys open the Japanese export dialog. No file but the settings changes.
source "$(dirname "$0")/lib.sh"

show_calendar() {
    wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
    read -r x y w h _ < <(tray_icons)
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    wait_until 5 calendar_window || fail "no calendar window"
}
# Picks a command of a menu of the menu bar by two access keys; the window $2 opens.
menu_opens() { # menu-key item-key title
    menu_bar_open "alt+$1"
    xdotool key "$2"
    wait_until 10 visible_window "^$3\$" || fail "Alt+${1^^}, ${2^^} opened no '$3' window"
    echo "Alt+${1^^}, ${2^^}: '$3'"
    focus_window "$(visible_window "^$3\$")"
    xdotool key Escape
    wait_until 10 gone "^$3\$" || fail "'$3' still open after Escape"
}
stored() { sed -n '/^\[Extras\]/,/^\[/s/^WeekNumbers=//p' "$SETTINGS_FILE" 2>/dev/null; }
stop_program() {
    kill -TERM "$PROGRAM_PID"
    wait_until 5 sh -c "! kill -0 $PROGRAM_PID" || fail "program did not end"
}

unset LANGUAGE LC_MESSAGES
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
start_program "@2025-01-16 10:00:00"
show_calendar
menu_opens d i "Aus iCalendar importieren"
menu_opens d b "Über Tavrin Calendar"
[[ -z "$(stored)" ]] || fail "week numbers stored before they were chosen"
menu_bar_open alt+e
xdotool key k
wait_until 5 test "$(stored)" = True || fail "Alt+E, K did not switch the week numbers on ([Extras] WeekNumbers '$(stored)')"
echo "Alt+E, K: week numbers on"
stop_program

export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
start_program "@2025-01-16 10:00:00"
show_calendar
menu_opens m e "iCalendar へエクスポート"
program_alive || fail "program ended"
echo "PASS"
