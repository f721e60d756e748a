#!/usr/bin/env bash
# An alarm rings while the user types into another program, which has the
# keyboard: the alarm window takes the focus as it comes up, but an Enter and
# an Alt+D typed a fifth of a second after it appears leave it open and the
# alarm on (the program says it held the keys back); once it has been up a
# moment, a deliberate Enter answers it as always.
source "$(dirname "$0")/lib.sh"
[[ -x ${E2E_KEY_WINDOW:-} ]] || { echo "no key window program: skipped"; exit 77; }

mkdir -p "$DATA_FOLDER"
alarm_record "$AT_0730" "Read me" >"$DATA_FOLDER/Alarms.dat"
TITLE='^Tavrin Calendar Alarm D1$'
RETURN_KEY=16777220 # Qt's numbers for Return and D, as the log gives them
D_KEY=68

# 2025-01-06 is a Monday; the alarm's minute comes a few seconds after start.
start_program '@2025-01-06 07:29:54'
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "icons not docked"; }

setsid "$E2E_KEY_WINDOW" >"$E2E_DIR/keys.log" 2>&1 &
E2E_PIDS+=("$!")
wait_until 5 grep -q '^ready' "$E2E_DIR/keys.log" || fail "the other program's window did not come up"
OTHER=$(xdotool search --name '^e2e key window$' | head -n 1)
focus_window "$OTHER"
keys_typed_there() { (( $(grep -c '^key' "$E2E_DIR/keys.log") >= $1 )); }

# Typing into the other program until the alarm window is there.
typed=0
ALARM=""
while [[ -z $ALARM ]]; do
    program_alive || { cat "$E2E_DIR/program.log"; fail "program ended"; }
    (( typed < 400 )) || fail "no alarm window while typing"
    xdotool key x
    typed=$((typed + 1))
    ALARM=$(visible_window "$TITLE")
    [[ -n $ALARM ]] || sleep 0.05
done
shown_ns=$(date +%s%N)
keys_typed_there 1 || fail "the other program got none of the keys typed before the alarm"
echo "$(grep -c '^key' "$E2E_DIR/keys.log") of $typed keys reached the other program before the alarm"

# An Enter meant for the other program, 0.2 s after the window appeared, and
# Alt+D ("&Disable Alarm") right after it.
sleep 0.2
xdotool key Return
typed_ms=$(( ($(date +%s%N) - shown_ns) / 1000000 ))
xdotool key alt+d
echo "Enter typed ${typed_ms} ms after the alarm window appeared; focus on $(xdotool getwindowfocus), alarm $ALARM"
held() { grep -q "key $1 held back from \"Tavrin Calendar Alarm D1\"" "$E2E_DIR/program.log"; }
wait_until 10 held "$RETURN_KEY" || { cat "$E2E_DIR/program.log"; tail -n 3 "$E2E_DIR/keys.log"; fail "the Enter did not reach the alarm window, or answered it"; }
wait_until 10 held "$D_KEY" || { cat "$E2E_DIR/program.log"; fail "Alt+D did not reach the alarm window, or answered it"; }
[[ -n $(visible_window "$TITLE") ]] || fail "the early Enter closed the alarm window"
[[ $(head -c 2 "$DATA_FOLDER/Alarms.dat" | od -An -tx1 | tr -d ' ') == ffff ]] || fail "the alarm was switched off"

# A moment later a deliberate Enter answers it.
wait_for_keys "Tavrin Calendar Alarm D1"
[[ -n $(visible_window "$TITLE") ]] || fail "the alarm window closed by itself"
focus_window "$ALARM"
xdotool key Return
wait_until 5 gone "$TITLE" || fail "Enter did not answer the alarm window after the first moment"
program_alive || fail "program ended"
echo "PASS"
