# First run: the data folder and both data files are created (empty), no
# settings file until the first change; with no stored icon set the icons take
# the white set that stands out on tint2's dark panel, writing nothing;
# choosing "Black Standard" from the calendar window's menu then writes the
# settings with IconSet=0 and the icons turn black.
source "$(dirname "$0")/lib.sh"

[[ ! -e "$DATA_FOLDER" ]] || fail "data folder exists before the first run"
TODAY=2025-03-05 # a Wednesday
start_program "@$TODAY 09:00:00"
wait_until 10 test -e "$DATA_FOLDER/Events.dat" || { cat "$E2E_DIR/program.log"; fail "Events.dat not created"; }
wait_until 5 test -e "$DATA_FOLDER/Alarms.dat" || fail "Alarms.dat not created"
[[ -d "$DATA_FOLDER" ]] || fail "data folder not created"
[[ ! -s "$DATA_FOLDER/Alarms.dat" && ! -s "$DATA_FOLDER/Events.dat" ]] || fail "new data files not empty"
wait_until 10 three_icons_docked || fail "three icons not docked"
sleep 1
program_alive || fail "program ended"
[[ ! -e "$SETTINGS_FILE" ]] || fail "settings written before any change"
# (The tray control's entry in the per-user component registry may appear.)
[[ ! -e "$(dirname "$SETTINGS_FILE")" ]] || fail "settings folder written: $(ls -R "$(dirname "$SETTINGS_FILE")")"

icons_show_set() { # set
    import -window root "$E2E_DIR/$1.png"
    local i=0 x y w h id got score
    while read -r x y w h id; do
        read -r got score <<<"$(identify_icon "$E2E_DIR/$1.png" "$x" "$y" "$w" "$1")"
        echo "icon $i: $1 picture $got (mean difference $score), want ${WANT[$i]}"
        [[ $got == "${WANT[$i]}" ]] && (( score < 1000 )) || fail "icon $i does not show $1 picture ${WANT[$i]}"
        i=$((i + 1))
    done < <(tray_icons)
}
read -r -a WANT <<<"$(expected_pictures "$TODAY")"
icons_show_set white

# Open the calendar window and choose Options > Tray Icon Set > Black Standard.
read -r x y w h id < <(tray_icons)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
wait_until 5 calendar_window || fail "no calendar window"
WIN=$(calendar_window)
focus_window "$WIN"
options_menu "Tray Icon Set" "Black Standard"
wait_until 5 test -e "$SETTINGS_FILE" || fail "no settings file after choosing an icon set"
grep -qx 'IconSet=0' "$SETTINGS_FILE" || { cat "$SETTINGS_FILE"; fail "IconSet=0 not written"; }

# The icons now show the black set.
sleep 0.5
wait_until 5 three_icons_docked || fail "icons gone after the icon-set change"
icons_show_set black
echo "PASS"
