#!/usr/bin/env bash
# Whole program, faked clock: a daily alarm due one minute after start opens
# the window "Tavrin Calendar Alarm D1" at that minute, and "&Disable Alarm" in
# it rewrites Alarms.dat with the alarm switched off.
#
#   alarm_window.sh PATH-TO-TavrinCal      (exits 77 when there is no display)
set -uo pipefail

prog=${1:?usage: alarm_window.sh PATH-TO-TavrinCal}
if [[ -z "${DISPLAY:-}" ]]; then
    echo "no DISPLAY: skipped"
    exit 77
fi
for tool in faketime xdotool python3 setsid; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

work=$(mktemp -d -t tavrin-e2e-alarm.XXXXXX)
pid=""
cleanup() {
    if [[ -n "$pid" ]]; then
        kill -TERM -- "-$pid" 2>/dev/null
        sleep 0.3
        kill -KILL -- "-$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
: "${DBUS_SESSION_BUS_ADDRESS:=unix:path=/nonexistent}"
export DBUS_SESSION_BUS_ADDRESS
data="$XDG_DATA_HOME/Orvane Systems/Tavrin Calendar"
mkdir -p "$data"

# One alarm: enabled, 07:30, Monday only, message "E2E alarm", no sound.
python3 - "$data/Alarms.dat" <<'PY'
import struct, sys
days = [0, -1, 0, 0, 0, 0, 0]
msg = b"E2E alarm"
rec = struct.pack("<hd7hH", -1, 0.3125, *days, len(msg)) + msg + struct.pack("<H", 0)
open(sys.argv[1], "wb").write(rec)
PY

# 2025-01-06 is a Monday; the alarm minute starts 15 s after the program.
lead=15
start_ns=$(date +%s%N)
setsid faketime -f '@2025-01-06 07:29:45' "$prog" >"$work/program.log" 2>&1 &
pid=$!

elapsed() { echo $(( ($(date +%s%N) - start_ns) / 1000000 )); }

wid=""
while (( $(elapsed) < (lead + 30) * 1000 )); do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: the program ended early"; cat "$work/program.log"; exit 1
    fi
    wid=$(xdotool search --name '^Tavrin Calendar Alarm D1$' 2>/dev/null | head -n1)
    [[ -n "$wid" ]] && break
    sleep 0.05
done
shown_ms=$(elapsed)
if [[ -z "$wid" ]]; then
    echo "FAIL: no window 'Tavrin Calendar Alarm D1' within $((lead + 30)) s"; exit 1
fi
delay_ms=$(( shown_ms - lead * 1000 ))
echo "alarm window shown ${delay_ms} ms after the start of the due minute (program start to window: ${shown_ms} ms)"
if (( delay_ms < -500 )); then
    echo "FAIL: the alarm window came before its minute"; exit 1
fi

before=$(od -An -tx1 -N2 "$data/Alarms.dat" | tr -d ' ')
[[ "$before" == "ffff" ]] || { echo "FAIL: Alarms.dat changed before Disable ($before)"; exit 1; }

# "&Disable Alarm" by its access key, sent to the alarm window.
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.3
xdotool key --clearmodifiers alt+d

ok=0
for _ in $(seq 1 100); do
    now=$(od -An -tx1 -N2 "$data/Alarms.dat" 2>/dev/null | tr -d ' ')
    if [[ "$now" == "0000" ]]; then ok=1; break; fi
    sleep 0.05
done
if (( ! ok )); then
    echo "FAIL: Alarms.dat was not rewritten with the alarm off"; exit 1
fi
size=$(stat -c %s "$data/Alarms.dat")
[[ "$size" == "37" ]] || { echo "FAIL: Alarms.dat is $size bytes, expected 37"; exit 1; }

for _ in $(seq 1 40); do
    [[ -z "$(xdotool search --name '^Tavrin Calendar Alarm D1$' 2>/dev/null)" ]] && break
    sleep 0.05
done
if [[ -n "$(xdotool search --name '^Tavrin Calendar Alarm D1$' 2>/dev/null)" ]]; then
    echo "FAIL: the alarm window stayed open after Disable"; exit 1
fi
echo "PASS"
exit 0
