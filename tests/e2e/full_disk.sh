# A full disk loses nothing: the data folder and the settings live on a small
# file system that is full. "&Disable Alarm" in a ringing alarm's window,
# "&Snooze" in another's, and settings changes from the calendar window's menu
# (a tray icon set, "Reverse Icon Order") each bring up a message, and
# Alarms.dat and the settings file stay byte for byte as they were. The test
# mounts a tmpfs in a mount namespace of its own (as root; skipped otherwise).
if [[ -z "${E2E_OWN_MOUNTS:-}" ]]; then
    E2E_OWN_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@" || true
    echo "no mount namespace (needs root): skipped"; exit 77
fi
source "$(dirname "$0")/lib.sh"

FULL="$E2E_DIR/full"
mkdir -p "$FULL"
mount -t tmpfs -o size=256k tmpfs "$FULL" || { echo "tmpfs cannot be mounted: skipped"; exit 77; }
trap 'umount -l "$FULL"; e2e_cleanup' EXIT
export XDG_DATA_HOME="$FULL/data" XDG_CONFIG_HOME="$FULL/config"
DATA_FOLDER="$XDG_DATA_HOME/Orvane Systems/Tavrin Calendar"
SETTINGS_FILE="$XDG_CONFIG_HOME/TavrinCal/TavrinCal.ini"
mkdir -p "$DATA_FOLDER" "$(dirname "$SETTINGS_FILE")"

# Two alarms at 07:30 on Mondays, no sound: 43 bytes each.
{
    alarm_record "$AT_0730" "Full disk alarm"
    alarm_record "$AT_0730" "Snoozed on full"
} >"$DATA_FOLDER/Alarms.dat"
[[ $(stat -c %s "$DATA_FOLDER/Alarms.dat") -eq 86 ]] || fail "test file wrong"
printf '[Config]\nDateIcons=True\nDOWIcon=True\nChime=1\nCustomChime=\nIconSet=0\n' >"$SETTINGS_FILE"
cp "$DATA_FOLDER/Alarms.dat" "$E2E_DIR/alarms.before"
cp "$SETTINGS_FILE" "$E2E_DIR/settings.before"
# Fill it up: only whole pages are handed out, so nothing is left.
dd if=/dev/zero of="$FULL/filler" bs=4096 2>/dev/null
[[ $(df --output=avail "$FULL" | tail -1) -eq 0 ]] || fail "the file system is not full"

# Message boxes bear the program's name, as the tray icons' windows do.
message_box() { messages | head -n 1 | grep .; }
no_message() { ! message_box >/dev/null; }
start_program '@2025-01-06 07:29:52'
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "icons not docked"; }
message_box >/dev/null && fail "a message before any save"
wait_until 20 visible_window '^Tavrin Calendar Alarm D1$' || fail "no alarm window"
WID=$(visible_window '^Tavrin Calendar Alarm D1$')
focus_window "$WID"
wait_for_keys "Tavrin Calendar Alarm D1"
xdotool key --clearmodifiers alt+d
wait_until 5 message_box || fail "no message after the alarms could not be saved"
cmp "$DATA_FOLDER/Alarms.dat" "$E2E_DIR/alarms.before" || fail "Alarms.dat changed"
echo "Disable Alarm on a full disk: message shown, Alarms.dat unchanged"
BOX=$(message_box)
focus_window "$BOX"
xdotool key --clearmodifiers Return
wait_until 5 no_message || fail "the message did not close"
close_message() {
    focus_window "$(message_box)"
    xdotool key --clearmodifiers Return
    wait_until 5 no_message || fail "the message did not close"
}

# The second alarm's window: "&Snooze" remembers the minutes in the settings.
wait_until 10 visible_window '^Tavrin Calendar Alarm D2$' || fail "no window for the second alarm"
focus_window "$(visible_window '^Tavrin Calendar Alarm D2$')"
wait_for_keys "Tavrin Calendar Alarm D2"
xdotool key --clearmodifiers alt+s
wait_until 5 message_box || fail "no message after the snooze minutes could not be saved"
cmp "$SETTINGS_FILE" "$E2E_DIR/settings.before" || fail "the settings file changed"
echo "Snooze on a full disk: message shown, settings file unchanged"
close_message

# Options > Tray Icon Set > White Standard in the calendar window.
choose_white_icon_set
wait_until 5 message_box || fail "no message after the settings could not be saved"
cmp "$SETTINGS_FILE" "$E2E_DIR/settings.before" || fail "the settings file changed"
echo "settings change on a full disk: message shown, settings file unchanged"
close_message

focus_window "$(calendar_window)"
options_menu "&Reverse Icon Order"
wait_until 5 message_box || fail "no message after Reverse Icon Order could not be saved"
cmp "$SETTINGS_FILE" "$E2E_DIR/settings.before" || fail "the settings file changed"
echo "Reverse Icon Order on a full disk: message shown, settings file unchanged"
close_message
[[ $(ls -A "$DATA_FOLDER" | wc -l) -eq 2 && $(ls -A "$(dirname "$SETTINGS_FILE")" | wc -l) -eq 1 ]] ||
    fail "files left behind: $(ls -A "$DATA_FOLDER" "$(dirname "$SETTINGS_FILE")")"
program_alive || fail "program ended"
echo "PASS"
