# Two machines (see sync_machines_lib.sh) and what goes wrong during a sync:
# - A, with 1,000 events, is killed (SIGKILL) at a random moment of each of
#   20 starts while it syncs (its first upload, then each time records added
#   here while it was stopped and items put on the server by a third client):
#   at the end Events.dat and the server hold every record once, and so does
#   B after its "Refresh Now";
# - B's server answers 500, is stopped in the middle of B's uploads, and is
#   slow: B's Events.dat stays as it was, the error is told once as a
#   notification, and once the server is well B's sync completes.
# SYNC_FAULTS_SEED repeats a run's random moments.
source "$(dirname "$0")/lib.sh"
RIG="$E2E_SOURCE/../common/caldav_rig.sh"
PROXY="$E2E_SOURCE/../common/fault_proxy.py"
[[ -r $RIG ]] && command -v radicale >/dev/null && command -v gnome-keyring-daemon >/dev/null ||
    { echo "no CalDAV server or secret store: skipped"; exit 77; }
source "$RIG"
source "$E2E_SOURCE/sync_machines_lib.sh"
trap machines_cleanup EXIT
SEED=${SYNC_FAULTS_SEED:-$((RANDOM * 32768 + RANDOM))}
RANDOM=$SEED
echo "random moments from seed $SEED (SYNC_FAULTS_SEED)"
DAY=2027-01-08
EXPECTED="$E2E_DIR/expected.txt"

machines_start_servers
mkdir -p "$MACHINE_A_DIR/data/Orvane Systems/Tavrin Calendar"
on a
/usr/bin/python3 "$RECORDS" seed "$DATA_FOLDER/Events.dat" 1000 "$DAY" || fail "could not seed Events.dat"
machines_start_both "@$DAY 09:00:00"
on b; add_synced_calendar "$PROXY_URL/"
on a; add_synced_calendar "$RADICALE_URL/" nowait

# Third-client items, yearly, on the same day.
put_server_items() { # prefix count
    local i uid
    for ((i = 1; i <= $2; i++)); do
        uid="${1// /-}-$i"
        printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin e2e//EN\r\nBEGIN:VEVENT\r\nUID:%s@e2e\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270108T120000\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:%s %04d\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' \
            "$uid" "$1" "$i" >"$E2E_DIR/item.ics"
        caldav_rig_put_item mine "$uid" "$E2E_DIR/item.ics" || fail "the third client's item $uid was not put"
    done
}
passes=$(sync_passes)
kill_a() {
    kill -KILL -- "-$PROGRAM_PID" 2>/dev/null || kill -KILL "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null
}
rounds_started=$SECONDS
during=0
for ((round = 1; round <= 20; round++)); do
    # A random moment of the start and its sync: 0.2 to 3.5 s after the icons.
    sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.2f", 0.2 + 3.3 * r / 32768 }')"
    sync_passes_above "$passes" || ((++during))
    kill_a
    if ((round == 4)); then
        # The first sync of the 1,000 ends once; the later kills come
        # during the passes that follow it.
        passes=$(sync_passes)
        start_machine "@$DAY 09:00:00"
        wait_until 180 sync_passes_above "$passes" || { tail -n 5 "$LOG"; fail "A's first sync did not end"; }
        last_pass_ok || { tail -n 5 "$LOG"; fail "A's first sync failed"; }
        kill_a
    fi
    # Changed here while A was stopped (as by a copy of the file), and on
    # the server by a third client.
    /usr/bin/python3 "$RECORDS" seed "$DATA_FOLDER/Events.dat" 2 "$DAY" "Round $round" ||
        fail "could not add to Events.dat"
    if ((round > 4)); then
        /usr/bin/python3 "$RECORDS" edit "$DATA_FOLDER/Events.dat" $(((round - 5) * 10 + 1)) $(((round - 4) * 10)) " edited" ||
            fail "could not edit Events.dat"
    fi
    put_server_items "Server $round" 3
    passes=$(sync_passes)
    start_machine "@$DAY 09:00:00"
done
echo "20 kills in $((SECONDS - rounds_started)) s, $during of them before that start's pass had ended"
((during > 0)) || fail "no kill came during a sync"
{
    /usr/bin/python3 -c 'for i in range(1000): print("Seed %04d%s" % (i + 1, " edited" if i < 160 else ""))'
    for ((round = 1; round <= 20; round++)); do
        for i in 1 2; do printf 'Round %d %04d\n' "$round" "$i"; done
        for i in 1 2 3; do printf 'Server %d %04d\n' "$round" "$i"; done
    done
} | sort >"$EXPECTED"

# The last start syncs to the end; then a pass has nothing to do.
wait_until 180 sync_passes_above "$passes" || { tail -n 20 "$LOG"; fail "A's sync did not end after the kills"; }
settle $((9 * 60 + 10))
same_records "$EXPECTED" "A's Events.dat" event_lines
same_records "$EXPECTED" "the server" server_lines
on b
refresh_now
last_pass_ok || { tail -n 5 "$LOG"; fail "B's pass failed"; }
same_records "$EXPECTED" "B's Events.dat" event_lines
echo "kills passed (${SECONDS} s in)"

# B's server answers 500 (after the first request): nothing changes on B,
# and the error is told once, also when the next pass fails the same way.
put_server_items "Later" 5
for i in $(seq 1 5); do printf 'Later %04d\n' "$i"; done >>"$EXPECTED"
sort -o "$EXPECTED" "$EXPECTED"
cp "$DATA_FOLDER/Events.dat" "$E2E_DIR/b-before.dat"
(( $(told) == 0 )) || fail "an error was told before any"
echo "1:500" >"$PROXY_MODE"
refresh_now "Sync failed: *"
last_pass_failed || { tail -n 5 "$LOG"; fail "B's pass did not fail on a 500"; }
grep 'sync pass [0-9]* ' "$LOG" | tail -n 1 | grep -q 'Sync failed: ' || fail "the status does not tell the error"
wait_until 10 told_at_least 1 || fail "the error was not told"
refresh_now
last_pass_failed || fail "B's second pass did not fail"
cmp -s "$E2E_DIR/b-before.dat" "$DATA_FOLDER/Events.dat" || fail "B's Events.dat changed during the failed passes"
(( $(told) == 1 )) || fail "the error was told $(told) times"
echo "500 passed (${SECONDS} s in)"

# Stopped in the middle of B's uploads: records B got while it was stopped.
echo pass >"$PROXY_MODE"
kill -TERM "$PROGRAM_PID"; wait "$PROGRAM_PID" 2>/dev/null
/usr/bin/python3 "$RECORDS" seed "$DATA_FOLDER/Events.dat" 200 "$DAY" "From B" || fail "could not add to B's Events.dat"
for i in $(seq 1 200); do printf 'From B %04d\n' "$i"; done >>"$EXPECTED"
sort -o "$EXPECTED" "$EXPECTED"
cp "$DATA_FOLDER/Events.dat" "$E2E_DIR/b-before.dat"
ITEMS="$E2E_DIR/radicale/collections/collection-root/$RADICALE_USER/mine"
on_server() { ls "$ITEMS" | wc -l; }
items_before=$(on_server)
passes=$(sync_passes)
# Slow after the first requests, so that the stop comes while most are
# still to go, however fast the machine.
echo "30:slow" >"$PROXY_MODE"
start_machine "@$DAY 09:20:00"
some_sent() { (( $(on_server) >= items_before + 20 )); }
wait_until 60 some_sent || { tail -n 5 "$LOG"; fail "B's uploads did not start"; }
kill "$RADICALE_PID"; wait "$RADICALE_PID" 2>/dev/null
wait_until 60 sync_passes_above "$passes" || fail "B's pass did not end with the server stopped"
last_pass_failed || fail "B's pass with the server stopped did not fail"
(( $(on_server) < items_before + 200 )) || fail "the server was stopped too late: everything went"
cmp -s "$E2E_DIR/b-before.dat" "$DATA_FOLDER/Events.dat" || fail "B's Events.dat changed when the server stopped"
echo "stopped mid-sync (${SECONDS} s in)"
# The same server again.
echo pass >"$PROXY_MODE"
radicale --config "" --server-hosts "127.0.0.1:$RADICALE_PORT" --server-ssl False \
    --storage-filesystem-folder "$E2E_DIR/radicale/collections" --auth-type htpasswd \
    --auth-htpasswd-filename "$E2E_DIR/radicale/users" --auth-htpasswd-encryption plain \
    --logging-level warning >>"$E2E_DIR/radicale/radicale.log" 2>&1 &
RADICALE_PID=$!
CALDAV_RIG_PIDS+=("$RADICALE_PID")
caldav_rig_wait curl -s -o /dev/null -u "$RADICALE_USER:$RADICALE_PASSWORD" "$RADICALE_URL/" || fail "Radicale did not start again"

refresh_now "Synced at *"
last_pass_ok || { tail -n 5 "$LOG"; fail "B's sync did not resume once the server was back"; }
same_records "$EXPECTED" "B's Events.dat" event_lines
same_records "$EXPECTED" "the server" server_lines

# Slow: the sync waits for it and completes.
put_server_items "Slow" 2
for i in 1 2; do printf 'Slow %04d\n' "$i"; done >>"$EXPECTED"
sort -o "$EXPECTED" "$EXPECTED"
echo slow >"$PROXY_MODE"
refresh_now
wait_until 60 last_pass_ok || { tail -n 5 "$LOG"; fail "B's sync did not complete on a slow server"; }
echo pass >"$PROXY_MODE"
same_records "$EXPECTED" "B's Events.dat" event_lines
same_records "$EXPECTED" "the server" server_lines
on a
refresh_now
last_pass_ok || fail "A's last pass failed"
same_records "$EXPECTED" "A's Events.dat" event_lines
echo "server faults passed (${SECONDS} s in)"
