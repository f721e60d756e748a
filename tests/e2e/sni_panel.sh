# StatusNotifierItem host: on its own display with a private session bus and
# the Xfce panel, the three icons read weekday, month, day from left to right
# (found on a screenshot of the panel and matched against the pictures), and
# a left click on one shows the calendar window.
# Usage: sni_panel.sh PROGRAM [KNOWN-ITEM...]
# With names given, the panel remembers those items in that order from an
# earlier session (a wrong order, as a panel may have stored it), and the
# program starts before the panel, as at a login.
source "$(dirname "$0")/lib.sh"
KNOWN=("${@:2}")
command -v xfce4-panel >/dev/null && command -v dbus-daemon >/dev/null ||
    { echo "no xfce4-panel or dbus-daemon: skipped"; exit 77; }

# A display of its own: tint2 on the shared one would own the XEmbed tray.
source "$E2E_SOURCE/../../tools/testrig.sh"
trap 'e2e_cleanup; rig_stop' EXIT
rig_start --no-sound --no-tray >/dev/null || fail "no display"
DATA_FOLDER="$XDG_DATA_HOME/Orvane Systems/Tavrin Calendar"
SETTINGS_FILE="$XDG_CONFIG_HOME/TavrinCal/TavrinCal.ini"
export XDG_CURRENT_DESKTOP=XFCE

PANEL_RGBA=${PANEL_RGBA:-0.15 0.15 0.15 1}
write_xfce_panel_config $PANEL_RGBA
# The panel's tray plugin as after an earlier login: it knows the items.
PROGRAM_FIRST=$(( ${#KNOWN[@]} > 0 ))
(( ${#KNOWN[@]} )) || KNOWN=(TavrinCal-1-weekday TavrinCal-2-month TavrinCal-3-day)
values=
for k in "${KNOWN[@]}"; do values+="<value type=\"string\" value=\"$k\"/>"; done
sed -i "s|<property name=\"icon-size\" type=\"int\" value=\"16\"/>|&\n      <property name=\"known-items\" type=\"array\">$values</property>|" \
    "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml"

# The session bus starts after the XDG folders are set: the settings daemon
# it activates inherits them.
dbus-daemon --session --address="unix:path=$RIG_DIR/bus" --nofork --nopidfile >"$E2E_DIR/dbus.log" 2>&1 &
E2E_PIDS+=($!)
export DBUS_SESSION_BUS_ADDRESS="unix:path=$RIG_DIR/bus"
bus_up() { dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId; }
wait_until 30 bus_up || fail "session bus did not start"
SET=${ICON_SET:-black}
TODAY=2025-01-16 # a Thursday
start_calendar() {
    # Stored, so that the set does not depend on the panel's colour.
    mkdir -p "$(dirname "$SETTINGS_FILE")"
    printf '[Config]\nIconSet=%d\n' "$([[ $SET == white ]] && echo 1 || echo 0)" >"$SETTINGS_FILE"
    start_program "@$TODAY 10:00:00"
}
# As at a login: the program and the panel started together.
(( PROGRAM_FIRST )) && start_calendar
xfce4-panel --disable-wm-check >"$E2E_DIR/panel.log" 2>&1 &
E2E_PIDS+=($!)
watcher_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.kde.StatusNotifierWatcher | grep -q 'boolean true'
}
wait_until 60 watcher_up || { cat "$E2E_DIR/panel.log"; fail "the panel registered no StatusNotifierWatcher"; }
items() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems 2>/dev/null | grep -c 'string "'
}
three_items() { [[ $(items) -eq 3 ]]; }

(( PROGRAM_FIRST )) || start_calendar
wait_until 60 three_items || {
    cat "$E2E_DIR/program.log"
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems
    fail "$(items) items registered, not 3"; }
[[ $(tray_icon_count) -eq 0 ]] || fail "icons docked over XEmbed as well"
# The panel draws the items once it has read them: look until it has (a
# busy panel may take long).
end=$((SECONDS + 60))
while (( SECONDS < end )); do
    sleep 0.5
    # The panel's row of pixels: icons are the columns that differ from its ground.
    PANEL=$(xdotool search --onlyvisible --class xfce4-panel | head -1)
    [[ -n $PANEL ]] || fail "no panel window"
    eval "$(xdotool getwindowgeometry --shell "$PANEL")"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$E2E_DIR/panel.png"
    PX=$X PY=$Y PH=$HEIGHT
    GROUND=$(convert "$E2E_DIR/panel.png" -format "%[pixel:p{$((WIDTH - 2)),$((HEIGHT / 2))}]" info:)
    # Column runs of pixels unlike the ground, "start end" each; runs that fit in
    # one 16-pixel icon together are one icon (a figure's strokes may be apart).
    mapfile -t RUNS < <(convert "$E2E_DIR/panel.png" -fuzz 8% -fill black -opaque "$GROUND" \
            -fill white +opaque black -colorspace gray -scale "${WIDTH}x1!" -depth 8 txt:- |
        awk -F'[,:() ]+' '/^[0-9]/ { on = ($4 > 0) ; x = $1
            if (on && !run) { start = x; run = 1 } else if (!on && run) { print start, x - 1; run = 0 } }
            END { if (run) print start, x }' |
        awk 'NR == 1 { s = $1; e = $2; next }
             { if ($2 - s + 1 <= 16) e = $2; else { print s, e; s = $1; e = $2 } }
             END { if (NR) print s, e }' |
        # Glyphs fill their icons, so icons side by side form one wide shape.
        awk '{ n = int(($2 - $1 + 1 + 8) / 16); if (n < 1) n = 1
               for (k = 0; k < n; ++k) print int($1 + k * ($2 - $1 + 1) / n), int($1 + (k + 1) * ($2 - $1 + 1) / n) - 1 }')
    echo "ground $GROUND; icon-like shapes: ${RUNS[*]}"
    [[ ${#RUNS[@]} -eq 3 ]] && break
done
[[ ${#RUNS[@]} -eq 3 ]] || { cat "$E2E_DIR/panel.log"; cat "$E2E_DIR/program.log"; fail "${#RUNS[@]} icon-like shapes on the panel, not 3"; }
# Rows of the icons: the same within the panel.
read -r TOP BOTTOM < <(convert "$E2E_DIR/panel.png" -fuzz 8% -fill black -opaque "$GROUND" \
        -fill white +opaque black -colorspace gray -scale "1x${PH}!" -depth 8 txt:- |
    awk -F'[,:() ]+' '/^[0-9]/ { if ($4 > 0) { if (top == "") top = $2; bottom = $2 } } END { print top, bottom }')

read -r -a WANT <<<"$(expected_pictures "$TODAY")"
i=0
for r in "${RUNS[@]}"; do
    read -r a b <<<"$r"
    # The best of the 16-pixel squares near the shape's middle.
    cx=$(((a + b) / 2)); cy=$(((TOP + BOTTOM) / 2))
    got=0 score=999999
    for dx in -2 -1 0 1 2; do
        for dy in -1 0 1; do
            read -r g sc <<<"$(identify_icon "$E2E_DIR/panel.png" $((cx - 7 + dx)) $((cy - 7 + dy)) 16 "$SET")"
            if (( sc < score )); then got=$g; score=$sc; fi
        done
    done
    echo "shape $i at x=$a..$b: picture $got (mean difference $score), want ${WANT[$i]}"
    [[ $got == "${WANT[$i]}" ]] && (( score < 1500 )) || fail "shape $i shows picture $got, not ${WANT[$i]}"
    i=$((i + 1))
done

# A left click on the middle icon shows the calendar window.
read -r a b <<<"${RUNS[1]}"
xdotool mousemove $((PX + (a + b) / 2)) $((PY + (TOP + BOTTOM) / 2)) click 1
wait_until 20 calendar_window || fail "left click on the panel icon showed no calendar window"
[[ -n "${E2E_KEEP:-}" ]] && cp "$E2E_DIR/panel.png" "$E2E_KEEP/sni-panel-$SET-${PANEL_RGBA// /_}.png"
echo "PASS"
