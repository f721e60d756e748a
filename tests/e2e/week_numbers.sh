# "Show &Week Numbers" on "&Options", chosen with real keys: the calendar
# window grows by a column of week numbers on each calendar, the choice is
# kept in [Extras] and comes back at the next start; chosen again, the window
# is as narrow as before. E2E_KEEP=folder keeps a screenshot.
source "$(dirname "$0")/lib.sh"

show_calendar() {
    wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
    read -r x y w h id < <(tray_icons)
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    wait_until 5 calendar_window || fail "no calendar window"
    sleep 0.3
}
width() { xdotool getwindowgeometry --shell "$(calendar_window)" | sed -n 's/^WIDTH=//p'; }
toggle_week_numbers() {
    focus_window "$(calendar_window)"
    options_menu "Show &Week Numbers"
    sleep 0.5
}
stored() { sed -n '/^\[Extras\]/,/^\[/s/^WeekNumbers=//p' "$SETTINGS_FILE" 2>/dev/null; }

start_program "@2025-01-16 10:00:00"
show_calendar
narrow=$(width)
[[ -z "$(stored)" ]] || fail "the key was written before the user chose"
toggle_week_numbers
wide=$(width)
echo "window width without week numbers $narrow, with $wide"
(( wide >= narrow + 40 )) || fail "the window did not grow for the week numbers"
[[ "$(stored)" == "True" ]] || fail "[Extras] WeekNumbers is '$(stored)', not True"
if [[ -n "${E2E_KEEP:-}" ]]; then
    eval "$(xdotool getwindowgeometry --shell "$(calendar_window)")"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$E2E_KEEP/week-numbers.png"
fi

# The choice survives a restart.
kill -TERM "$PROGRAM_PID"
wait_until 5 sh -c "! kill -0 $PROGRAM_PID" || fail "program did not end"
start_program "@2025-01-16 10:00:00"
show_calendar
[[ "$(width)" == "$wide" ]] || fail "after a restart the window is $(width) wide, not $wide"

toggle_week_numbers
[[ "$(width)" == "$narrow" ]] || fail "without week numbers again the window is $(width) wide, not $narrow"
[[ "$(stored)" == "False" ]] || fail "[Extras] WeekNumbers is '$(stored)', not False"
echo "PASS"
