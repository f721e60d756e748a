# First run: the data folder and both data files are created (empty), no
# settings file until the first change; choosing "White Standard" from the
# calendar window's menu then writes it with IconSet=1 and the icons turn white.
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

# Open the calendar window and choose Options > Tray Icon Set > White Standard.
choose_white_icon_set
wait_until 5 test -e "$SETTINGS_FILE" || fail "no settings file after choosing an icon set"
grep -qx 'IconSet=1' "$SETTINGS_FILE" || { cat "$SETTINGS_FILE"; fail "IconSet=1 not written"; }

# The icons now show the white set.
sleep 0.5
wait_until 5 three_icons_docked || fail "icons gone after the icon-set change"
import -window root "$E2E_DIR/white.png"
read -r -a WANT <<<"$(expected_pictures "$TODAY")"
i=0
while read -r x y w h id; do
    read -r got score <<<"$(identify_icon "$E2E_DIR/white.png" "$x" "$y" "$w" white)"
    echo "icon $i: white picture $got (mean difference $score), want ${WANT[$i]}"
    [[ $got == "${WANT[$i]}" ]] && (( score < 1000 )) || fail "icon $i does not show white picture ${WANT[$i]}"
    i=$((i + 1))
done < <(tray_icons)
echo "PASS"
