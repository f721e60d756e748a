#!/usr/bin/env bash
# Faked clock: a daily alarm due a quarter minute after start opens the window
# "Tavrin Calendar Alarm D1" at that minute, and "&Disable Alarm" in it
# rewrites Alarms.dat at once with the alarm switched off.
source "$(dirname "$0")/lib.sh"

data="$XDG_DATA_HOME/Orvane Systems/Tavrin Calendar"
mkdir -p "$data"
# One alarm: enabled, 07:30, Monday only, message "E2E alarm", no sound (37 bytes).
python3 - "$data/Alarms.dat" <<'PY'
import struct, sys
days = [0, -1, 0, 0, 0, 0, 0]
msg = b"E2E alarm"
rec = struct.pack("<hd7hH", -1, 0.3125, *days, len(msg)) + msg + struct.pack("<H", 0)
open(sys.argv[1], "wb").write(rec)
PY
first_bytes() { od -An -tx1 -N2 "$data/Alarms.dat" 2>/dev/null | tr -d ' \n'; }
alarm_window() { xdotool search --name '^Tavrin Calendar Alarm D1$' 2>/dev/null | head -n1; }
alarm_off() { [[ "$(first_bytes)" == "0000" ]]; }
no_alarm_window() { [[ -z "$(alarm_window)" ]]; }
elapsed_ms() { echo $(( ($(date +%s%N) - start_ns) / 1000000 )); }

# 2025-01-06 is a Monday; the alarm's minute starts 15 s after the program.
lead_ms=15000
start_ns=$(date +%s%N)
start_program '@2025-01-06 07:29:45'

wid=""
while (( $(elapsed_ms) < lead_ms + 30000 )); do
    program_alive || { cat "$E2E_DIR/program.log"; fail "program ended"; }
    wid=$(alarm_window)
    [[ -n "$wid" ]] && break
    sleep 0.05
done
shown_ms=$(elapsed_ms)
[[ -n "$wid" ]] || fail "no window 'Tavrin Calendar Alarm D1' within 45 s"
delay_ms=$(( shown_ms - lead_ms ))
echo "alarm window shown ${delay_ms} ms after the start of its minute (${shown_ms} ms after the program started)"
(( delay_ms >= -500 )) || fail "the alarm window came before its minute"
[[ "$(first_bytes)" == "ffff" ]] || fail "Alarms.dat changed before Disable"

# "&Disable Alarm" by its access key, typed into the alarm window.
focus_window "$wid"
wait_for_keys "Tavrin Calendar Alarm D1"
xdotool key --clearmodifiers alt+d

wait_until 5 alarm_off || fail "Alarms.dat was not rewritten with the alarm off"
[[ "$(stat -c %s "$data/Alarms.dat")" == "37" ]] || fail "Alarms.dat does not hold the one alarm any more"
wait_until 5 no_alarm_window || fail "the alarm window stayed open"
program_alive || fail "program ended"
echo "PASS"
