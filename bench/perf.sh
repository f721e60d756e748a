#!/usr/bin/env bash
# Performance figures of the whole program on its own headless desktop (the
# test rig: Xvfb, tint2). Build first (with the tests, the default), then:
#
#   bench/perf.sh [build-folder]        RUNS=5 IDLE_SECONDS=60 by default
#
# Prints medians of RUNS runs:
#  - start to three icons docked in the tray host (TavrinCal, polled from the
#    window tree);
#  - process start to the end of the load handler (bench_program startup: the
#    program's own start-up code in a harness that reads the kernel's start time);
#  - CPU time of TavrinCal and of tint2 over IDLE_SECONDS idle in the tray;
#  - requests sent to the tray host over IDLE_SECONDS idle (bench_program idle:
#    the control's own request counter, read in process);
#  - RSS of TavrinCal after start and with the calendar window shown;
#  - left click on an icon to the calendar window mapped (xdotool click to the
#    window being viewable). The control tells a click from a double click by
#    waiting the double-click time (Qt's 400 ms without a settings daemon)
#    before it reports the click; the figure is given with and without it.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
BIN="$BUILD/bin"
WMCLOSE="$BUILD/tests/e2e/e2e_wmclose"
RUNS=${RUNS:-5}
IDLE_SECONDS=${IDLE_SECONDS:-60}
for f in "$BIN/TavrinCal" "$BIN/bench_program" "$WMCLOSE"; do
    [[ -x $f ]] || { echo "missing $f: build the project with its tests first" >&2; exit 2; }
done

source "$ROOT/tools/testrig.sh"
PROGRAM_PID=""
stop_program() {
    [[ -n $PROGRAM_PID ]] || return 0
    kill "$PROGRAM_PID" 2>/dev/null
    wait "$PROGRAM_PID" 2>/dev/null
    PROGRAM_PID=""
}
trap 'stop_program; rig_stop' EXIT
rig_start --no-sound >/dev/null || exit 1

now_ns() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
icons() {
    xwininfo -root -tree 2>/dev/null | awk '
        /"TavrinCal": \("TavrinCal" "TavrinCal"\)/ {
            match($0, /^ */); if (RLENGTH <= 5) next
            split($(NF - 1), g, /[x+]/); split($NF, p, /\+/); print p[2], p[3], g[1], g[2] }' | sort -n
}
wait_for() { # seconds command...
    local end=$((SECONDS + $1)); shift
    until "$@" >/dev/null 2>&1; do (( SECONDS >= end )) && return 1; done
    return 0
}
three_icons() { [[ $(icons | wc -l) -eq 3 ]]; }
no_icons() { [[ $(icons | wc -l) -eq 0 ]]; }
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; } # utime + stime
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
TICK_MS=$((1000 / $(getconf CLK_TCK)))
start_program() { "$BIN/TavrinCal" >/dev/null 2>&1 & PROGRAM_PID=$!; }

# A first run creates the data folder and files; the timed runs find them.
start_program; wait_for 20 three_icons; sleep 2; stop_program; wait_for 10 no_icons

echo "== start to three icons docked ($RUNS runs)"
samples=()
for _ in $(seq "$RUNS"); do
    t0=$(now_ns); start_program
    wait_for 20 three_icons || { echo "icons did not appear" >&2; exit 1; }
    samples+=($((($(now_ns) - t0) / 1000000)))
    stop_program; wait_for 10 no_icons
done
echo "samples ms: ${samples[*]}"
echo "start_to_icons_ms_median $(printf '%s\n' "${samples[@]}" | median)"

echo "== process start to the end of the load handler ($RUNS runs)"
samples=()
for _ in $(seq "$RUNS"); do
    samples+=("$("$BIN/bench_program" startup | awk '/^start_to_load_end_ms/ { print $2 }')")
    wait_for 10 no_icons
done
echo "samples ms: ${samples[*]}"
echo "start_to_load_end_ms_median $(printf '%s\n' "${samples[@]}" | median)"

echo "== idle in the tray for ${IDLE_SECONDS} s"
start_program
wait_for 20 three_icons
sleep 5 # past the start-up work and the check of the icons' order
RSS_START=$(rss_kb "$PROGRAM_PID")
# The main thread's voluntary context switches: each is one wake-up from its event loop.
wakeups() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$1/task/$1/status"; }
p0=$(cpu_ticks "$PROGRAM_PID"); h0=$(cpu_ticks "$RIG_TINT2_PID"); w0=$(wakeups "$PROGRAM_PID")
sleep "$IDLE_SECONDS"
p1=$(cpu_ticks "$PROGRAM_PID"); h1=$(cpu_ticks "$RIG_TINT2_PID"); w1=$(wakeups "$PROGRAM_PID")
echo "idle_wakeups_main_thread_per_minute $(((w1 - w0) * 60 / IDLE_SECONDS))"
awk -v p=$(((p1 - p0) * TICK_MS)) -v h=$(((h1 - h0) * TICK_MS)) -v s="$IDLE_SECONDS" 'BEGIN {
    printf "idle_cpu_program_ms %d (%.3f %% of one core)\n", p, p / (s * 10)
    printf "idle_cpu_tint2_ms %d (%.3f %% of one core)\n", h, h / (s * 10) }'
echo "rss_after_start_kb $RSS_START"

echo "== left click to calendar window shown"
read -r x y w h < <(icons | head -1)
xdotool mousemove $((x + w / 2)) $((y + h / 2))
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
calendar() { xdotool search --onlyvisible --name '^Tavrin Calendar v3.0 $' | head -1; }
t0=$(now_ns); xdotool click 1
wait_for 10 calendar || { echo "no calendar window" >&2; exit 1; }
first=$((($(now_ns) - t0) / 1000000))
WIN=$(calendar)
sleep 0.5
RSS_SHOWN=$(rss_kb "$PROGRAM_PID")
samples=()
for _ in $(seq "$RUNS"); do
    "$WMCLOSE" "$WIN"
    wait_for 5 sh -c "! xwininfo -id $WIN | grep -q IsViewable"
    sleep 0.6 # apart from the previous click by more than the double-click time
    t0=$(now_ns); xdotool click 1
    wait_for 10 viewable "$WIN" || { echo "window not shown" >&2; exit 1; }
    samples+=($((($(now_ns) - t0) / 1000000)))
done
echo "first click ms: $first; later samples ms: ${samples[*]}"
CLICK=$(printf '%s\n' "${samples[@]}" | median)
echo "click_to_window_ms_median $CLICK (without the 400 ms double-click wait: $(awk -v c="$CLICK" 'BEGIN { print c - 400 }'))"
echo "rss_window_shown_kb $RSS_SHOWN"
stop_program; wait_for 10 no_icons

echo "== requests to the tray host over ${IDLE_SECONDS} s idle (bench_program)"
"$BIN/bench_program" idle "$IDLE_SECONDS"
