# One copy per session: a second start shows the running copy's calendar
# window and ends with status 0; a copy killed with SIGKILL does not keep the
# next start from running.
source "$(dirname "$0")/lib.sh"
need_display
private_session

start_first() {
    start_bg "$T_DIR/first.log" "$PROGRAM"
    FIRST=$LAST_PID
    wait_until 10 test -d "$DATA_FOLDER" || { cat "$T_DIR/first.log"; fail "data folder not created"; }
    wait_until 10 test -S "$XDG_RUNTIME_DIR/TavrinCal-$(id -u).socket" || fail "the first copy does not listen"
    sleep 0.5
    alive "$FIRST" || { cat "$T_DIR/first.log"; fail "first copy ended"; }
}

# Starts the program again in the foreground; it must end by itself, with 0.
second_start_shows_the_window() {
    ! calendar_visible >/dev/null || fail "calendar window visible before the second start"
    timeout 10 "$PROGRAM" >"$T_DIR/second.log" 2>&1
    local rc=$?
    [[ $rc -eq 0 ]] || { cat "$T_DIR/second.log"; fail "second start ended with $rc"; }
    wait_until 5 calendar_visible || fail "calendar window not shown"
    alive "$FIRST" || fail "the first copy ended"
    [[ $(calendar_visible | wc -l) -eq 1 ]] || fail "more than one calendar window"
}

events_visible() { xdotool search --onlyvisible --name '^Events for '; }
# The icons are docked once the panel's corner shows more than its background.
tray_drawn() { (( $(import -window root -crop 60x30+0+0 -format %k info:) > 2 )); }

start_first

# While a window of the program's own is open (today's events, from a double
# click on the tray), a second start ends but shows nothing, as a tray click.
wait_until 10 tray_drawn || fail "no tray icons"
xdotool mousemove 8 15 click --repeat 2 --delay 100 1
wait_until 5 events_visible || fail "double click on the tray did not open today's events"
timeout 10 "$PROGRAM" >"$T_DIR/second.log" 2>&1 || { cat "$T_DIR/second.log"; fail "second start during the events window failed"; }
sleep 1.5
! calendar_visible >/dev/null || fail "calendar window shown while the events window is open"
# Escape closes the dialog. Press and release as two commands: a key sent in
# one command to a window that closes on the press can stay down for good.
timeout 3 xdotool windowfocus --sync "$(events_visible | head -1)" 2>/dev/null
xdotool keydown Escape
xdotool keyup Escape
wait_until 5 sh -c "! xdotool search --onlyvisible --name '^Events for '" || fail "events window did not close"

second_start_shows_the_window

# Killed: the lock and the socket stay behind.
kill -KILL "$FIRST"
wait "$FIRST" 2>/dev/null
wait_until 5 sh -c "! xdotool search --name '^Tavrin Calendar v3\.0 $'" || fail "window of the killed copy still there"
[[ -f "$XDG_RUNTIME_DIR/TavrinCal-$(id -u).lock" ]] || fail "no lock file left by the killed copy"

start_first
sleep 1.5
alive "$FIRST" || { cat "$T_DIR/first.log"; fail "a start after SIGKILL ended"; }
second_start_shows_the_window
echo "PASS"
