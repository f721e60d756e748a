# A CalDAV calendar on a real server (Radicale on 127.0.0.1, with a password)
# added through "Options > Other Calendars..." by keys, its password going
# to a real secret store (gnome-keyring on a private bus). Then: its item's
# day is marked in the calendar window (screenshot), the icons' tool tip
# gives the date and the item on lines of their own, the events window lists
# the item, its reminder rings at its minute (faked clock), a change made on
# the server shows after "Refresh Now", and with the server stopped the copy
# stays in use while the error is shown (in the list and once as a
# notification). An .ics file handed to a second start comes up in the
# running copy's import summary, whose "Show as another calendar" keeps it.
# The password is in no file under the user's folders.
source "$(dirname "$0")/lib.sh"
RIG="$E2E_SOURCE/../common/caldav_rig.sh"
[[ -r $RIG ]] && command -v radicale >/dev/null && command -v gnome-keyring-daemon >/dev/null ||
    { echo "no CalDAV server or secret store: skipped"; exit 77; }
[[ -n "${E2E_NOTIFY_SERVER:-}" ]] || { echo "no notification server: skipped"; exit 77; }
source "$RIG"
rig_cleanup() { caldav_rig_stop; e2e_cleanup; }
trap rig_cleanup EXIT
# The lists and the dialog say in the log what they show.
export QT_LOGGING_RULES="$QT_LOGGING_RULES;tavrin.calendars.debug=true"
LOG="$E2E_DIR/program.log"

# A secret store on a private bus: gnome-keyring with its login keyring
# unlocked, the "default" collection as on a desktop, so that no prompt to
# make a new keyring comes up on the screen.
caldav_rig_keyring_start "$E2E_DIR/keyring" || fail "the secret store did not start"
default_keyring() {
    [[ $(dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets \
        org.freedesktop.Secret.Service.ReadAlias string:default 2>/dev/null) == *collection/login* ]]
}
wait_until 10 default_keyring || { cat "$E2E_DIR/keyring/keyring.log"; fail "no unlocked login keyring"; }
NOTIFY_LOG="$E2E_DIR/notify.log"
( trap - EXIT; exec "$E2E_NOTIFY_SERVER" "$NOTIFY_LOG" ) >"$E2E_DIR/notify_server.out" 2>&1 &
E2E_PIDS+=($!)
wait_until 5 grep -q '"call":"ready"' "$NOTIFY_LOG" || fail "notification server did not start"

caldav_rig_radicale_start "$E2E_DIR/radicale" || fail "Radicale did not start"
GREEN='#00c000'
caldav_rig_make_calendar team "Work" "$GREEN" || fail "no calendar on the server"
review() { # summary
    cat <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Tavrin e2e//EN
BEGIN:VEVENT
UID:review@e2e
DTSTAMP:20270101T000000Z
DTSTART:20270108T093000
DTEND:20270108T100000
SUMMARY:$1
LOCATION:Room 4
BEGIN:VALARM
ACTION:DISPLAY
DESCRIPTION:$1
TRIGGER:-PT15M
END:VALARM
END:VEVENT
END:VCALENDAR
ICS
}
review "Design review" >"$E2E_DIR/review.ics"
caldav_rig_put_item team review "$E2E_DIR/review.ics" || fail "the item was not put on the server"
# On a day that is not selected, so its mark is plain to see.
cat >"$E2E_DIR/offsite.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Tavrin e2e//EN
BEGIN:VEVENT
UID:offsite@e2e
DTSTAMP:20270101T000000Z
DTSTART;VALUE=DATE:20270113
DTEND;VALUE=DATE:20270114
SUMMARY:Offsite
END:VEVENT
END:VCALENDAR
ICS
caldav_rig_put_item team offsite "$E2E_DIR/offsite.ics" || fail "the second item was not put on the server"

# Friday 8 January 2027, a quarter of an hour before the reminder.
start_program_jumpable "@2027-01-08 09:00:00"
wait_until 10 three_icons_docked || { cat "$LOG"; fail "three icons not docked"; }
read -r x y w h id < <(tray_icons)
click_icon() { xdotool mousemove $((x + w / 2)) $((y + h / 2)) click "$@" 1; }
show_calendar() {
    calendar_window >/dev/null && [[ -n $(calendar_window) ]] && return 0
    click_icon
    wait_until 5 calendar_window || fail "no calendar window"
}
green_pixels() { # screenshot of the calendar window
    local win; win=$(calendar_window)
    eval "$(xdotool getwindowgeometry --shell "$win")"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$1"
    convert "$1" -fuzz 12% -fill black +opaque "$GREEN" -fill white -opaque "$GREEN" \
        -format '%[fx:round(mean*w*h)]' info:
}
open_other_calendars() {
    show_calendar
    focus_window "$(calendar_window)"
    options_menu "Other &Calendars..."
    wait_until 5 visible_window '^Other Calendars$' || fail "no \"Other Calendars\" window"
    DIALOG=$(visible_window '^Other Calendars$')
    focus_window "$DIALOG"
}
close_other_calendars() {
    focus_window "$DIALOG"
    xdotool key Escape
    wait_until 5 gone '^Other Calendars$' || fail "\"Other Calendars\" did not close"
}

show_calendar
sleep 0.3
before=$(green_pixels "$E2E_DIR/before.png")
(( before == 0 )) || fail "green in the calendar window before any calendar was added ($before pixels)"

# Add, by keys: the address, Find; the server asks for a password.
open_other_calendars
add_calendar_by_keys "$RADICALE_URL/" 1 Work
grep -q "^1\\\\Url=.*/team/" "$SETTINGS_FILE" || { cat "$SETTINGS_FILE"; fail "the calendar is not in the settings"; }
close_other_calendars

# Its day is marked in the calendar's colour.
marked() { (( $(green_pixels "$E2E_DIR/after.png") >= 10 )); }
wait_until 10 marked || fail "no mark in the calendar's colour"
echo "green pixels: before $before, after $(green_pixels "$E2E_DIR/after.png")"
[[ -n "${E2E_KEEP:-}" ]] && cp "$E2E_DIR/after.png" "$E2E_KEEP/other-calendars-marks.png"
"$E2E_WMCLOSE" "$(calendar_window)"
wait_until 5 gone "$CALENDAR_TITLE" || fail "calendar window not hidden"

# The icons' tool tip: the date and the next items, on several lines.
before_tip=$(program_windows)
xdotool mousemove $((x + w / 2 + 1)) $((y + h / 2))
tip_window() { comm -13 <(echo "$before_tip") <(program_windows) | head -n 1; }
tip_shown() { [[ -n $(tip_window) ]]; }
wait_until 10 tip_shown || fail "no tool tip over the icon"
TIP=$(tip_window)
eval "$(xdotool getwindowgeometry --shell "$TIP")"
echo "tool tip ${WIDTH}x${HEIGHT}"
(( HEIGHT > 36 )) || fail "the tool tip has not the date and the items' lines (${WIDTH}x${HEIGHT})"
[[ -n "${E2E_KEEP:-}" ]] && import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$E2E_KEEP/other-calendars-tip.png"
xdotool mousemove 600 600

# The events window of today lists it.
EVENTS_TITLE="^Events for $(LC_ALL=C date -d 2027-01-08 '+%A, %-d %B %Y')\$"
show_events() {
    click_icon --repeat 2 --delay 100
    wait_until 5 visible_window "$EVENTS_TITLE" || { import -window root "$E2E_DIR/no-events.png"; fail "no events window"; }
}
close_events() {
    focus_window "$(visible_window "$EVENTS_TITLE")"
    xdotool key Escape
    wait_until 5 gone "$EVENTS_TITLE" || fail "events window still open"
}
show_events
wait_said 5 'listed "09:30 AM - 10:00 AM Design review, Room 4 [Work]"' "the events window does not list the item"
close_events

# Its reminder, 15 minutes before, rings at 09:15.
ALARM_TITLE='^Tavrin Calendar Alarm - Work$'
set_clock "@2027-01-08 09:14:56"
wait_until 20 visible_window "$ALARM_TITLE" || { cat "$LOG"; fail "the reminder did not ring"; }
grep -q '"summary":"Tavrin Calendar Alarm 09:30 AM"' "$NOTIFY_LOG" || fail "no notification of the reminder"
wait_for_keys "Tavrin Calendar Alarm - Work"
focus_window "$(visible_window "$ALARM_TITLE")"
xdotool key Return
wait_until 5 gone "$ALARM_TITLE" || fail "the reminder's window did not close"

# Changed on the server; "Refresh Now" brings it.
review "Design review moved" >"$E2E_DIR/review.ics"
caldav_rig_put_item team review "$E2E_DIR/review.ics" || fail "the change was not put on the server"
refreshes() { grep -c 'calendar 1 "Work": Refreshing...' "$LOG"; }
rows_said() { grep -c 'calendar 1 "Work": ' "$LOG"; }
open_other_calendars
before_refresh=$(refreshes)
xdotool key alt+n
refreshed() { (( $(refreshes) > before_refresh )) && [[ $(grep -F 'calendar 1 "Work": ' "$LOG" | tail -n 1) != *Refreshing...* ]]; }
wait_until 30 refreshed || fail "\"Refresh Now\" did not refresh"
close_other_calendars
"$E2E_WMCLOSE" "$(calendar_window)"
wait_until 5 gone "$CALENDAR_TITLE" || fail "calendar window not hidden"
show_events
wait_said 5 'listed "09:30 AM - 10:00 AM Design review moved, Room 4 [Work]"' "the changed item is not listed"
close_events

# The server stopped: the error is shown, the copy stays.
kill "$RADICALE_PID"
wait_until 10 sh -c "! kill -0 $RADICALE_PID" || fail "Radicale did not stop"
open_other_calendars
before_refresh=$(refreshes)
xdotool key alt+n
wait_until 45 refreshed || fail "\"Refresh Now\" did not refresh"
wait_said 5 'Showing the copy from' "no error shown for the stopped server"
grep -F 'calendar 1 "Work":' "$LOG" | tail -n 1
close_other_calendars
wait_until 10 grep -q '"summary":"Tavrin Calendar: Work"' "$NOTIFY_LOG" || fail "no notification of the error"
"$E2E_WMCLOSE" "$(calendar_window)"
wait_until 5 gone "$CALENDAR_TITLE" || fail "calendar window not hidden"
lines_before=$(grep -c 'listed "09:30 AM - 10:00 AM Design review moved' "$LOG")
show_events
listed_again() { (( $(grep -c 'listed "09:30 AM - 10:00 AM Design review moved' "$LOG") > lines_before )); }
wait_until 5 listed_again || fail "the copy is not in use with the server stopped"
close_events

# An .ics file handed to a second start: the running copy's import summary,
# whose "Show as another calendar" keeps the file as a calendar.
cat >"$E2E_DIR/holidays.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Tavrin e2e//EN
BEGIN:VEVENT
UID:feast@e2e
DTSTAMP:20270101T000000Z
DTSTART;VALUE=DATE:20270120
DTEND;VALUE=DATE:20270121
RRULE:FREQ=YEARLY
SUMMARY:Feast
END:VEVENT
END:VCALENDAR
ICS
"$PROGRAM" "$E2E_DIR/holidays.ics" >"$E2E_DIR/second.log" 2>&1 || { cat "$E2E_DIR/second.log"; fail "the second start failed"; }
wait_until 10 visible_window '^Import from iCalendar: holidays.ics$' || fail "no import summary for the file handed over"
focus_window "$(visible_window '^Import from iCalendar: holidays.ics$')"
xdotool key alt+a
wait_until 5 gone '^Import from iCalendar: holidays.ics$' || fail "the summary did not close"
stored_url() { grep -qxF "2\\Url=$E2E_DIR/holidays.ics" "$SETTINGS_FILE"; }
wait_until 5 stored_url || { cat "$SETTINGS_FILE"; fail "the file is not kept as another calendar"; }
[[ $(stat -c %s "$DATA_FOLDER/Events.dat" 2>/dev/null || echo 0) == 0 ]] || fail "the file was imported into Events.dat"

# The password is nowhere in the user's files, nor in the log.
if grep -r -l -F -- "$RADICALE_PASSWORD" "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$LOG" 2>/dev/null; then
    fail "the password is in the files above"
fi
[[ $(grep -c '"summary":"Tavrin Calendar: Work"' "$NOTIFY_LOG") == 1 ]] || fail "the error was notified more than once"
echo "PASS"
