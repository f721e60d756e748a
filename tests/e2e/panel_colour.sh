# With no icon set chosen, the tray icons take the set that stands out on the
# panel, on real panels under a window manager that frames them (openbox):
# white glyphs on a dark panel, black ones on a light panel. Read from the
# screen: each icon's square is matched against both sets' pictures laid on
# the panel's colour.
# Usage: panel_colour.sh PROGRAM HOST THEME [late]   (HOST tint2, lxqt, xfce,
# mate; THEME dark or light; "late": the panel starts after the program, as
# at a login, tint2 only). With E2E_MEASURE set it also prints, per icon, the
# panel's colour and the WCAG contrast ratio of the glyphs' fill and outline
# against it, and passes whichever set is shown; with E2E_BENCH naming
# bench_panel_colour, the time a read of the panel's colour takes.
source "$(dirname "$0")/lib.sh"
HOST=${2:?host}
THEME=${3:?theme}
ORDER=${4:-}

case $HOST in
tint2) need=(tint2 openbox) ;;
lxqt) need=(lxqt-panel dbus-daemon openbox) ;;
xfce) need=(xfce4-panel dbus-daemon openbox) ;;
mate) need=(mate-panel dbus-daemon openbox gsettings) ;;
*) fail "unknown host $HOST" ;;
esac
for n in "${need[@]}"; do command -v "$n" >/dev/null || { echo "no $n: skipped"; exit 77; }; done
[[ $THEME == dark || $THEME == light ]] || fail "unknown theme $THEME"
[[ -z $ORDER || ( $ORDER == late && $HOST == tint2 ) ]] || fail "unknown order $ORDER for $HOST"

source "$E2E_SOURCE/../../tools/testrig.sh"
trap 'e2e_cleanup; rig_stop' EXIT
rig_start --no-sound --no-tray >/dev/null || fail "no display"
DATA_FOLDER="$XDG_DATA_HOME/Orvane Systems/Tavrin Calendar"
SETTINGS_FILE="$XDG_CONFIG_HOME/TavrinCal/TavrinCal.ini"

spawn() { # log command...
    local log=$1; shift
    ( trap - EXIT; exec setsid "$@" ) >"$E2E_DIR/$log" 2>&1 &
    E2E_PIDS+=("$!")
}

if [[ $HOST != tint2 ]]; then
    # Settings daemons the bus starts inherit the XDG folders.
    spawn dbus.log dbus-daemon --session --address="unix:path=$RIG_DIR/bus" --nofork --nopidfile
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$RIG_DIR/bus"
    wait_until 30 dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId ||
        fail "session bus did not start"
fi
spawn wm.log openbox --sm-disable
# Openbox names its theme on the root window once it manages the screen.
wait_until 60 sh -c 'xprop -root _OB_THEME | grep -q "="' || fail "openbox did not start"

start_host() {
    case $HOST in
    tint2)
        rig_tint2_rc
        # Its own default is 60 % black.
        [[ $THEME == light ]] && sed -i -e '0,/^background_color = .*/s//background_color = #edeceb 100/' "$RIG_DIR/tint2rc"
        spawn host.log tint2 -c "$RIG_DIR/tint2rc"
        ;;
    lxqt)
        mkdir -p "$XDG_CONFIG_HOME/lxqt"
        printf '[General]\ntheme=%s\n' "$THEME" >"$XDG_CONFIG_HOME/lxqt/lxqt.conf"
        printf '[General]\n__userfile__=true\n\n[panel1]\nplugins=statusnotifier\nposition=Top\ndesktop=0\npanelSize=30\niconSize=16\n\n[statusnotifier]\ntype=statusnotifier\n' \
            >"$XDG_CONFIG_HOME/lxqt/panel.conf"
        spawn host.log lxqt-panel
        ;;
    xfce)
        if [[ $THEME == dark ]]; then write_xfce_panel_config 0.12 0.12 0.12 1; else write_xfce_panel_config 0.93 0.93 0.92 1; fi
        spawn host.log xfce4-panel --disable-wm-check
        ;;
    mate)
        # The top panel, which holds the notification area, in a colour of its own.
        ground='rgb(237,236,235)'
        [[ $THEME == dark ]] && ground='rgb(30,30,30)'
        bg=org.mate.panel.toplevel.background:/org/mate/panel/toplevels/top/background/
        gsettings set "$bg" type color && gsettings set "$bg" color "$ground" || fail "no MATE panel settings"
        spawn host.log mate-panel
        ;;
    esac
}

# The panel: its widest shown window of the host's class, top-level or framed.
host_window() {
    local class
    case $HOST in
    tint2) class='("tint2" ' ;; xfce) class='("xfce4-panel" ' ;; *) class="(\"$HOST-panel\" " ;;
    esac
    xwininfo -root -tree 2>/dev/null |
        awk -v c="$class" 'index($0, c) { split($(NF - 1), g, /[x+]/); if (g[2] < 200) print g[1], g[4], $1 }' |
        sort -k1,1rn -k2,2n | awk '$1 != 10 { print $3; exit }' | grep .
}
host_up() { local win; win=$(host_window) && xwininfo -id "$win" | grep -q IsViewable; }
TODAY=2025-01-16 # Thursday: the weekday and the day fill their icons' width
read -r -a WANT <<<"$(expected_pictures "$TODAY")"
if [[ $ORDER == late ]]; then
    # As at a login where the panel comes up after the program: the
    # program is running (its data files made) and had time to look for a
    # panel before there was one.
    start_program "@$TODAY 10:00:00"
    wait_until 30 test -e "$DATA_FOLDER/Events.dat" || fail "the program did not start"
    sleep 2
fi
start_host
wait_until 60 host_up || { cat "$E2E_DIR/host.log"; fail "$HOST did not show its panel"; }
PANEL=$(host_window)
# Framed: the panel's parent is a window manager's frame, not the root.
xwininfo -children -id "$PANEL" | grep -q 'Parent window id: .*(the root window)' &&
    fail "the window manager did not frame the panel"
panel_shot() { # file
    eval "$(xdotool getwindowgeometry --shell "$PANEL")"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$1"
}
# The bare panel, once it has drawn itself: two shots alike.
panel_still() { panel_shot "$E2E_DIR/bare.png" && sleep 0.3 && panel_shot "$E2E_DIR/bare2.png" &&
    [[ $(compare -metric AE "$E2E_DIR/bare.png" "$E2E_DIR/bare2.png" null: 2>&1) == 0 ]]; }
# After a late panel the icons dock at once: their squares come from the
# docked windows, no bare panel is needed.
if [[ $ORDER != late ]]; then
    wait_until 60 panel_still || fail "the panel did not settle"
    start_program "@$TODAY 10:00:00"
fi

icons_registered() {
    [[ $(dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems 2>/dev/null | grep -c 'StatusNotifierItem') -eq 3 ]]
}
if [[ $HOST == tint2 ]]; then
    wait_until 60 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
else
    wait_until 60 icons_registered || { cat "$E2E_DIR/program.log"; fail "three icons not shown"; }
fi

# The icons' squares on the screen, "X Y SIZE" each, left to right. Over
# XEmbed the docked windows say where; elsewhere the panel's columns that
# the icons changed, in runs, with the rows they changed.
icon_squares() {
    if [[ $HOST == tint2 ]]; then
        tray_icons | awk '{ print $1, $2, $3, $4 }'
        return
    fi
    panel_shot "$E2E_DIR/icons.png" || return 1
    eval "$(xdotool getwindowgeometry --shell "$PANEL")"
    convert "$E2E_DIR/bare.png" "$E2E_DIR/icons.png" -compose difference -composite -threshold 3% \
        -colorspace gray -depth 8 txt:- |
        awk -F'[,: ]+' -v px="$X" -v py="$Y" -v start=-1 '
            /^[0-9]/ && $0 ~ /#FFFFFF|gray\(255\)/ {
                x = $1; y = $2; on[x] = 1
                if (!(x in top) || y < top[x]) top[x] = y
                if (!(x in bottom) || y > bottom[x]) bottom[x] = y
            }
            END {
                for (x = 0; x <= 4000; ++x) {
                    if (x in on) {
                        if (start < 0) { start = x; t = top[x]; b = bottom[x] }
                        if (top[x] < t) t = top[x]
                        if (bottom[x] > b) b = bottom[x]
                        last = x
                    } else if (start >= 0 && x > last) {
                        w = last - start + 1; h = b - t + 1
                        if (w >= 4) print px + start, py + t, w, h
                        start = -1
                    }
                }
            }'
}
# Each icon whose glyph fills its square (weekday and day), matched against
# both sets; a square counts when one set matches it far better.
read_icons() {
    import -window root "$E2E_DIR/shot.png"
    READ=()
    local squares x y w h size got score gotb scoreb
    squares=$(icon_squares) || return 1
    while read -r x y w h; do
        [[ -n $x ]] || continue
        # The weekday's and the day's glyphs fill their icons (16 pixels on
        # every panel here) but for an outline that may not show on the
        # panel: the square around what changed.
        size=16
        (( w >= size - 3 && w <= size && h >= size - 3 && h <= size )) || continue
        x=$((x - (size - w) / 2)) y=$((y - (size - h) / 2))
        read -r got score <<<"$(identify_icon "$E2E_DIR/shot.png" "$x" "$y" "$size" white)"
        read -r gotb scoreb <<<"$(identify_icon "$E2E_DIR/shot.png" "$x" "$y" "$size" black)"
        # A square not found where it lies matches neither set well.
        if (( 2 * score < scoreb )); then READ+=("$x $y $size white $got $score $scoreb")
        elif (( 2 * scoreb < score )); then READ+=("$x $y $size black $gotb $scoreb $score"); fi
    done <<<"$squares"
    (( ${#READ[@]} >= 1 ))
}
want=white
[[ $THEME == light ]] && want=black
# The set may change once the panel has been read: wait for the wanted one.
read_as_wanted() {
    read_icons || return 1
    local r
    for r in "${READ[@]}"; do [[ $(cut -d' ' -f4 <<<"$r") == "$want" ]] || return 1; done
}
if [[ -n ${E2E_MEASURE:-} ]]; then
    wait_until 30 read_as_wanted || wait_until 30 read_icons
else
    wait_until 30 read_as_wanted || read_icons
fi
(( ${#READ[@]} >= 1 )) || fail "the icons' glyphs not found on the screen"

# WCAG 2 contrast ratio of two colours given as "r g b" (0-255).
contrast() {
    awk -v a="$1" -v b="$2" 'function lin(c) { c /= 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
        function lum(s,  v) { split(s, v, " "); return 0.2126 * lin(v[1]) + 0.7152 * lin(v[2]) + 0.0722 * lin(v[3]) }
        BEGIN { x = lum(a) + 0.05; y = lum(b) + 0.05; printf "%.1f", (x > y ? x / y : y / x) }'
}

for r in "${READ[@]}"; do
    read -r x y size set got score other <<<"$r"
    echo "icon at x=$x: $set picture $got (mean difference $score; other set $other)"
    if [[ -n ${E2E_MEASURE:-} ]]; then
        ground=$(convert "$E2E_DIR/shot.png" -format "%[fx:int(255*p{$((x + size / 2)),$((y - 1))}.r)] %[fx:int(255*p{$((x + size / 2)),$((y - 1))}.g)] %[fx:int(255*p{$((x + size / 2)),$((y - 1))}.b)]" info:)
        ink="0 0 0" ring="255 255 255"
        [[ $set == white ]] && { ink="255 255 255"; ring="0 0 0"; }
        echo "MEASURE $HOST $THEME panel=($ground) set=$set fill=$(contrast "$ink" "$ground") outline=$(contrast "$ring" "$ground")"
        continue
    fi
    [[ $set == "$want" ]] || fail "icon at x=$x shows the $set set on a $THEME panel"
    [[ " ${WANT[*]} " == *" $got "* ]] || fail "icon at x=$x shows picture $got, none of ${WANT[*]}"
done
# The time a read of the panel's colour takes, on this desktop.
[[ -n ${E2E_MEASURE:-} && -n ${E2E_BENCH:-} ]] && echo "MEASURE-TIME $("$E2E_BENCH")"
program_alive || fail "the program ended"
[[ ! -e "$SETTINGS_FILE" ]] || fail "the automatic choice was written to the settings"
echo "PASS"
