# The program's own events synced with a CalDAV calendar (Radicale on
# 127.0.0.1, its password in gnome-keyring): the calendar added and chosen
# under "Sync My Events and Alarms..." by keys, an event made in the events
# window goes to the server and from there to a second machine (a sync pass
# in a home of its own), which deletes it and makes one of its own: both come
# back after a resume; an event and a weekly meeting put by a third client
# (curl): the event comes into Events.dat after a resume, the meeting stays
# on the server as it was.
source "$(dirname "$0")/lib.sh"
RIG="$E2E_SOURCE/../common/caldav_rig.sh"
SYNC_CHILD="${2:-}"
[[ -r $RIG && -x $SYNC_CHILD ]] && command -v radicale >/dev/null && command -v gnome-keyring-daemon >/dev/null ||
    { echo "no CalDAV server or secret store: skipped"; exit 77; }
source "$RIG"
rig_cleanup() { caldav_rig_stop; e2e_cleanup; }
trap rig_cleanup EXIT
export QT_LOGGING_RULES="$QT_LOGGING_RULES;tavrin.calendars.debug=true"
LOG="$E2E_DIR/program.log"

caldav_rig_keyring_start "$E2E_DIR/keyring" || fail "the secret store did not start"
default_keyring() {
    [[ $(dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets \
        org.freedesktop.Secret.Service.ReadAlias string:default 2>/dev/null) == *collection/login* ]]
}
wait_until 10 default_keyring || { cat "$E2E_DIR/keyring/keyring.log"; fail "no unlocked login keyring"; }
caldav_rig_radicale_start "$E2E_DIR/radicale" || fail "Radicale did not start"
caldav_rig_make_calendar mine "Mine" "#00c000" || fail "no calendar on the server"
COLLECTION="$RADICALE_URL/$RADICALE_USER/mine/"
server_has() { curl -s -f -u "$RADICALE_USER:$RADICALE_PASSWORD" "$COLLECTION" | grep -qF "SUMMARY:$1"; }
EVENTS="$DATA_FOLDER/Events.dat"

start_program_jumpable "@2027-01-08 09:00:00"
wait_until 10 three_icons_docked || { cat "$LOG"; fail "three icons not docked"; }
read -r x y w h id < <(tray_icons)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
wait_until 5 calendar_window || fail "no calendar window"
focus_window "$(calendar_window)"
options_menu "Other &Calendars..."
wait_until 5 visible_window '^Other Calendars$' || fail "no \"Other Calendars\" window"
DIALOG=$(visible_window '^Other Calendars$')
focus_window "$DIALOG"
add_calendar_by_keys "$RADICALE_URL/" 1 Mine

# "Sync My Events and Alarms...": the calendar just added.
focus_window "$DIALOG"
xdotool key alt+s
wait_until 5 visible_window '^Sync My Events and Alarms$' || fail "no sync choice"
focus_window "$(visible_window '^Sync My Events and Alarms$')"
xdotool key Down Return
wait_until 5 gone '^Sync My Events and Alarms$' || fail "the sync choice did not close"
wait_until 5 grep -q '^Collection=.*/mine/' "$SETTINGS_FILE" || { cat "$SETTINGS_FILE"; fail "no [Sync] setting"; }
focus_window "$DIALOG"
xdotool key Escape
wait_until 5 gone '^Other Calendars$' || fail "\"Other Calendars\" did not close"
"$E2E_WMCLOSE" "$(calendar_window)"
wait_until 5 gone "$CALENDAR_TITLE" || fail "calendar window not hidden"

# An event made in the events window, by keys.
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 100 1
EVENTS_TITLE="^Events for Friday, 8 January 2027\$"
wait_until 5 visible_window "$EVENTS_TITLE" || fail "no window '$EVENTS_TITLE'"
EV=$(visible_window "$EVENTS_TITLE")
eval "$(xdotool getwindowgeometry --shell "$EV")"
xdotool mousemove $((X + WIDTH - 51)) $((Y + 50)) click 1
wait_until 5 visible_window '^Event Properties$' || fail "Add opened no editor"
focus_window "$(visible_window '^Event Properties$')"
xdotool key alt+e
xdotool type --delay 10 "Made on A"
xdotool key alt+v
wait_until 5 gone '^Event Properties$' || fail "Save did not close the editor"
"$E2E_WMCLOSE" "$EV"
wait_until 5 gone "$EVENTS_TITLE" || fail "the events window did not close"
wait_until 30 server_has "Made on A" || { tail -n 30 "$LOG"; fail "the event did not reach the server"; }

# The second machine gets it.
B="$E2E_DIR/machine-b"
mkdir -p "$B"
"$SYNC_CHILD" "$B" "$COLLECTION" "$RADICALE_USER" "$RADICALE_PASSWORD" || fail "machine B's sync failed"
grep -qaF "Made on A" "$B/Events.dat" || fail "machine B has not the event"

# A third client puts a yearly event and a weekly meeting.
cat >"$E2E_DIR/yearly.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Tavrin e2e//EN
BEGIN:VEVENT
UID:anniversary@e2e
DTSTAMP:20270101T000000Z
DTSTART:20270120T120000
RRULE:FREQ=YEARLY
SUMMARY:Anniversary from curl
END:VEVENT
END:VCALENDAR
ICS
cat >"$E2E_DIR/weekly.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Tavrin e2e//EN
BEGIN:VEVENT
UID:standup@e2e
DTSTAMP:20270101T000000Z
DTSTART:20270111T093000
DTEND:20270111T094500
RRULE:FREQ=WEEKLY;BYDAY=MO,WE
SUMMARY:Standup
END:VEVENT
END:VCALENDAR
ICS
caldav_rig_put_item mine anniversary "$E2E_DIR/yearly.ics" || fail "the yearly item was not put"
caldav_rig_put_item mine standup "$E2E_DIR/weekly.ics" || fail "the weekly item was not put"
get_standup() { curl -s -f -u "$RADICALE_USER:$RADICALE_PASSWORD" "${COLLECTION}standup.ics"; }
get_standup >"$E2E_DIR/standup-before.ics" || fail "no weekly item on the server"
# A resume (the clock ten minutes on) syncs again.
set_clock "@2027-01-08 09:10:00"
wait_until 30 grep -qaF "Anniversary from curl" "$EVENTS" || { tail -n 30 "$LOG"; fail "the yearly item did not come"; }
! grep -qaF "Standup" "$EVENTS" || fail "the weekly meeting went into Events.dat"
get_standup >"$E2E_DIR/standup-after.ics" || fail "the weekly item is gone from the server"
cmp -s "$E2E_DIR/standup-before.ics" "$E2E_DIR/standup-after.ics" || fail "the weekly item was changed"

# Changes on the second machine come back.
"$SYNC_CHILD" "$B" "$COLLECTION" "$RADICALE_USER" "$RADICALE_PASSWORD" "delete:Made on A" "add:Made on B" ||
    fail "machine B's second sync failed"
set_clock "@2027-01-08 09:20:00"
wait_until 30 grep -qaF "Made on B" "$EVENTS" || { tail -n 30 "$LOG"; fail "B's event did not come"; }
! grep -qaF "Made on A" "$EVENTS" || fail "the event deleted on B is still here"
! server_has "Made on A" || fail "the event deleted on B is still on the server"
echo "sync story passed"
