# The calendar window's "&Main" menu by its access keys alone: Alt+M then E
# opens the export's file dialog, Alt+M then I the import's. Escape closes
# each; no file changes.
source "$(dirname "$0")/lib.sh"

start_program "@2025-01-16 10:00:00"
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
read -r x y w h _ < <(tray_icons)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
wait_until 5 calendar_window || fail "no calendar window"
CAL=$(calendar_window)
files() { ls -l --time-style=full-iso "$DATA_FOLDER" "$E2E_DIR/home" 2>&1; }
BEFORE=$(files)

for pair in "e:Export to iCalendar" "i:Import from iCalendar"; do
    key=${pair%%:*} title=${pair#*:}
    focus_window "$CAL"
    # Qt hands the second key to the menu the first one opened, in order.
    xdotool key alt+m "$key"
    wait_until 10 visible_window "^$title\$" || fail "Alt+M, ${key^^} opened no '$title' dialog"
    echo "Alt+M, ${key^^}: '$title'"
    focus_window "$(visible_window "^$title\$")"
    xdotool key Escape
    wait_until 10 gone "^$title\$" || fail "'$title' still open after Escape"
done
[[ "$(files)" == "$BEFORE" ]] || fail "files changed: $(files)"
program_alive || fail "program ended"
echo "PASS"
