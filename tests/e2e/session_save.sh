# Under a desktop session manager (our own, speaking XSMP over a private ICE
# socket) the program registers, answers every save, stays in the tray
# through a session save and a logout the user cancels, and ends with exit
# code 0 only when the session really ends, its files as a normal exit
# leaves them.
source "$(dirname "$0")/lib.sh"

xdotool search --class tint2 >/dev/null 2>&1 || { echo "no tint2 tray host: skipped"; exit 77; }
[[ -x "${E2E_SESSION_MANAGER:-}" ]] || { echo "no test session manager: skipped"; exit 77; }

SM_LOG="$E2E_DIR/sm.log"
mkfifo "$E2E_DIR/sm.in"
( trap - EXIT; exec "$E2E_SESSION_MANAGER" "$E2E_DIR/ice" "$E2E_DIR/sm.in" ) >"$SM_LOG" 2>"$E2E_DIR/sm.err" &
E2E_PIDS+=($!)
wait_until 5 grep -q '^listening ' "$SM_LOG" || { cat "$SM_LOG"; fail "session manager did not start"; }
SESSION_MANAGER=$(sed -n 's/^listening //p' "$SM_LOG")
export SESSION_MANAGER
echo "session manager at $SESSION_MANAGER"

sm_dump() { echo "--- session manager:"; cat "$SM_LOG"; echo "--- program:"; cat "$E2E_DIR/program.log"; }
sm_done_count() { grep -c '^save-yourself-done' "$SM_LOG"; }
more_done_than() { (( $(sm_done_count) > $1 )); }
answered_or_gone() { more_done_than "$1" || grep -q '^connection-lost' "$SM_LOG"; }
# Sends one save request and waits for the program's answer.
save_and_wait() { # save type, shutdown, interact style
    local before; before=$(sm_done_count)
    echo "save $*" >"$E2E_DIR/sm.in"
    wait_until 15 answered_or_gone "$before" && more_done_than "$before" ||
        { sm_dump; program_alive || fail "program ended on: save $*"; fail "no answer to: save $*"; }
    [[ $(grep '^save-yourself-done' "$SM_LOG" | tail -n 1) == "save-yourself-done success" ]] ||
        { sm_dump; fail "save failed: $*"; }
}
folder_sums() { (cd "$DATA_FOLDER" && sha256sum -- *; cd "$(dirname "$SETTINGS_FILE")" 2>/dev/null && sha256sum -- *); }
still_in_tray() { # what happened
    program_alive || { sm_dump; fail "program ended after $1"; }
    three_icons_docked || fail "icons gone after $1"
    [[ $(folder_sums) == "$SUMS" ]] || { folder_sums; fail "files changed by $1"; }
}
# A left click still shows the calendar window (input is not left blocked),
# and the close box hides it again.
click_shows_calendar() { # what happened
    local x y w h id
    read -r x y w h id < <(tray_icons)
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    wait_until 10 calendar_window || { sm_dump; fail "left click showed no calendar window after $1"; }
}
hide_calendar() {
    "$E2E_WMCLOSE" "$(calendar_window)" || fail "could not send the close request"
    wait_until 5 gone "$CALENDAR_TITLE" ||
        fail "close box did not hide the window"
}

start_program
wait_until 20 three_icons_docked || { sm_dump; fail "three icons not docked"; }
wait_until 5 test -e "$DATA_FOLDER/Events.dat" || fail "data files not created"

# (a) It registers, and answers the save a new client is asked for at once.
wait_until 15 grep -q '^registered ' "$SM_LOG" || { sm_dump; fail "program did not register"; }
wait_until 15 more_done_than 0 || { sm_dump; fail "no answer to the first save"; }
grep -q '^set-properties.*RestartCommand' "$SM_LOG" || { sm_dump; fail "no restart command given"; }

# A changed setting, written at once as always.
click_shows_calendar "start"
focus_window "$(calendar_window)"
options_menu "Tray Icon Set" "Black Standard"
wait_until 5 test -e "$SETTINGS_FILE" || fail "no settings file after choosing an icon set"
grep -qx 'IconSet=0' "$SETTINGS_FILE" || { cat "$SETTINGS_FILE"; fail "IconSet=0 not written"; }
hide_calendar
SUMS=$(folder_sums)

# (b) Session saves of each kind, the window hidden and shown, keep it running.
for save in "local noshutdown none" "global noshutdown none" "both noshutdown any"; do
    save_and_wait $save
    still_in_tray "save $save"
done
click_shows_calendar "the saves"
save_and_wait both noshutdown none
still_in_tray "a save with the window open"
[[ -n $(calendar_window) ]] || fail "a save hid the calendar window"
# Saves are answered from inside a modal window's loop too.
focus_window "$(calendar_window)"
xdotool key Return
wait_until 10 visible_window '^Events for ' || fail "Enter opened no events window"
save_and_wait global noshutdown none
still_in_tray "a save with the events window open"
EVENTS_WIN=$(visible_window '^Events for ')
[[ -n $EVENTS_WIN ]] || fail "a save closed the events window"
"$E2E_WMCLOSE" "$EVENTS_WIN" || fail "could not close the events window"
wait_until 5 sh -c "! xdotool search --onlyvisible --name '^Events for '" || fail "events window did not close"
hide_calendar

# A logout the user cancels: the save before it, then the cancel.
save_and_wait both shutdown any
echo cancel >"$E2E_DIR/sm.in"
wait_until 5 grep -q '^sent cancel' "$SM_LOG" || fail "cancel not sent"
still_in_tray "a cancelled logout"
click_shows_calendar "a cancelled logout"
still_in_tray "a click after the cancelled logout"

# (c) The logout goes through, the calendar window open: the program ends.
save_and_wait both shutdown any
still_in_tray "the save before the end of the session"
echo die >"$E2E_DIR/sm.in"
wait_until 10 sh -c "! kill -0 $PROGRAM_PID" || { sm_dump; fail "program still running 10 s after the session ended"; }
wait "$PROGRAM_PID"
CODE=$?
(( CODE == 0 )) || { sm_dump; fail "program ended with exit code $CODE"; }
[[ $(folder_sums) == "$SUMS" ]] || { folder_sums; fail "files changed by the end of the session"; }
[[ -z $(find "$DATA_FOLDER" "$(dirname "$SETTINGS_FILE")" -mindepth 1 ! -name '*.dat' ! -name '*.ini') ]] ||
    fail "files left behind: $(ls -a "$DATA_FOLDER" "$(dirname "$SETTINGS_FILE")")"
cat "$SM_LOG"
echo "PASS"
