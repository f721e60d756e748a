# Helpers for the whole-program tests. Each test gets private XDG folders and
# stops every process it started by PID.
set -uo pipefail

# A desktop of the test's own (display, tray host and, unless "no-sound",
# sound server) when ctest asks for one in E2E_RIG, so that tests run side by
# side. Without it (run by hand), the test uses the display it is given.
E2E_RIG_STARTED=
if [[ ${E2E_RIG:-} == wayland ]]; then
    : # the script starts a Wayland desktop of its own (wayland.sh)
elif [[ -n "${E2E_RIG:-}" ]]; then
    source "$(dirname "${BASH_SOURCE[0]}")/../../tools/testrig.sh"
    rig_args=()
    [[ $E2E_RIG == no-sound ]] && rig_args=(--no-sound)
    # Tests that record the sink wait for it to settle (need_sound); the
    # others need not.
    RIG_SOUND_SETTLE=0 rig_start "${rig_args[@]}" >/dev/null || { echo "FAIL: the test desktop did not start"; rig_stop; exit 1; }
    E2E_RIG_STARTED=1
    trap rig_stop EXIT
fi
[[ -n "${DISPLAY:-}" || ${E2E_RIG:-} == wayland ]] || { echo "no DISPLAY: skipped"; exit 77; }

PROGRAM=$1
E2E_DIR=$(mktemp -d -t tavrin-e2e.XXXXXX)
mkdir -p "$E2E_DIR"/{home,config,data,cache}
export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/config" XDG_DATA_HOME="$E2E_DIR/data" \
       XDG_CACHE_HOME="$E2E_DIR/cache"
# Run from a desktop, the program under test would join the real session
# (and be restarted at the next login).
unset SESSION_MANAGER
# The program says in its log when a window that came up by itself (an alarm)
# takes keys again: tests type into it only then (keys_reach).
export QT_LOGGING_RULES="${QT_LOGGING_RULES:+$QT_LOGGING_RULES;}tavrin.keys.debug=true"
E2E_PIDS=()

# Ends a process started in a group of its own; one that does not end within
# 5 s of SIGTERM (a panel stuck in its shutdown) is killed with its group.
stop_group() { # pid
    kill -- "-$1" 2>/dev/null || kill "$1" 2>/dev/null || return 0
    local i
    for ((i = 0; i < 100; ++i)); do
        # A child of ours that ended stays a zombie until waited for.
        [[ -r /proc/$1/status ]] && ! grep -q '^State:.*zombie' "/proc/$1/status" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL -- "-$1" 2>/dev/null || kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null || true
}
e2e_cleanup() {
    local p
    for p in "${E2E_PIDS[@]}"; do
        kill -- "-$p" 2>/dev/null || kill "$p" 2>/dev/null || true
    done
    for p in "${E2E_PIDS[@]}"; do stop_group "$p"; done
    # The logs of every run, passed or failed, where E2E_KEEP says.
    [[ -n "${E2E_KEEP:-}" ]] && cp "$E2E_DIR"/*.log "$E2E_KEEP"/ 2>/dev/null
    rm -rf "$E2E_DIR"
    [[ -z $E2E_RIG_STARTED ]] || rig_stop
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*"
    # What the user would have seen: the program's windows on the screen.
    if [[ -n ${DISPLAY:-} ]]; then
        local w
        for w in $(xdotool search --onlyvisible --class TavrinCal 2>/dev/null); do
            echo "  window: '$(xdotool getwindowname "$w" 2>/dev/null)' $(xdotool getwindowgeometry "$w" 2>/dev/null | tr -s '\n ' ' ')"
        done
    fi
    [[ -n "${E2E_KEEP:-}" ]] && cp "$E2E_DIR"/*.png "$E2E_KEEP"/ 2>/dev/null
    exit 1
}

# libfaketime preloaded directly: the faketime wrapper keeps a named semaphore
# per PID that a killed run leaves behind, and a later run with the same PID
# then fails to start.
FAKETIME_LIB=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)

# Starts the program in its own process group.
start_program() { # [faked start time, e.g. @2025-01-06 07:29:45]
    if [[ -n "${1:-}" ]]; then
        [[ -n "$FAKETIME_LIB" ]] || fail "libfaketime not installed"
        LD_PRELOAD="$FAKETIME_LIB" FAKETIME="$1" \
            setsid "$PROGRAM" >"$E2E_DIR/program.log" 2>&1 &
    else
        setsid "$PROGRAM" >"$E2E_DIR/program.log" 2>&1 &
    fi
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
}

wait_until() { # seconds command...
    local limit=$1; shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        (( SECONDS >= end )) && return 1
        sleep 0.1
    done
}

program_alive() { kill -0 "$PROGRAM_PID" 2>/dev/null; }

E2E_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$E2E_SOURCE/menus.sh"
TRAY_PICTURES="$E2E_SOURCE/../../resources/tray"
DATA_FOLDER="$XDG_DATA_HOME/Orvane Systems/Tavrin Calendar"
SETTINGS_FILE="$XDG_CONFIG_HOME/TavrinCal/TavrinCal.ini"
CALENDAR_TITLE='^Tavrin Calendar v3.0 $'

# The program's icon windows docked in an XEmbed tray host, left to right,
# one "X Y WIDTH HEIGHT ID" line each (root coordinates). Top-level windows
# sit at the first indentation of the tree; docked ones deeper.
tray_icons() {
    xwininfo -root -tree 2>/dev/null | awk '
        /"TavrinCal": \("TavrinCal" "TavrinCal"\)/ {
            match($0, /^ */)
            if (RLENGTH <= 5) next
            split($(NF - 1), g, /[x+]/)
            split($NF, p, /\+/)
            print p[2], p[3], g[1], g[2], $1
        }' | sort -n
}

tray_icon_count() { tray_icons | wc -l; }
three_icons_docked() { [[ $(tray_icon_count) -eq 3 ]]; }

# The picture number (1-50) of the given set ("black" or "white") that best
# matches the square at X Y of SIZE pixels in a screenshot, each picture laid
# on the ground colour found just above the square (the glyphs reach the
# icon's corners). Prints the number and its mean difference (0 = identical).
# All 50 are compared in one strip.
identify_icon() { # shot x y size set
    local shot=$1 x=$2 y=$3 size=$4 set=$5 crop="$E2E_DIR/crop.png"
    convert "$shot" -crop "${size}x${size}+$x+$y" +repage "$crop"
    local ground
    if (( y > 0 )); then
        ground=$(convert "$shot" -format "%[pixel:p{$((x + size / 2)),$((y - 1))}]" info:)
    else
        ground=$(convert "$crop" -format '%[pixel:p{0,0}]' info:)
    fi
    local strip="$E2E_DIR/strip-$set-$size-${ground//[^a-z0-9]/_}.png"
    if [[ ! -e $strip ]]; then
        local n args=()
        for n in $(seq 1 50); do
            args+=( \( -size "${size}x${size}" "xc:$ground" \( "$TRAY_PICTURES/$set/$(printf %02d "$n").png"
                    -resize "${size}x${size}!" \) -composite \) )
        done
        convert "${args[@]}" +append "$strip"
    fi
    convert "$strip" \( "$crop" -duplicate 49 +append \) -compose difference -composite \
            -colorspace gray -filter box -resize '50x1!' -depth 16 txt:- |
        awk -F'[,:() ]+' '/^[0-9]/ { v = $4; if (best == "" || v < bestV) { best = $1 + 1; bestV = v } }
                          END { print best, bestV }'
}

# Picture numbers of a date: weekday (44 = Sunday), month (32 = January), day.
expected_pictures() { # YYYY-MM-DD
    local dow month day
    dow=$(date -d "$1" +%w); month=$(date -d "$1" +%-m); day=$(date -d "$1" +%-d)
    echo "$((44 + dow)) $((31 + month)) $day"
}

# xdotool's --sync waits for ever for a window that never takes the focus.
focus_window() { # window
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
}
visible_window() { xdotool search --onlyvisible --name "$1" | head -1; }
calendar_window() { visible_window "$CALENDAR_TITLE"; }
gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# A line the program wrote to its log ($LOG: the machine's log where a test
# runs two, else the program's).
said() { grep -qF -- "$1" "${LOG:-$E2E_DIR/program.log}"; }
wait_said() { # seconds text what
    wait_until "$1" said "$2" || { tail -n 30 "${LOG:-$E2E_DIR/program.log}"; fail "${MACHINE:+machine $MACHINE: }$3"; }
}

# In "Other Calendars", which has the focus, by keys: "Add", the address,
# Find, the user name and password the server asks for, "Add"; waits until
# the new calendar is refreshed. Needs the tavrin.calendars debug log.
add_calendar_by_keys() { # address number name
    xdotool key alt+a
    wait_until 10 visible_window '^Add Calendar$' || fail "${MACHINE:+machine $MACHINE: }Add opened no window"
    focus_window "$(visible_window '^Add Calendar$')"
    xdotool type --delay 10 "$1"
    xdotool key Return
    wait_said 30 'add: The server asks for a user name and password.' "no password asked for"
    xdotool type --delay 10 "$RADICALE_USER"
    xdotool key Tab
    xdotool type --delay 10 "$RADICALE_PASSWORD"
    xdotool key Return
    wait_said 30 'add: Found a CalDAV server with 1 calendar(s).' "the server's calendar was not found"
    xdotool key alt+a
    wait_until 10 gone '^Add Calendar$' || fail "${MACHINE:+machine $MACHINE: }Add did not close its window"
    wait_said 30 "calendar $2 \"$3\": Refreshed" "the calendar was not refreshed"
}

# Opens a menu of the calendar window's menu bar by its access key, e.g.
# alt+m, and waits for it to show. The window must be active for Qt too, which
# on a busy machine can come after X has given it the focus: a key that found
# it inactive is pressed once more.
program_windows() { xdotool search --onlyvisible --class TavrinCal 2>/dev/null | sort; }
new_program_window() { [[ -n $(comm -13 <(echo "$MENU_BEFORE") <(program_windows)) ]]; }
menu_bar_open() { # access key
    local win tries
    win=$(calendar_window)
    [[ -n $win ]] || fail "no calendar window for the menu $1"
    for tries in 1 2; do
        focus_window "$win"
        MENU_BEFORE=$(program_windows)
        xdotool key "$1"
        wait_until 5 new_program_window && return 0
    done
    fail "the menu $1 did not open"
}
# Picks a command of the calendar window's "&Main" by its access key.
main_menu() { # key, e.g. e for "&Export to iCalendar..."
    menu_bar_open alt+m
    xdotool key "$1"
}
# Picks an item of the calendar window's "&Options" (the window has the focus)
# by name (see menus.sh).
options_menu() { # item [item of its submenu]
    local keys
    keys=$(options_menu_keys "$@") || fail "no such item in options-menu.txt: $*"
    menu_bar_open "${keys%% *}"
    xdotool key --delay 150 ${keys#* }
}
# Types a path into the open file dialog titled $1 and accepts it.
answer_file_dialog() { # title path
    wait_until 10 visible_window "^$1\$" || fail "no file dialog '$1'"
    focus_window "$(visible_window "^$1\$")"
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 5 "$2"
    xdotool key Return
}
# "Main > Import from iCalendar..." with the file typed into its dialog.
import_file() { # path
    main_menu i
    answer_file_dialog "Import from iCalendar" "$1"
}

# Sound recording of the null sink's monitor (the rig runs PulseAudio).
need_sound() {
    [[ -n "${TAVRIN_TEST_SOUND:-}" ]] && pactl info >/dev/null 2>&1 || { echo "no sound server: skipped"; exit 77; }
    # A sink just started may still be in one of its 2-second blocks.
    [[ -z $E2E_RIG_STARTED ]] || sleep 2.2
}
start_recording() { # file [parecord's format options; a wave file by default]
    local file=$1; shift
    (( $# )) || set -- --file-format=wav
    # The child must not run this script's exit trap if stopped before exec.
    ( trap - EXIT; exec parecord -d testnull.monitor --latency-msec=20 "$@" "$file" ) &
    RECORD_PID=$!
    E2E_PIDS+=("$RECORD_PID")
}
stop_recording() {
    # SIGTERM: a background job of a script ignores SIGINT.
    kill -TERM "$RECORD_PID" 2>/dev/null
    wait "$RECORD_PID" 2>/dev/null || true
}
# Raw samples, readable while they grow (a wave file's header is written at
# the end).
RAW_FORMAT=(-t raw -r 44100 -e signed -b 16 -c 1)
start_recording_raw() { # file
    start_recording "$1" --raw --format=s16le --rate=44100 --channels=1
}
raw_to_wav() { # raw wav
    sox "${RAW_FORMAT[@]}" "$1" "$2"
}
# Seconds that sox's stat gives for what it reads (its arguments, then "-n"
# and any effects).
sox_length() { # sox arguments...
    sox "$@" stat 2>&1 | awk '/^Length \(seconds\)/ { print $3 }'
}
# Seconds of recording before its first audible sample.
audible_onset() { # wav file
    local all rest
    all=$(sox_length "$1" -n)
    rest=$(sox_length "$1" -n silence 1 0.005 1%)
    awk -v a="$all" -v r="${rest:-0}" 'BEGIN { printf "%.2f", a - r }'
}
# Whether a growing raw recording holds a sound followed by two seconds of
# silence.
sound_over() { # raw file
    local all upto
    all=$(sox_length "${RAW_FORMAT[@]}" "$1" -n)
    # Up to the last audible sample: the whole reversed, less its leading silence.
    upto=$(sox_length "${RAW_FORMAT[@]}" "$1" -n reverse silence 1 0.005 1%)
    [[ -n $all && -n $upto ]] && louder_than "$upto" 0 && louder_than "$all" "$(awk -v u="$upto" 'BEGIN { print u + 2 }')"
}
rms_of() { # wav file
    sox "$1" -n stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }'
}
# Seconds from the first to the last audible sample.
audible_length() { # wav file
    sox_length "$1" -n silence 1 0.005 1% reverse silence 1 0.005 1% reverse
}
louder_than() { # value threshold
    awk -v v="$1" -v t="$2" 'BEGIN { exit !(v > t) }'
}

# Little-endian 16-bit integer as raw bytes, for writing data files.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }

# One daily alarm record, enabled, Mondays only: time of day as the 8 bytes of
# its day fraction (07:30 = \x00\x00\x00\x00\x00\x00\xd4\x3f), message, wave file.
alarm_record() { # time-bytes message [sound]
    local sound=${3:-}
    le16 -1; printf "$1"
    le16 0; le16 -1; le16 0; le16 0; le16 0; le16 0; le16 0
    le16 ${#2}; printf '%s' "$2"
    le16 ${#sound}; printf '%s' "$sound"
}
AT_0730='\x00\x00\x00\x00\x00\x00\xd4\x3f'

# Opens the calendar window from the first tray icon and chooses
# Options > Tray Icon Set > White Standard by keys.
choose_white_icon_set() {
    local x y w h id
    read -r x y w h id < <(tray_icons)
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    wait_until 5 calendar_window || fail "no calendar window"
    local win; win=$(calendar_window)
    focus_window "$win"
    options_menu "Tray Icon Set" "White Standard"
}

# A private session bus with our own notification server on it. Programs
# started afterwards post their notifications there; each call the server
# receives is one JSON line in $NOTIFY_LOG.
start_notify_server() {
    [[ -n "${E2E_NOTIFY_SERVER:-}" ]] && command -v dbus-daemon >/dev/null ||
        { echo "no notification server: skipped"; exit 77; }
    ( trap - EXIT; exec dbus-daemon --session --address="unix:path=$E2E_DIR/bus" --nofork --nopidfile ) \
        >"$E2E_DIR/dbus.log" 2>&1 &
    E2E_PIDS+=($!)
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/bus"
    wait_until 5 dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId ||
        fail "private session bus did not start"
    NOTIFY_LOG="$E2E_DIR/notify.log"
    ( trap - EXIT; exec "$E2E_NOTIFY_SERVER" "$NOTIFY_LOG" ) >"$E2E_DIR/notify_server.out" 2>&1 &
    E2E_PIDS+=($!)
    wait_until 5 grep -q '"call":"ready"' "$NOTIFY_LOG" || fail "notification server did not start"
}
# The user clicks a notification (action "default" is the click on its body).
notify_invoke() { # server id, action
    dbus-send --session --print-reply --dest=org.freedesktop.Notifications /test \
        org.tavrin.TestNotifications.Invoke "uint32:$1" "string:$2" >/dev/null
}

# An Xfce panel config with one panel at the top holding only the tray, its
# icons 16 pixels high; with a colour (r g b a, 0-1), that panel background.
write_xfce_panel_config() { # [r g b a]
    local dir="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml" ground=""
    if (( $# == 4 )); then
        ground="<property name=\"background-style\" type=\"uint\" value=\"1\"/>
      <property name=\"background-rgba\" type=\"array\">
        <value type=\"double\" value=\"$1\"/><value type=\"double\" value=\"$2\"/>
        <value type=\"double\" value=\"$3\"/><value type=\"double\" value=\"$4\"/>
      </property>"
    fi
    mkdir -p "$dir"
    cat >"$dir/xfce4-panel.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="30"/>
      <property name="icon-size" type="uint" value="16"/>
      $ground
      <property name="plugin-ids" type="array"><value type="int" value="1"/></property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray">
      <property name="square-icons" type="bool" value="false"/>
      <property name="icon-size" type="int" value="16"/>
    </property>
  </property>
</channel>
XML
}

# A clock that can jump while the program runs (a suspend, the time set by
# hand): the program reads the faked time from a file on every call, and
# set_clock moves it; it runs on from the new moment. The monotonic clock
# stays real, as it does when the wall clock is set: timers and the length of
# a sound are measured by it.
start_program_jumpable() { # faked start time, e.g. @2025-01-06 07:29:45
    [[ -n "$FAKETIME_LIB" ]] || fail "libfaketime not installed"
    CLOCK_FILE="$E2E_DIR/now"
    echo "$1" >"$CLOCK_FILE"
    LD_PRELOAD="$FAKETIME_LIB" FAKETIME_TIMESTAMP_FILE="$CLOCK_FILE" FAKETIME_NO_CACHE=1 \
        FAKETIME_DONT_FAKE_MONOTONIC=1 \
        setsid "$PROGRAM" >"$E2E_DIR/program.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
}
set_clock() { # @YYYY-MM-DD HH:MM:SS
    echo "$1" >"$CLOCK_FILE.new" && mv "$CLOCK_FILE.new" "$CLOCK_FILE"
}
# A window that came up by itself takes keys only a moment after it appears;
# the program's log says when (its title as given, not a pattern).
keys_reach() { grep -qF "keys reach \"$1\"" "$E2E_DIR/program.log"; }
wait_for_keys() { # title
    wait_until 10 keys_reach "$1" || { cat "$E2E_DIR/program.log"; fail "keys never reached \"$1\""; }
}
# How many visible windows have a title that matches.
window_count() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
# The 8 bytes of a time of day's day fraction in alarm_record's form.
time_bytes() { # HH:MM
    python3 -c 'import struct, sys
h, m = map(int, sys.argv[1].split(":"))
print("".join("\\x%02x" % b for b in struct.pack("<d", (h * 60 + m) / 1440)))' "$1"
}

# Message boxes bear the program's name, as its tray icon windows do.
messages() {
    xdotool search --onlyvisible --name '^TavrinCal$' |
        grep -vxF -f <(tray_icons | while read -r _ _ _ _ id; do printf '%d\n' "$id"; done; echo none)
}
message_count() { messages | wc -l; }
messages_are() { (( $(message_count) == $1 )); }
size_is() { (( $(stat -c %s "$1") == $2 )); }
# The start-up warning about a damaged data file is up, and the copy of the
# file ($COPY) is the same as the file was before the start.
damaged_file_warned() { # file-before
    wait_until 10 messages_are 1 || {
        xdotool search --onlyvisible --class TavrinCal getwindowname %@; tray_icons; cat "$E2E_DIR/program.log"
        fail "no warning about the damaged file at start"; }
    cmp -s "$COPY" "$1" || fail "no copy of the damaged file beside it"
    echo "warning shown, copy kept as $(basename "$COPY")"
}
