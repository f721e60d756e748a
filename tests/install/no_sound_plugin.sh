# The installed program with its sound plugin gone, damaged or replaced by
# another library: an alarm with a sound still opens its window, silently,
# the program says once on standard error that sounds are off, and stays up.
source "$(dirname "$0")/lib.sh"
need_display
FAKETIME_LIB=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
[[ -n "$FAKETIME_LIB" ]] || fail "libfaketime not installed"
install_into_prefix
private_session

plugin=$(find "$PREFIX/$LIBDIR" -name 'libTavrinSound.so' | head -n1)
[[ -n "$plugin" ]] || fail "no sound plugin installed under $PREFIX/$LIBDIR"
SOUND="$PREFIX/share/tavrincal/sounds/chime.wav"
[[ -f "$SOUND" ]] || fail "no $SOUND"

alarm_window() { xdotool search --onlyvisible --name '^Tavrin Calendar Alarm D1$'; }
said_sounds_off() { grep -q 'sounds are off' "$1"; }

for how in missing damaged other-library; do
    rm -f "$plugin"
    case $how in
        missing) ;;
        damaged) head -c 3000 /dev/urandom >"$plugin" ;;
        other-library) cp "$PREFIX/$LIBDIR/libOrvSysTr6.so" "$plugin" ;;
    esac
    rm -rf "$DATA_FOLDER" "$XDG_CONFIG_HOME/TavrinCal"
    mkdir -p "$DATA_FOLDER"
    # Enabled, 07:30, Monday only, a message, the installed chime.
    python3 - "$DATA_FOLDER/Alarms.dat" "$SOUND" <<'PY'
import struct, sys
msg, sound = b"Alarm without sound", sys.argv[2].encode()
rec = struct.pack("<hd7hH", -1, 0.3125, 0, -1, 0, 0, 0, 0, 0, len(msg)) + msg + struct.pack("<H", len(sound)) + sound
open(sys.argv[1], "wb").write(rec)
PY
    log="$T_DIR/program-$how.log"
    # 2025-01-06 is a Monday; the alarm's minute begins 4 s after the start.
    LD_PRELOAD="$FAKETIME_LIB" FAKETIME='@2025-01-06 07:29:56' start_bg "$log" "$PREFIX/bin/TavrinCal"
    pid=$LAST_PID
    wait_until 30 alarm_window || { cat "$log"; fail "$how plugin: no alarm window"; }
    wait_until 10 said_sounds_off "$log" || { cat "$log"; fail "$how plugin: nothing said about the sound"; }
    alive "$pid" || { cat "$log"; fail "$how plugin: the program ended"; }
    [[ -n "$(alarm_window)" ]] || fail "$how plugin: the alarm window went away"
    [[ $(grep -c 'sounds are off' "$log") -eq 1 ]] || { cat "$log"; fail "$how plugin: said more than once"; }
    echo "$how plugin: alarm window shown, $(grep 'sounds are off' "$log")"
    kill -TERM "$pid"
    wait_until 5 sh -c "! kill -0 $pid" || fail "program did not end on SIGTERM"
done
echo "PASS"
