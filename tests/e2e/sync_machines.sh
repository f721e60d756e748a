# Two machines, each the real program in a home of its own on a display of
# its own, synced with one CalDAV calendar (Radicale on 127.0.0.1; B reaches
# it through a fault proxy, so B alone can go offline). All through the
# windows by keys and clicks:
# - an event and a daily alarm made on A come to B by B's "Refresh Now"; the
#   alarm rings once on B (not again as the synced calendar's reminder);
# - an edit made on B comes back to A; a delete on A goes from B;
# - the same event edited on both while B is offline: once B is back the
#   newer (B's) edit is the record and A's is kept as a "(conflict copy)", on
#   both machines and on the server.
source "$(dirname "$0")/lib.sh"
RIG="$E2E_SOURCE/../common/caldav_rig.sh"
PROXY="$E2E_SOURCE/../common/fault_proxy.py"
[[ -r $RIG ]] && command -v radicale >/dev/null && command -v gnome-keyring-daemon >/dev/null ||
    { echo "no CalDAV server or secret store: skipped"; exit 77; }
source "$RIG"
source "$E2E_SOURCE/sync_machines_lib.sh"
trap machines_cleanup EXIT

machines_start_servers
machines_start_both "@2027-01-08 09:00:00"
on a; add_synced_calendar "$RADICALE_URL/"
on b; add_synced_calendar "$PROXY_URL/"

# An event and a daily alarm made on A, by keys.
on a
add_event "Made on A"
add_daily_alarm "9:30AM" "Stretch now"
wait_until 30 server_has "Made on A" || { tail -n 20 "$LOG"; fail "A's event did not reach the server"; }
wait_until 30 server_has "Stretch now" || { tail -n 20 "$LOG"; fail "A's alarm did not reach the server"; }

# B's "Refresh Now" brings both.
on b
refresh_now
wait_until 30 grep -qaF "Made on A" "$DATA_FOLDER/Events.dat" || { tail -n 20 "$LOG"; fail "B has not A's event"; }
wait_until 30 grep -qaF "Stretch now" "$DATA_FOLDER/Alarms.dat" || { tail -n 20 "$LOG"; fail "B has not A's alarm"; }
# The alarm rings on B at its time: once, as the alarm, and not again as a
# reminder of the synced calendar. Both would open in the same minute's check.
passes=$(sync_passes)
set_clock "@2027-01-08 09:29:40"
wait_until 30 sync_passes_above "$passes" || fail "B did not sync after its clock moved on"
ALARM_TITLE='^Tavrin Calendar Alarm D1$'
wait_until 40 visible_window "$ALARM_TITLE" || { tail -n 20 "$LOG"; fail "A's alarm did not ring on B"; }
wait_until 10 grep -qF 'keys reach "Tavrin Calendar Alarm D1"' "$LOG" || fail "B's alarm window never took keys"
(( $(window_count '^Tavrin Calendar Alarm') == 1 )) ||
    fail "the alarm rang $(window_count '^Tavrin Calendar Alarm') times on B: $(xdotool search --onlyvisible --name '^Tavrin Calendar Alarm' getwindowname %@ | tr '\n' ',')"
focus_window "$(visible_window "$ALARM_TITLE")"
xdotool key Return
wait_until 10 gone "$ALARM_TITLE" || fail "B's alarm window did not close"

# An edit on B comes back to A.
edit_first_event "Edited on B"
wait_until 30 server_has "Edited on B" || { tail -n 20 "$LOG"; fail "B's edit did not reach the server"; }
on a
refresh_now
wait_until 30 grep -qaF "Edited on B" "$DATA_FOLDER/Events.dat" || { tail -n 20 "$LOG"; fail "B's edit did not come to A"; }
! grep -qaF "Made on A" "$DATA_FOLDER/Events.dat" || fail "A kept the text B replaced"

# A delete on A goes from B too.
delete_first_event
wait_until 30 server_lacks "Edited on B" || { tail -n 20 "$LOG"; fail "A's delete did not reach the server"; }
on b
refresh_now
wait_until 30 file_lacks "Edited on B" "$DATA_FOLDER/Events.dat" || { tail -n 20 "$LOG"; fail "B still has the event A deleted"; }
echo "propagation passed"

# The same event edited on both while B is offline.
on a
add_event "Shared plan"
wait_until 30 server_has "Shared plan" || fail "the shared event did not reach the server"
on b
refresh_now
wait_until 30 grep -qaF "Shared plan" "$DATA_FOLDER/Events.dat" || fail "B has not the shared event"
echo drop >"$PROXY_MODE"
on a
edit_first_event "Plan by A"
wait_until 30 server_has "Plan by A" || fail "A's edit did not reach the server"
on b
passes=$(sync_passes)
edit_first_event "Plan by B"
# Offline, the edit waits; the failed pass says so.
wait_until 30 sync_passes_above "$passes" || fail "B made no pass while offline"
last_pass_failed || { tail -n 5 "$LOG"; fail "B's pass while offline did not fail"; }
echo pass >"$PROXY_MODE"
refresh_now
wait_until 30 server_has "Plan by B" || { tail -n 20 "$LOG"; fail "B's edit did not reach the server once online"; }
wait_until 30 server_has "Plan by A (conflict copy)" || { tail -n 20 "$LOG"; fail "no conflict copy on the server"; }
wait_until 30 grep -qaF "Plan by A (conflict copy)" "$DATA_FOLDER/Events.dat" || fail "no conflict copy on B"
on a
refresh_now
wait_until 30 grep -qaF "Plan by B" "$DATA_FOLDER/Events.dat" || fail "B's newer edit did not win on A"
wait_until 30 grep -qaF "Plan by A (conflict copy)" "$DATA_FOLDER/Events.dat" || fail "no conflict copy on A"
for m in a b; do
    on $m
    n=$(count_in_events "Plan by A")
    (( n == 1 )) || fail "machine $m holds $n records with A's text, want the one conflict copy"
    n=$(count_in_events "Plan by B")
    (( n == 1 )) || fail "machine $m holds $n records with B's text, want 1"
done
n=$(server_count "Plan by")
(( n == 2 )) || fail "the server holds $n items of the shared event, want 2"
echo "conflict passed"
