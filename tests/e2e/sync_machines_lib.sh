# Helpers for the tests with two machines (A and B): each the real program
# with a home of its own, on a display of its own with its own tray host;
# one Radicale, one secret store and one notification server on a private
# bus for both. B reaches the server through a fault proxy ($PROXY_MODE).
# "on a" / "on b" makes the helpers of lib.sh act on that machine.
# Sourced after lib.sh and caldav_rig.sh.
export QT_LOGGING_RULES="$QT_LOGGING_RULES;tavrin.calendars.debug=true;tavrin.sync.debug=true"
MACHINE_A_DIR=$E2E_DIR
MACHINE_B_DIR=$E2E_DIR/machine-b
declare -A MACHINE_PID=()
DISPLAY_A=${DISPLAY:-}
RUNTIME_A=${XDG_RUNTIME_DIR:-}
if [[ -z $RUNTIME_A ]]; then
    RUNTIME_A=$E2E_DIR/run
    mkdir -p "$RUNTIME_A" && chmod 700 "$RUNTIME_A"
fi

machines_cleanup() {
    caldav_rig_stop
    e2e_cleanup
}

machines_start_servers() {
    start_notify_server
    # B's windows as a screen reader finds them, to read the dialog's sync
    # status (where AT-SPI is installed).
    ATSPI_PY=${TAVRIN_PYTHON3:-/usr/bin/python3}
    local launcher
    launcher=$(ls /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher 2>/dev/null | head -1)
    ATSPI_OK=
    if [[ -n $launcher ]] && "$ATSPI_PY" -c 'import pyatspi' 2>/dev/null; then
        ( trap - EXIT; exec setsid "$launcher" --launch-immediately --a11y=1 ) >"$E2E_DIR/atspi.log" 2>&1 &
        E2E_PIDS+=($!)
        wait_until 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress ||
            fail "no accessibility bus"
        ATSPI_OK=1
    fi
    caldav_rig_keyring_start "$E2E_DIR/keyring" --current-bus || fail "the secret store did not start"
    default_keyring() {
        [[ $(dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets \
            org.freedesktop.Secret.Service.ReadAlias string:default 2>/dev/null) == *collection/login* ]]
    }
    wait_until 10 default_keyring || { cat "$E2E_DIR/keyring/keyring.log"; fail "no unlocked login keyring"; }
    caldav_rig_radicale_start "$E2E_DIR/radicale" || fail "Radicale did not start"
    caldav_rig_make_calendar mine "Mine" "#00c000" || fail "no calendar on the server"
    COLLECTION="$RADICALE_URL/$RADICALE_USER/mine/"
    PROXY_MODE="$E2E_DIR/proxy-mode"
    echo pass >"$PROXY_MODE"
    PROXY_PORT=$(caldav_rig_free_port)
    ( trap - EXIT; exec /usr/bin/python3 "$PROXY" "$PROXY_PORT" "$RADICALE_URL" "$PROXY_MODE" ) \
        >"$E2E_DIR/proxy.log" 2>&1 &
    E2E_PIDS+=($!)
    PROXY_URL="http://127.0.0.1:$PROXY_PORT"
    wait_until 10 curl -s -o /dev/null -u "$RADICALE_USER:$RADICALE_PASSWORD" "$PROXY_URL/" ||
        fail "the fault proxy did not start"
}

# B's display: a second Xvfb with its own tint2.
machines_start_display_b() {
    local fifo="$E2E_DIR/xvfb-b.fifo" n=
    mkfifo "$fifo" || fail "no fifo for the second display"
    ( trap - EXIT; exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" ) \
        >"$E2E_DIR/xvfb-b.log" 2>&1 &
    E2E_PIDS+=($!)
    read -r -t 20 n <"$fifo"
    [[ $n =~ ^[0-9]+$ ]] || fail "the second display did not start"
    DISPLAY_B=":$n"
    DISPLAY=$DISPLAY_B wait_until 10 xdpyinfo || fail "the second display does not answer"
    DISPLAY=$DISPLAY_B xprop -root -f _NET_NUMBER_OF_DESKTOPS 32c -set _NET_NUMBER_OF_DESKTOPS 1
    DISPLAY=$DISPLAY_B xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,0,1024,768
    sed -e 's/^panel_items.*/panel_items = S/' -e 's/^panel_size.*/panel_size = 300 30/' \
        -e 's/^panel_position.*/panel_position = top left horizontal/' \
        -e 's/^systray_sort.*/systray_sort = left2right/' -e 's/^systray_icon_size.*/systray_icon_size = 16/' \
        /etc/xdg/tint2/tint2rc >"$E2E_DIR/tint2rc-b"
    ( trap - EXIT; DISPLAY=$DISPLAY_B exec tint2 -c "$E2E_DIR/tint2rc-b" ) >"$E2E_DIR/tint2-b.log" 2>&1 &
    E2E_PIDS+=($!)
    DISPLAY=$DISPLAY_B wait_until 10 xdotool search --class tint2 || fail "no tray host on the second display"
}

on() { # a|b
    MACHINE=$1
    local base=$MACHINE_A_DIR
    # A runtime folder each: one program runs per user session there. The
    # sound server stays the one of A's session.
    if [[ $1 == b ]]; then
        base=$MACHINE_B_DIR
        export DISPLAY=$DISPLAY_B XDG_RUNTIME_DIR=$MACHINE_B_DIR/run
        [[ -S $RUNTIME_A/pulse/native ]] && export PULSE_SERVER="unix:$RUNTIME_A/pulse/native"
        [[ -n ${ATSPI_OK:-} ]] && export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    else
        export DISPLAY=$DISPLAY_A XDG_RUNTIME_DIR=$RUNTIME_A
        unset PULSE_SERVER QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    fi
    export HOME="$base/home" XDG_CONFIG_HOME="$base/config" XDG_DATA_HOME="$base/data" XDG_CACHE_HOME="$base/cache"
    DATA_FOLDER="$XDG_DATA_HOME/Orvane Systems/Tavrin Calendar"
    SETTINGS_FILE="$XDG_CONFIG_HOME/TavrinCal/TavrinCal.ini"
    LOG="$base/program-$1.log"
    CLOCK_FILE="$base/now"
    PROGRAM_PID=${MACHINE_PID[$1]:-}
}

# Starts the program of the current machine with a clock that set_clock moves.
start_machine() { # faked start time
    [[ -n "$FAKETIME_LIB" ]] || fail "libfaketime not installed"
    [[ -f $CLOCK_FILE ]] || echo "$1" >"$CLOCK_FILE"
    LD_PRELOAD="$FAKETIME_LIB" FAKETIME_TIMESTAMP_FILE="$CLOCK_FILE" FAKETIME_NO_CACHE=1 \
        FAKETIME_DONT_FAKE_MONOTONIC=1 setsid "$PROGRAM" >>"$LOG" 2>&1 &
    PROGRAM_PID=$!
    MACHINE_PID[$MACHINE]=$PROGRAM_PID
    E2E_PIDS+=("$PROGRAM_PID")
    wait_until 20 three_icons_docked || { tail -n 20 "$LOG"; xwininfo -root -tree | head -30; wait $PROGRAM_PID; echo "exit $?"; cat "$LOG"; env | grep -E "^(DISPLAY|XDG|HOME|DBUS)"; fail "machine $MACHINE: three icons not docked"; }
}

machines_start_both() { # faked start time
    machines_start_display_b
    mkdir -p "$MACHINE_B_DIR"/{home,config,data,cache,run}
    chmod 700 "$MACHINE_B_DIR/run"
    on a; start_machine "$1"
    on b; start_machine "$1"
}

sync_passes() { grep -c 'sync pass [0-9]* ' "$LOG"; }
sync_passes_above() { (( $(grep -c 'sync pass [0-9]* ' "$LOG") > $1 )); }
last_pass_failed() { grep 'sync pass [0-9]* ' "$LOG" | tail -n 1 | grep -q 'sync pass [0-9]* failed'; }
last_pass_ok() { grep 'sync pass [0-9]* ' "$LOG" | tail -n 1 | grep -q 'sync pass [0-9]* ok'; }

server_text() { curl -s -f -u "$RADICALE_USER:$RADICALE_PASSWORD" "$COLLECTION"; }
server_has() { server_text | grep -qF "SUMMARY:$1"; }
server_lacks() { local t; t=$(server_text) && ! grep -qF "SUMMARY:$1" <<<"$t"; }
server_count() { server_text | grep -cF "SUMMARY:$1"; }
file_lacks() { ! grep -qaF "$1" "$2"; }
count_in_events() { grep -aoF "$1" "$DATA_FOLDER/Events.dat" | wc -l; }

tray_icon_xy() { # prints the middle of the first icon
    local x y w h id
    read -r x y w h id < <(tray_icons)
    echo "$((x + w / 2)) $((y + h / 2))"
}
open_calendar_window() {
    local xy; xy=$(tray_icon_xy)
    xdotool mousemove ${xy% *} ${xy#* } click 1
    wait_until 10 calendar_window || fail "machine $MACHINE: no calendar window"
    focus_window "$(calendar_window)"
}
close_calendar_window() {
    "$E2E_WMCLOSE" "$(calendar_window)"
    wait_until 10 gone "$CALENDAR_TITLE" || fail "machine $MACHINE: calendar window not hidden"
}
open_other_calendars() {
    open_calendar_window
    options_menu "Other &Calendars..."
    wait_until 10 visible_window '^Other Calendars$' || fail "machine $MACHINE: no \"Other Calendars\" window"
    OTHER_DIALOG=$(visible_window '^Other Calendars$')
    focus_window "$OTHER_DIALOG"
}
close_other_calendars() {
    focus_window "$OTHER_DIALOG"
    xdotool key Escape
    wait_until 10 gone '^Other Calendars$' || fail "machine $MACHINE: \"Other Calendars\" did not close"
    close_calendar_window
}

# Adds the server's calendar in "Other Calendars" and syncs with it; waits
# for the first pass to end well unless told "nowait".
add_synced_calendar() { # server address [nowait]
    open_other_calendars
    add_calendar_by_keys "$1" 1 Mine
    focus_window "$OTHER_DIALOG"
    xdotool key alt+s
    wait_until 10 visible_window '^Sync My Events and Alarms$' || fail "machine $MACHINE: no sync choice"
    focus_window "$(visible_window '^Sync My Events and Alarms$')"
    xdotool key Down Return
    wait_until 10 gone '^Sync My Events and Alarms$' || fail "machine $MACHINE: the sync choice did not close"
    wait_until 10 grep -q '^Collection=.*/mine/' "$SETTINGS_FILE" || fail "machine $MACHINE: no [Sync] setting"
    # The first pass runs while the dialog is open.
    [[ ${2:-} == nowait ]] ||
        wait_until 30 last_pass_ok || { tail -n 20 "$LOG"; fail "machine $MACHINE: the first sync did not end well"; }
    close_other_calendars
}

# "Refresh Now" in Other Calendars: a sync pass of the own events too. With
# a pattern, the dialog's sync status must then read so (B only, through
# AT-SPI where installed).
refresh_now() { # [status pattern, e.g. "Sync failed: *"]
    local before; before=$(grep -c 'sync pass [0-9]* ' "$LOG")
    open_other_calendars
    local refreshing; refreshing=$(grep -c 'calendar 1 "Mine": Refreshing...' "$LOG")
    xdotool key alt+n
    # The button's click comes a moment after its key.
    refresh_began() { (( $(grep -c 'calendar 1 "Mine": Refreshing...' "$LOG") > refreshing )); }
    wait_until 30 refresh_began || fail "machine $MACHINE: \"Refresh Now\" did not refresh"
    # The pass runs while the dialog is open, as the user waits for it there.
    wait_until 30 sync_passes_above "$before" || { tail -n 20 "$LOG"; fail "machine $MACHINE: Refresh Now made no sync pass"; }
    if [[ -n ${1:-} ]]; then
        if [[ -n ${ATSPI_OK:-} && $MACHINE == b ]]; then
            "$ATSPI_PY" "$E2E_SOURCE/atspi_check.py" "$PROGRAM_PID" find label "$1" >/dev/null ||
                fail "machine $MACHINE: the dialog's sync status does not read '$1'"
            echo "the dialog says '$1'"
        else
            echo "no AT-SPI: the dialog's status not read"
        fi
    fi
    close_other_calendars
}

# The day's events window from a double click on the tray icon.
EVENTS_TITLE='^Events for '
open_events_window() {
    local xy; xy=$(tray_icon_xy)
    xdotool mousemove ${xy% *} ${xy#* } click --repeat 2 --delay 100 1
    wait_until 10 visible_window "$EVENTS_TITLE" || fail "machine $MACHINE: no events window"
    EVENTS_WINDOW=$(visible_window "$EVENTS_TITLE")
    eval "$(xdotool getwindowgeometry --shell "$EVENTS_WINDOW")"
    EV_X=$X EV_Y=$Y EV_W=$WIDTH
    focus_window "$EVENTS_WINDOW"
}
close_events_window() {
    "$E2E_WMCLOSE" "$EVENTS_WINDOW"
    wait_until 10 gone "$EVENTS_TITLE" || fail "machine $MACHINE: the events window did not close"
}
# The editor: the description typed over, saved.
type_description_and_save() { # text
    wait_until 10 visible_window '^Event Properties$' || fail "machine $MACHINE: no event editor"
    focus_window "$(visible_window '^Event Properties$')"
    xdotool key alt+e ctrl+a
    xdotool type --delay 10 "$1"
    xdotool key alt+v
    wait_until 10 gone '^Event Properties$' || fail "machine $MACHINE: Save did not close the editor"
}
add_event() { # description
    open_events_window
    xdotool mousemove $((EV_X + EV_W - 51)) $((EV_Y + 50)) click 1
    type_description_and_save "$1"
    close_events_window
}
# The first line of the day's list.
first_line_xy() { echo "$((EV_X + 40)) $((EV_Y + 52))"; }
edit_first_event() { # new description
    open_events_window
    local xy; xy=$(first_line_xy)
    xdotool mousemove ${xy% *} ${xy#* } click --repeat 2 --delay 100 1
    type_description_and_save "$1"
    close_events_window
}
delete_first_event() {
    open_events_window
    local xy; xy=$(first_line_xy)
    xdotool mousemove ${xy% *} ${xy#* } click 1
    # From the list: Add, Edit, Delete.
    xdotool key Tab Tab Tab space
    wait_until 10 messages_are 1 || fail "machine $MACHINE: no question before the delete"
    focus_window "$(messages)"
    xdotool key alt+y
    wait_until 10 messages_are 0 || fail "machine $MACHINE: the question did not close"
    close_events_window
}

# A daily alarm on every day, by keys in "Daily Alarms...".
add_daily_alarm() { # time as typed (9:30AM) message
    open_calendar_window
    options_menu "Daily Alarms..."
    wait_until 10 visible_window '^Daily Alarm Setup$' || fail "machine $MACHINE: no alarm list"
    local list; list=$(visible_window '^Daily Alarm Setup$')
    focus_window "$list"
    xdotool key Tab space
    wait_until 10 visible_window '^Daily Alarm Properties$' || fail "machine $MACHINE: Add opened no alarm editor"
    focus_window "$(visible_window '^Daily Alarm Properties$')"
    xdotool key alt+a Down alt+t
    xdotool type --delay 60 "$1"
    local day
    for day in u n e w h f s; do xdotool key "alt+$day"; done
    xdotool key alt+m
    xdotool type --delay 10 "$2"
    xdotool key alt+v
    wait_until 10 gone '^Daily Alarm Properties$' || fail "machine $MACHINE: Save did not close the alarm editor"
    focus_window "$list"
    xdotool key Return
    wait_until 10 gone '^Daily Alarm Setup$' || fail "machine $MACHINE: the alarm list did not close"
    close_calendar_window
}

# The records of each side, one line each (sync_records.py).
RECORDS="$E2E_SOURCE/sync_records.py"
event_lines() { /usr/bin/python3 "$RECORDS" events "$DATA_FOLDER/Events.dat" | sort; }
server_lines() {
    server_text >"$E2E_DIR/collection.ics" || return 1
    /usr/bin/python3 "$RECORDS" server "$E2E_DIR/collection.ics" | sort
}
# The sides hold the expected records, each once.
same_records() { # file of expected lines (sorted) what
    local got="$E2E_DIR/got.txt"
    "${@:3}" >"$got" || fail "$2: could not be read"
    local twice; twice=$(uniq -d "$got" | head -n 3 | tr '\n' ',')
    [[ -z $twice ]] || fail "$2 holds records twice: $twice"
    cmp -s "$1" "$got" || fail "$2 differs: $(diff "$1" "$got" | grep '^[<>]' | head -n 4 | tr '\n' ' ')($(wc -l <"$got") records, want $(wc -l <"$1"))"
}

# Passes until one has nothing left to do (each after a clock jump of ten
# minutes, as after a resume): the sides are then settled.
settle() { # faked time of the first jump, minutes since midnight (e.g. 550 = 09:10)
    local minute=$1 tries passes
    for ((tries = 0; tries < 6; tries++)); do
        passes=$(sync_passes)
        set_clock "@$DAY $(printf '%02d:%02d' $((minute / 60)) $((minute % 60))):00"
        minute=$((minute + 10))
        wait_until 120 sync_passes_above "$passes" || { tail -n 5 "$LOG"; fail "machine $MACHINE: no pass after the clock moved on"; }
        # The pass that ran then, and any that it asked for.
        wait_until 60 pass_idle
        grep 'sync pass [0-9]* ' "$LOG" | tail -n 1 | grep -q 'ok: [0-9]* requests, 0 up, 0 deleted, 0 fetched, 0 conflicts' &&
            return 0
    done
    tail -n 5 "$LOG"
    fail "machine $MACHINE: the sync did not settle"
}
# No pass has ended for a second (none running asks for another).
pass_idle() {
    local n; n=$(sync_passes)
    sleep 1
    (( $(sync_passes) == n ))
}
told() { grep -c '"call":"Notify"' "$NOTIFY_LOG"; }
told_at_least() { (( $(told) >= $1 )); }
