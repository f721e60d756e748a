# A desktop with no notification area: 10 s after start one desktop
# notification (on a private session bus, to our own test server) says where
# the calendar lives and how to reach it, with the same text on standard
# error; a second start shows the calendar window; "&Minimize" keeps it on
# screen for the task list; a click on the notification brings it back after
# the close box; and once a tray host appears the icons dock and "&Minimize"
# hides the window as before.
source "$(dirname "$0")/lib.sh"
source "$E2E_SOURCE/../../tools/testrig.sh"
trap 'e2e_cleanup; rig_stop' EXIT
rig_start --no-sound --no-tray >/dev/null || fail "no display"
start_notify_server

notices() { grep -c '"call":"Notify"' "$NOTIFY_LOG"; }
map_state() { xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Map State: //p'; }
# Whether the window offers the window manager a minimize (Motif function bit 8).
can_minimize() {
    local f; f=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | awk -F'= ' '{ split($2, v, ", "); print v[2] }')
    (( (f & 8) != 0 ))
}

start_program
sleep 6
program_alive || { cat "$E2E_DIR/program.log"; fail "program ended"; }
[[ $(notices) -eq 0 ]] || fail "notice given before the program waited for a tray host"
wait_until 10 grep -q '"call":"Notify"' "$NOTIFY_LOG" || { cat "$E2E_DIR/program.log"; fail "no notification"; }
sleep 2
[[ $(notices) -eq 1 ]] || fail "$(notices) notifications, not one"
IFS=$'\t' read -r ID BODY < <(python3 -c '
import json, sys
for line in open(sys.argv[1]):
    call = json.loads(line)
    if call["call"] == "Notify":
        print(call["id"], call["body"], sep="\t")' "$NOTIFY_LOG")
echo "notice: $BODY"
for words in "notification area" "AppIndicator extension" "again from the applications menu"; do
    [[ "$BODY" == *"$words"* ]] || fail "the notice does not mention '$words'"
done
grep -qF "$BODY" "$E2E_DIR/program.log" || fail "the notice is not on standard error"

# A second start shows the calendar window and ends.
timeout 10 "$PROGRAM" >"$E2E_DIR/second.log" 2>&1 || fail "second start failed"
wait_until 5 calendar_window || fail "a second start showed no calendar window"
WIN=$(calendar_window)
can_minimize "$WIN" || fail "no minimize button while there is no tray host"

# "&Minimize" of "&Main" keeps the window mapped: it
# stays in the task list, where hiding would withdraw it.
main_menu m
sleep 0.5
[[ "$(map_state "$WIN")" == IsViewable ]] || fail "Minimize withdrew the window ($(map_state "$WIN"))"
program_alive || fail "program ended"

# The close box hides it; the notification brings it back.
"$E2E_WMCLOSE" "$WIN"
wait_until 5 gone "$CALENDAR_TITLE" || fail "close box did not hide"
notify_invoke "$ID" default
wait_until 5 calendar_window || fail "a click on the notification showed no calendar window"

# A tray host comes: the icons dock, and "&Minimize" hides again.
rig_start_tint2
wait_until 10 three_icons_docked || fail "icons did not dock once a tray host came"
sleep 1.5
WIN=$(calendar_window)
[[ -n "$WIN" ]] || fail "calendar window gone when the host came"
! can_minimize "$WIN" || fail "the minimize button stayed once a tray host came"
main_menu m
wait_until 5 gone "$CALENDAR_TITLE" ||
    fail "with a tray host, Minimize did not hide the window"
[[ $(notices) -eq 1 ]] || fail "another notice came"
echo "PASS"
