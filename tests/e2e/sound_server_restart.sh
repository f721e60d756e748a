# The sound comes back on its own: the program starts while no sound server
# runs and a first alarm fires in silence; a server starts, and the second
# alarm is heard; then the server ends, stays away longer than Qt's own retry,
# starts again, and the third alarm is heard too. The test runs a private PulseAudio server with a null
# sink under its own runtime folder and records that sink's monitor.
source "$(dirname "$0")/lib.sh"
command -v pulseaudio >/dev/null && command -v parecord >/dev/null || { echo "no PulseAudio: skipped"; exit 77; }
[[ -n "$FAKETIME_LIB" ]] || fail "libfaketime not installed"

SOUND="$(cd "$(dirname "$PROGRAM")" && pwd)/sounds/chime.wav"
[[ -f $SOUND ]] || fail "no $SOUND beside the program"
mkdir -p "$E2E_DIR/run" "$DATA_FOLDER" && chmod 700 "$E2E_DIR/run"
export XDG_RUNTIME_DIR="$E2E_DIR/run"
unset PULSE_SERVER

# Daily alarms on Mondays with the chime: D1 at 07:30 (450/1440), D2 at 07:32,
# D3 at 07:34.
{
    alarm_record "$AT_0730" "first" "$SOUND"
    alarm_record '\x6c\xc1\x16\x6c\xc1\x16\xd4\x3f' "second" "$SOUND"
    alarm_record '\xd8\x82\x2d\xd8\x82\x2d\xd4\x3f' "third" "$SOUND"
} >"$DATA_FOLDER/Alarms.dat"

cat >"$E2E_DIR/null.pa" <<'PA'
load-module module-native-protocol-unix auth-anonymous=1
load-module module-null-sink sink_name=testnull rate=48000 channels=2
set-default-sink testnull
PA
start_server() {
    ( trap - EXIT; exec pulseaudio --daemonize=no --system=false -n -F "$E2E_DIR/null.pa" --exit-idle-time=-1 \
        --disallow-exit --log-target="file:$E2E_DIR/pulse.log" ) >/dev/null 2>&1 &
    SERVER_PID=$!
    E2E_PIDS+=("$SERVER_PID")
    wait_until 15 pactl info || fail "PulseAudio did not answer"
    # One low-latency reader keeps the null sink out of its 2-second blocks.
    ( trap - EXIT; exec parec --latency-msec=20 -d testnull.monitor ) >/dev/null 2>&1 &
    READER_PID=$!
    E2E_PIDS+=("$READER_PID")
    sleep 2.2
}
stop_server() {
    kill "$READER_PID" "$SERVER_PID" 2>/dev/null
    wait "$READER_PID" "$SERVER_PID" 2>/dev/null
    ! pactl info >/dev/null 2>&1 || fail "a sound server still answers"
}
# Records while the alarm's window opens and its sound plays; prints the RMS.
record_alarm() { # window title, wav file
    start_recording "$2"
    wait_until 30 visible_window "$1" || { stop_recording; cat "$E2E_DIR/program.log"; fail "no window '$1'"; }
    sleep "$(soxi -D "$SOUND" | awk '{ printf "%.1f", $1 + 1 }')"
    stop_recording
    rms_of "$2"
}

# The clock is read from a file on every call, so the test can move it on.
echo "@2025-01-06 07:29:55" >"$E2E_DIR/now"
pactl info >/dev/null 2>&1 && fail "a sound server answers before the test starts one"
LD_PRELOAD="$FAKETIME_LIB" FAKETIME_TIMESTAMP_FILE="$E2E_DIR/now" FAKETIME_NO_CACHE=1 \
    setsid "$PROGRAM" >"$E2E_DIR/program.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS+=("$PROGRAM_PID")
# The first alarm tries to play while there is no server at all.
wait_until 20 visible_window '^Tavrin Calendar Alarm D1$' || { cat "$E2E_DIR/program.log"; fail "no window D1"; }
sleep 1
start_server
echo "@2025-01-06 07:31:55" >"$E2E_DIR/now"
R2=$(record_alarm '^Tavrin Calendar Alarm D2$' "$E2E_DIR/second.wav")
echo "second alarm, server started after the program: RMS $R2"
louder_than "$R2" 0.01 || fail "the alarm after the server started was not heard (RMS $R2)"

# Away for 5 s: longer than the 3 s after which Qt's layer retries once.
stop_server
sleep 5
start_server
echo "@2025-01-06 07:33:55" >"$E2E_DIR/now"
R3=$(record_alarm '^Tavrin Calendar Alarm D3$' "$E2E_DIR/third.wav")
echo "third alarm, after the server restarted: RMS $R3"
louder_than "$R3" 0.01 || fail "the alarm after the server restarted was not heard (RMS $R3)"
program_alive || fail "program ended"
echo "PASS"
