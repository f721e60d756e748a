#!/usr/bin/env bash
# TavrinCal side by side with the floor of a Qt 6 tray program: bench_bare_tray
# (three tray icons and a one-second timer, nothing else), both on one headless
# desktop (Xvfb, tint2). Build first (with the tests, the default), then:
#
#   bench/compare.sh [build-folder]     RUNS=5 IDLE_SECONDS=60 by default
#
# Prints, as medians of RUNS runs, with the ratios TavrinCal / bare program:
#  - start to three icons docked in the tray host, the two programs in turns
#    (the window tree polled until the program's three icons are in the tray),
#    and the processor time each took until then;
#  - private dirty memory 6 s after start (Private_Dirty of
#    /proc/PID/smaps_rollup: the pages the process wrote and owns alone, what
#    it costs the machine beyond the shared libraries), both at once;
#  - idle in the tray, both programs at once, over IDLE_SECONDS after a 5 s
#    settling time: CPU time of all threads (the scheduler's per-thread run
#    time, /proc/PID/task/*/schedstat, in nanoseconds) and wake-ups of the
#    main thread (its voluntary context switches, /proc/PID/task/PID/status:
#    every time the thread sleeps in poll() or on a lock and is woken counts
#    one; a poll with a zero timeout does not sleep and does not count).
#
# IDLE_SECONDS=0 leaves the idle part out.
# PROGRAM=path measures another build of TavrinCal (with its own folder).
# CALENDARS=N gives TavrinCal N other calendars first: .ics feeds of 300
# items each (a third repeating weekly) served on 127.0.0.1 by python3's
# http.server for the whole run.
# PEER_COMMAND="program [arguments]" measures, as well, start to the first new
# icon docked of another tray program that is already installed (nothing is
# installed here); it is stopped by its PID after each run.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
BIN="$BUILD/bin"
RUNS=${RUNS:-5}
IDLE_SECONDS=${IDLE_SECONDS:-60}
PEER_COMMAND=${PEER_COMMAND:-}
CALENDARS=${CALENDARS:-0}
SETTLE_SECONDS=${SETTLE_SECONDS:-$(( CALENDARS > 0 ? 40 : 5 ))}
PROGRAM=${PROGRAM:-$BIN/TavrinCal}
for f in "$PROGRAM" "$BIN/bench_bare_tray" "$BIN/bench_dock_watch"; do
    [[ -x $f ]] || { echo "missing $f: build the project with its tests first" >&2; exit 2; }
done

source "$ROOT/tools/testrig.sh"
RUNNING=()
stop_all() {
    local p
    for p in "${RUNNING[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${RUNNING[@]}"; do wait "$p" 2>/dev/null; done
    RUNNING=()
}
FEED_SERVER=
trap 'stop_all; [[ -z $FEED_SERVER ]] || { kill "$FEED_SERVER"; wait "$FEED_SERVER"; rm -rf "$feeds"; } 2>/dev/null; rig_stop' EXIT
rig_start --no-sound >/dev/null || exit 1

if (( CALENDARS > 0 )); then
    feeds=$(mktemp -d -t tavrin-feeds.XXXXXX)
    port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    ini="$XDG_CONFIG_HOME/TavrinCal/TavrinCal.ini"
    mkdir -p "$(dirname "$ini")"
    printf '[Calendars]\nsize=%d\n' "$CALENDARS" >"$ini"
    for n in $(seq "$CALENDARS"); do
        /usr/bin/python3 - "$feeds/cal$n.ics" "$n" <<'PY'
import datetime, sys
path, n = sys.argv[1], int(sys.argv[2])
day = datetime.date.today() - datetime.timedelta(days=150)
lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Tavrin bench//EN", "X-WR-CALNAME:Bench %d" % n]
for i in range(300):
    d = day + datetime.timedelta(days=i)
    lines += ["BEGIN:VEVENT", "UID:%d-%d@bench" % (n, i), "DTSTAMP:20250101T000000Z",
              "DTSTART:%sT%02d0000" % (d.strftime("%Y%m%d"), 8 + i % 10),
              "DTEND:%sT%02d3000" % (d.strftime("%Y%m%d"), 8 + i % 10), "SUMMARY:Item %d" % i]
    if i % 3 == 0:
        lines.append("RRULE:FREQ=WEEKLY")
    lines.append("END:VEVENT")
lines.append("END:VCALENDAR")
open(path, "w").write("\r\n".join(lines) + "\r\n")
PY
        printf '%d\\Url=http://127.0.0.1:%d/cal%d.ics\n%d\\Name=Bench %d\n%d\\Color=#%02x8040\n%d\\Reminders=False\n%d\\RefreshMinutes=15\n' \
            "$n" "$port" "$n" "$n" "$n" "$n" $((n * 60)) "$n" "$n" >>"$ini"
    done
    ( cd "$feeds" && exec /usr/bin/python3 -m http.server --bind 127.0.0.1 "$port" ) >/dev/null 2>&1 &
    FEED_SERVER=$!
    echo "== TavrinCal with $CALENDARS other calendars (feeds on 127.0.0.1:$port)"
fi

now_ns() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Icons docked in the tray host: windows below the panel's top level whose
# class (instance or name) is the given one; "" counts every docked client.
docked() {
    xwininfo -root -tree 2>/dev/null | awk -v who="$1" '
        match($0, /^ */) && RLENGTH > 5 && /\("[^"]*" "[^"]*"\)/ && !/"tint2"/ {
            if (who == "" || index($0, "\"" who "\"")) n++ }
        END { print n + 0 }'
}
wait_docked() { # seconds class count
    local end=$((SECONDS + $1))
    until (( $(docked "$2") >= $3 )); do (( SECONDS >= end )) && return 1; done
    return 0
}
wait_gone() { # seconds class
    local end=$((SECONDS + $1))
    until (( $(docked "$2") == 0 )); do (( SECONDS >= end )) && return 1; sleep 0.05; done
    return 0
}
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
wakeups() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$1/task/$1/status"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

# Starts a program (class, command...) and prints milliseconds to its icons
# and the processor time (all threads, ms) it took until then, which a busy
# machine changes far less than the first.
# The stopwatch is bench_dock_watch, which the X server wakes as the icons
# dock: polling the window tree instead would take processor time from the
# program measured, on the same cores.
time_start() { # class icons command...
    local class=$1 count=$2; shift 2
    local watch line t0 t1 pid
    exec {watch}< <(exec "$BIN/bench_dock_watch" "$class" "$count" 20)
    read -r -u "$watch" line && [[ $line == watching ]] || { echo "bench_dock_watch did not start" >&2; return 1; }
    t0=$(now_ns)
    "$@" >/dev/null 2>&1 &
    pid=$!
    RUNNING+=("$pid")
    read -r -u "$watch" t1 && [[ $t1 =~ ^[0-9]+$ ]] || { echo "no icons from $*" >&2; exec {watch}<&-; return 1; }
    local cpu; cpu=$(cpu_ns "$pid")
    exec {watch}<&-
    awk -v ns=$((t1 - t0)) -v cpu="$cpu" 'BEGIN { printf "%.1f %.1f\n", ns / 1e6, cpu / 1e6 }'
    stop_all
    wait_gone 10 "$class"
}

# A first run creates the program's data folder and files; the timed runs find them.
time_start TavrinCal 3 "$PROGRAM" >/dev/null || exit 1
sleep 1

echo "== start to three icons docked ($RUNS runs each, in turns)"
prog=() bare=() peer=() progcpu=() barecpu=()
for _ in $(seq "$RUNS"); do
    read -r ms cpu < <(time_start TavrinCal 3 "$PROGRAM") && [[ -n ${cpu:-} ]] || exit 1
    prog+=("$ms") progcpu+=("$cpu")
    read -r ms cpu < <(time_start BareTray 3 "$BIN/bench_bare_tray") && [[ -n ${cpu:-} ]] || exit 1
    bare+=("$ms") barecpu+=("$cpu")
    if [[ -n $PEER_COMMAND ]]; then
        before=$(docked "")
        t0=$(now_ns)
        $PEER_COMMAND >/dev/null 2>&1 &
        RUNNING+=($!)
        wait_docked 20 "" $((before + 1)) || { echo "no icon from $PEER_COMMAND" >&2; exit 1; }
        peer+=($((($(now_ns) - t0) / 1000000)))
        stop_all
        sleep 1
    fi
done
P=$(printf '%s\n' "${prog[@]}" | median)
B=$(printf '%s\n' "${bare[@]}" | median)
echo "TavrinCal samples ms: ${prog[*]}"
echo "bare samples ms: ${bare[*]}"
echo "start_to_icons_ms_median TavrinCal $P bare $B ratio $(ratio "$P" "$B")"
PC=$(printf '%s\n' "${progcpu[@]}" | median) BC=$(printf '%s\n' "${barecpu[@]}" | median)
echo "TavrinCal cpu ms to icons: ${progcpu[*]}"
echo "bare cpu ms to icons: ${barecpu[*]}"
echo "cpu_to_icons_ms_median TavrinCal $PC bare $BC ratio $(ratio "$PC" "$BC")"
if [[ -n $PEER_COMMAND ]]; then
    Q=$(printf '%s\n' "${peer[@]}" | median)
    echo "peer samples ms: ${peer[*]}"
    echo "start_to_icon_ms_median peer $Q; TavrinCal / peer $(ratio "$P" "$Q")"
fi

echo "== private dirty memory 6 s after start, both at once ($RUNS runs)"
private_dirty_kb() { awk '/^Private_Dirty:/ { print $2 }' "/proc/$1/smaps_rollup"; }
pm=() bm=()
for _ in $(seq "$RUNS"); do
    t0=$(now_ns)
    "$PROGRAM" >/dev/null 2>&1 &
    prog_pid=$!
    "$BIN/bench_bare_tray" >/dev/null 2>&1 &
    bare_pid=$!
    RUNNING+=("$prog_pid" "$bare_pid")
    wait_docked 20 TavrinCal 3 && wait_docked 20 BareTray 3 || { echo "icons did not appear" >&2; exit 1; }
    rest_ms=$(((t0 + 6000000000 - $(now_ns)) / 1000000))
    (( rest_ms > 0 )) && sleep "$(awk -v m="$rest_ms" 'BEGIN { printf "%.3f", m / 1000 }')"
    pm+=("$(private_dirty_kb "$prog_pid")")
    bm+=("$(private_dirty_kb "$bare_pid")")
    stop_all
    wait_gone 10 TavrinCal
    wait_gone 10 BareTray
done
echo "TavrinCal private dirty kB: ${pm[*]}"
echo "bare private dirty kB: ${bm[*]}"
PM=$(printf '%s\n' "${pm[@]}" | median) BM=$(printf '%s\n' "${bm[@]}" | median)
echo "private_dirty_kb_median TavrinCal $PM bare $BM difference $((${PM%.*} - ${BM%.*}))"
(( IDLE_SECONDS > 0 )) || exit 0

echo "== idle in the tray, both at once, ${IDLE_SECONDS} s ($RUNS runs)"
pc=() bc=() pw=() bw=()
for _ in $(seq "$RUNS"); do
    "$PROGRAM" >/dev/null 2>&1 &
    prog_pid=$!
    "$BIN/bench_bare_tray" >/dev/null 2>&1 &
    bare_pid=$!
    RUNNING+=("$prog_pid" "$bare_pid")
    wait_docked 20 TavrinCal 3 && wait_docked 20 BareTray 3 || { echo "icons did not appear" >&2; exit 1; }
    # Past the start-up work and the check of the icons' order; with other
    # calendars also past the end of the threads that read them (a thread
    # pool's idle threads end after 30 s), whose run time would leave the sum.
    sleep "$SETTLE_SECONDS"
    c0=$(cpu_ns "$prog_pid") d0=$(cpu_ns "$bare_pid") w0=$(wakeups "$prog_pid") v0=$(wakeups "$bare_pid")
    sleep "$IDLE_SECONDS"
    c1=$(cpu_ns "$prog_pid") d1=$(cpu_ns "$bare_pid") w1=$(wakeups "$prog_pid") v1=$(wakeups "$bare_pid")
    pc+=("$(awk -v a="$c0" -v b="$c1" 'BEGIN { printf "%.2f", (b - a) / 1e6 }')")
    bc+=("$(awk -v a="$d0" -v b="$d1" 'BEGIN { printf "%.2f", (b - a) / 1e6 }')")
    pw+=($((w1 - w0)))
    bw+=($((v1 - v0)))
    stop_all
    wait_gone 10 TavrinCal
    wait_gone 10 BareTray
done
echo "TavrinCal cpu ms: ${pc[*]}; wake-ups: ${pw[*]}"
echo "bare cpu ms: ${bc[*]}; wake-ups: ${bw[*]}"
PC=$(printf '%s\n' "${pc[@]}" | median) BC=$(printf '%s\n' "${bc[@]}" | median)
PW=$(printf '%s\n' "${pw[@]}" | median) BW=$(printf '%s\n' "${bw[@]}" | median)
echo "idle_cpu_ms_median TavrinCal $PC bare $BC ratio $(ratio "$PC" "$BC")"
echo "idle_wakeups_median TavrinCal $PW bare $BW ratio $(ratio "$PW" "$BW")"
