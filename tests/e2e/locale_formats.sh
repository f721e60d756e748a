#!/usr/bin/env bash
# The program under a desktop locale (the second argument: en_US, de_DE or
# ja_JP), as a user there meets it. The tray icons read weekday, month and
# day in the locale's language and order (found on a screenshot). An alarm
# and an event are made by keys only, in the locale's language and clock: the
# editors' time fields read 24-hour time where the locale has it, and the
# alarm editor's weekdays begin where the locale's week does (both read
# through AT-SPI, as a screen reader finds them). Alarms.dat and Events.dat
# come out byte for byte as under en_US, and the alarm rings at its minute.
source "$(dirname "$0")/lib.sh"
MODE=$2
PY=${TAVRIN_PYTHON3:-/usr/bin/python3}
[[ -x ${E2E_TRAY_GLYPH:-} ]] || { echo "no glyph program: skipped"; exit 77; }
locale -a 2>/dev/null | grep -qix "${MODE}.utf8" || { echo "locale $MODE.UTF-8 not generated: skipped"; exit 77; }
"$PY" -c 'import pyatspi' 2>/dev/null || { echo "no pyatspi: skipped"; exit 77; }
export LANG=$MODE.UTF-8 LC_ALL=$MODE.UTF-8
unset LANGUAGE
LANGUAGE_CODE=${MODE%%_*}
[[ $LANGUAGE_CODE == en ]] && LANGUAGE_CODE=

# The accessibility tree needs a session bus: a private one.
setsid dbus-daemon --session --address="unix:path=$E2E_DIR/bus" --nofork --nopidfile >"$E2E_DIR/bus.log" 2>&1 &
E2E_PIDS+=("$!")
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/bus" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
wait_until 5 test -S "$E2E_DIR/bus" || fail "no session bus"

atspi() { "$PY" "$E2E_SOURCE/atspi_tree.py" "$@"; }
# A caption as the program shows it here, and without its access key mark.
shown() { atspi tr "$LANGUAGE_CODE" "$1" "$2"; }
plain() { local t; t=$(shown "$1" "$2"); t=${t//&&/$'\x01'}; t=${t//&/}; echo "${t//$'\x01'/&}"; }
# The key that goes with Alt for a caption here: "&Speichern" s, "保存(&S)" s.
access_key() { local t k; t=$(shown "$1" "$2"); t=${t//&&/}; k=${t#*&}; echo "${k:0:1}" | tr '[:upper:]' '[:lower:]'; }
# Tab until the control named so has the focus (at most 15 times), each
# time waiting for the focus to move on.
tab_to() { # role|name
    local i now
    for ((i = 0; i < 20; i++)); do
        now=$(atspi where)
        [[ ${now%|*} == "$1" ]] && return 0
        xdotool key Tab
        wait_until 3 focus_moved_from "$now"
    done
    fail "Tab did not reach \"$1\" (the focus is on \"$(atspi focused)\")"
}
focus_moved_from() { local f; f=$(atspi where) && [[ $f != "$1" ]]; }
window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && atspi window "$1" >/dev/null; }
active_is() { atspi active | grep -Eq -- "$1" && atspi focused; }
# Waits for the window, gives it the keyboard, and waits until it has it.
open_window() { # title pattern
    wait_until 10 window_shown "$1" || fail "no window \"$1\""
    focus_window "$(visible_window "$1")"
    wait_until 5 active_is "$1" || fail "the window \"$1\" did not become active"
}

# Monday, 6 January 2025, evening; the clock is moved on once both are made.
start_program_jumpable '@2025-01-06 19:25:00'
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "icons not docked"; }

# The tray: each icon the glyph it should show, of all the ones it could.
case $MODE in
    en_US) want=("M" "1/" "6") ;;
    de_DE) want=("Mo" "6." "1.") ;;
    ja_JP) want=("月" "1/" "6") ;;
    *) fail "no mode $MODE" ;;
esac
candidates=("M" "Mo" "月" "Mon" "1/" "1" "1." "6" "6." "06")
# How far the screen's square (cropped, with the panel's colour above it)
# is from a glyph drawn on that colour: 0 identical.
glyph_distance() { # crop ground size text set
    local ref
    ref="$E2E_DIR/ref-$(echo "$4 $5 $3 $2" | md5sum | cut -c1-12).png"
    if [[ ! -e $ref ]]; then
        "$E2E_TRAY_GLYPH" "$4" "$5" "$3" "$E2E_DIR/glyph.png" || fail "could not draw \"$4\""
        convert -size "${3}x${3}" "xc:$2" "$E2E_DIR/glyph.png" -composite "$ref"
    fi
    compare -metric MAE "$1" "$ref" null: 2>&1 | sed -E 's/.*\(([0-9.e-]+)\).*/\1/'
}
read_icons() {
    local shot="$E2E_DIR/tray.png" crop="$E2E_DIR/crop.png" x y w h id c s best bestD d ground
    import -window root "$shot"
    READ=()
    while read -r x y w h id; do
        convert "$shot" -crop "${w}x${w}+$x+$y" +repage "$crop"
        ground=$(convert "$shot" -format "%[pixel:p{$((x + w / 2)),$((y - 1))}]" info:)
        best="" bestD=9
        for c in "${candidates[@]}"; do
            for s in 0 1; do
                d=$(glyph_distance "$crop" "$ground" "$w" "$c" "$s")
                if awk -v d="$d" -v b="$bestD" 'BEGIN { exit !(d < b) }'; then best=$c bestD=$d; fi
            done
        done
        READ+=("$best")
    done < <(tray_icons)
}
icons_read_right() { read_icons; [[ "${READ[*]}" == "${want[*]}" ]]; }
wait_until 10 icons_read_right || fail "the tray reads \"${READ[*]}\", want \"${want[*]}\""
echo "tray reads: ${READ[*]}"

# Daily alarm by keys: tray menu > "Daily Alarms...", "Add".
read -r x y w h id < <(tray_icons)
MENU_BEFORE=$(program_windows)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
wait_until 5 new_program_window || fail "right click opened no menu"
sleep 0.3
xdotool key --delay 100 Up Up Up Return
LIST="^$(plain frmCalAlarms "Daily Alarm Setup")\$"
open_window "$LIST"
tab_to "push button|$(plain frmCalAlarms "Add")"
xdotool key space
EDITOR="^$(plain frmAlarmSet "Daily Alarm Properties")\$"
open_window "$EDITOR"

# The weekdays as the locale's week runs; the stored order is Sunday first.
days=(Sunday Monday Tuesday Wednesday Thursday Friday Saturday)
dayCaptions=("S&unday" "Mo&nday" "Tu&esday" "&Wednesday" "T&hursday" "&Friday" "&Saturday")
first=0
[[ $MODE == de_DE ]] && first=1
wantDays=()
for ((i = 0; i < 7; i++)); do wantDays+=("$(plain frmAlarmSet "${dayCaptions[$(((first + i) % 7))]}")"); done
shownDays=()
while IFS='|' read -r role name _; do
    [[ $role == "check box" ]] && shownDays+=("$name")
done < <(atspi window "$EDITOR")
[[ "${shownDays[*]}" == "${wantDays[*]}" ]] || fail "weekdays read \"${shownDays[*]}\", want \"${wantDays[*]}\""

# Enabled, 19:30 in the field's own clock, Monday, a message; Save by its key.
tab_to "radio button|$(plain frmAlarmSet "Disabled")"
xdotool key Down
TIME_FIELD="spin button|$(plain frmAlarmSet "&Time")"
tab_to "$TIME_FIELD"
if [[ $MODE == en_US ]]; then
    xdotool type --delay 80 '7:30PM'
    want_field='7:30 PM'
else
    xdotool type --delay 80 '19:30'
    want_field='19:30'
fi
field_text() { atspi window "$EDITOR" | awk -F'|' -v f="$TIME_FIELD" '$1 "|" $2 == f { print $3; exit }'; }
field_shows() { [[ $(field_text) == "$want_field" ]]; }
first_item() { atspi window "$1" | awk -F'|' '$1 == "list item" { print $2; exit }'; }
item_is() { [[ $(first_item "$1") == "$2" ]]; }
wait_until 5 field_shows || fail "the time field shows \"$(field_text)\", want \"$want_field\""
echo "alarm editor's time field: $(field_text)"
tab_to "check box|$(plain frmAlarmSet "Mo&nday")"
xdotool key space
tab_to "text|$(plain frmAlarmSet "&Message")"
xdotool type --delay 30 'Wake up'
xdotool key "alt+$(access_key frmAlarmSet "Sa&ve")"
wait_until 5 gone "$EDITOR" || fail "Save did not close the alarm editor"
case $MODE in
    en_US) want_line="07:30 PM on M Wake up (No Sound)" ;;
    *) want_line="19:30$(shown AlarmText " on ")$(shown AlarmText "M ")Wake up $(shown AlarmText "(No Sound)")" ;;
esac
wait_until 5 item_is "$LIST" "$want_line" || fail "the alarm list reads \"$(first_item "$LIST")\", want \"$want_line\""
focus_window "$(visible_window "$LIST")"
xdotool key Escape
wait_until 5 gone "$LIST" || fail "the alarm list did not close"

# An event by keys: calendar window, Enter on today, "Add".
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
wait_until 5 calendar_window || fail "no calendar window"
focus_window "$(calendar_window)"
EVENTS="^$(shown frmEvents "Events for %1" | sed 's/%1/.+/')\$"
MENU_BEFORE=$(program_windows)
xdotool key Return
open_window "$EVENTS"
tab_to "push button|$(plain frmEvents "Add")"
xdotool key space
EVENT_EDITOR="^$(plain frmEventSet "Event Properties")\$"
open_window "$EVENT_EDITOR"
TIME_FIELD="spin button|$(plain frmEventSet "&Time")"
tab_to "$TIME_FIELD"
if [[ $MODE == en_US ]]; then
    xdotool type --delay 80 '8:15PM'
    want_field='8:15 PM'
else
    xdotool type --delay 80 '20:15'
    want_field='20:15'
fi
EDITOR=$EVENT_EDITOR
wait_until 5 field_shows || fail "the event's time field shows \"$(field_text)\", want \"$want_field\""
tab_to "text|$(plain frmEventSet "D&escription")"
xdotool type --delay 30 'Party'
xdotool key "alt+$(access_key frmEventSet "Sa&ve")"
wait_until 5 gone "$EVENT_EDITOR" || fail "Save did not close the event editor"
case $MODE in
    en_US) want_line="08:15 PM Party" ;;
    *) want_line="20:15 Party" ;;
esac
wait_until 5 item_is "$EVENTS" "$want_line" || fail "the events window reads \"$(first_item "$EVENTS")\", want \"$want_line\""
focus_window "$(visible_window "$EVENTS")"
xdotool key Escape
wait_until 5 gone "$EVENTS" || fail "the events window did not close"

# The files, byte for byte as under en_US (Monday only, 19:30, "Wake up"; the
# event on 6 January at 20:15).
ALARMS_HEX=$( { le16 -1; printf "$(time_bytes 19:30)"; le16 0; le16 -1; le16 0; le16 0; le16 0; le16 0; le16 0
                le16 7; printf 'Wake up'; le16 0; } | od -An -tx1 | tr -d ' \n')
got=$(od -An -tx1 "$DATA_FOLDER/Alarms.dat" | tr -d ' \n')
[[ $got == "$ALARMS_HEX" ]] || fail "Alarms.dat is $got, want $ALARMS_HEX"
EVENTS_HEX=$( { printf "$("$PY" -c 'import struct; print("".join("\\x%02x" % b for b in struct.pack("<d", 45663)))')"
                printf "$(time_bytes 20:15)"; le16 5; printf 'Party'; le16 0; le16 0; } | od -An -tx1 | tr -d ' \n')
got=$(od -An -tx1 "$DATA_FOLDER/Events.dat" | tr -d ' \n')
[[ $got == "$EVENTS_HEX" ]] || fail "Events.dat is $got, want $EVENTS_HEX"

# The alarm rings at its minute, not late.
set_clock '@2025-01-06 19:29:58'
ALARM="^$(plain frmTavCalAlarm "Tavrin Calendar Alarm") D1\$"
wait_until 20 window_shown "$ALARM" || { cat "$E2E_DIR/program.log"; fail "the alarm did not ring"; }
info=$(atspi window "$ALARM")
alarm_time="19:30"
[[ $MODE == en_US ]] && alarm_time="07:30 PM"
grep -q "^label|$alarm_time " <<<"$info" || fail "the alarm window does not begin with its time: $info"
late=$(shown AlarmText "Due at %1, %2 late" | sed 's/%1.*//')
! grep -qF "|$late" <<<"$info" || fail "the alarm rang late: $info"
program_alive || fail "program ended"
echo "PASS"
