#!/usr/bin/env bash
# Screenshots of every window of the program, as a user meets them, for review
# and for docs/: the real program on a virtual display of its own with the
# tint2 tray host, at scale factor 1 and 2, and the tray icons on a dark and a
# light panel at icon sizes 16, 22, 24 and 32.
#
#   bash tools/screenshots.sh [build-dir] [out-dir]     (defaults: build docs/screens)
#
# SCREENSHOTS_ONLY=languages takes only those of other languages: the German
# tray, tray menu, alarm editor, calendar window and its menus, and the
# Japanese tray.
#
# Every process started here is stopped by its PID.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
OUT=${2:-docs/screens}
PROGRAM=$(realpath "$BUILD/bin/TavrinCal")
WMCLOSE=$(realpath "$BUILD/tests/e2e/e2e_wmclose")
mkdir -p "$OUT"
OUT=$(realpath "$OUT")
source tools/testrig.sh
source tests/e2e/menus.sh

PIDS=()
stop_all() {
    local p
    for p in "${PIDS[@]}"; do kill -- "-$p" 2>/dev/null || kill "$p" 2>/dev/null || true; done
    for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
    PIDS=()
}
trap 'stop_all; [[ -n ${WORK:-} ]] && rm -rf "$WORK"' EXIT
WORK=$(mktemp -d -t tavrin-shots.XXXXXX)
FAKETIME_LIB=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)

le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le_double() { python3 -c "import struct,sys; sys.stdout.buffer.write(struct.pack('<d', $1))"; }
event() { # day-count time-fraction text alarm(-1/0)
    le_double "$1"; le_double "$2"; le16 ${#3}; printf '%s' "$3"; le16 "$4"; le16 0
}

# A fresh desktop: display, tray host with the given panel colour and icon
# size, private folders with two events on 16 December 2026.
desktop() { # width height panel-colour icon-size
    stop_all
    rm -rf "$WORK/home"
    mkdir -p "$WORK/home"/{home,config,data,cache,run}
    chmod 700 "$WORK/home/run"
    export HOME="$WORK/home/home" XDG_CONFIG_HOME="$WORK/home/config" XDG_DATA_HOME="$WORK/home/data" \
           XDG_CACHE_HOME="$WORK/home/cache" XDG_RUNTIME_DIR="$WORK/home/run" \
           DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent"
    local n; n=$(rig_free_display)
    Xvfb ":$n" -screen 0 "${1}x${2}x24" -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
    PIDS+=($!)
    export DISPLAY=":$n"
    rig_wait_for 10 xdpyinfo
    xprop -root -f _NET_NUMBER_OF_DESKTOPS 32c -set _NET_NUMBER_OF_DESKTOPS 1
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0,0,$1,$2"
    RIG_DIR=$WORK rig_tint2_rc
    sed -i -e "0,/^background_color = .*/s//background_color = $3/" \
           -e "s/^systray_icon_size.*/systray_icon_size = $4/" -e "s/^panel_size.*/panel_size = 300 $(($4 + 14))/" \
           "$WORK/tint2rc"
    tint2 -c "$WORK/tint2rc" >"$WORK/tint2.log" 2>&1 &
    PIDS+=($!)
    rig_wait_for 10 xdotool search --class tint2
    local folder="$XDG_DATA_HOME/Orvane Systems/Tavrin Calendar"
    mkdir -p "$folder"
    { event 46372 0.395833333 "Dentist" -1
      event 46372 0.75 "Collect the repaired bicycle from the workshop on the far side of town" -1
      event 46372 0.5 "Lunch with Ana" 0; } >"$folder/Events.dat"
}

start() { # [scale] [locale]
    LANG=${2:-${LANG:-C.UTF-8}} LC_ALL=${2:-${LC_ALL:-}} QT_SCALE_FACTOR=${1:-1} LD_PRELOAD="$FAKETIME_LIB" FAKETIME="@2026-12-16 10:00:00" \
        setsid "$PROGRAM" >"$WORK/program.log" 2>&1 &
    PIDS+=($!)
    rig_wait_for 10 sh -c '[ "$(xwininfo -root -tree | grep -c "\"TavrinCal\": (\"TavrinCal\"")" -ge 3 ]'
    sleep 1
}
icon_xy() { # the middle of the first docked icon
    xwininfo -root -tree | awk '/"TavrinCal": \("TavrinCal" "TavrinCal"\)/ {
        match($0, /^ */); if (RLENGTH <= 5) next
        split($(NF - 1), g, /[x+]/); split($NF, p, /\+/); print p[2] + int(g[1] / 2), p[3] + int(g[2] / 2) }' | sort -n | head -1
}
shot_window() { # title-regex file
    local id; id=$(xdotool search --onlyvisible --name "$1" | head -1)
    [[ -n $id ]] || { echo "no window '$1'" >&2; return 1; }
    sleep 0.5
    import -window "$id" "$OUT/$2"
    echo "$OUT/$2"
}
# A click dx pixels left of a window's right edge and dy below its top.
click_from_right() { # title-regex dx dy
    local id; id=$(xdotool search --onlyvisible --name "$1" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove $((X + WIDTH - $2)) $((Y + $3)) click 1
}
close_window() { # title-regex
    local id; id=$(xdotool search --onlyvisible --name "$1" | head -1)
    [[ -n $id ]] && "$WMCLOSE" "$id"
    sleep 0.4
}

# The tray alone at 16 pixels, four times its size, as the program shows it
# under a locale.
tray_shot() { # locale file
    desktop 1024 768 "#000000 60" 16
    start 1 "$1"
    import -window root -crop "68x30+0+0" +repage "$WORK/tray.png"
    convert "$WORK/tray.png" -filter point -resize 400% "$OUT/$2"
    echo "$OUT/$2"
}

# The program under de_DE: the tray, its menu, the alarm editor, the calendar
# window and its two menus.
german_shots() {
    tray_shot ja_JP.UTF-8 tray-ja-16.png
    desktop 1024 768 "#000000 60" 16
    start 1 de_DE.UTF-8
    import -window root -crop "68x30+0+0" +repage "$WORK/tray.png"
    convert "$WORK/tray.png" -filter point -resize 400% "$OUT/tray-de-16.png"
    echo "$OUT/tray-de-16.png"
    read -r ix iy < <(icon_xy)
    xdotool mousemove "$ix" "$iy" click 3
    sleep 0.6
    import -window root -crop "320x300+0+0" +repage "$OUT/tray-menu-de.png"
    # The alarm list from it, and the alarm editor by "Hinzufügen".
    xdotool key --delay 100 Up Up Up Return
    if rig_wait_for 5 xdotool search --onlyvisible --name '^Tägliche Alarme einrichten$'; then
        click_from_right '^Tägliche Alarme einrichten$' 51 21
        if rig_wait_for 5 xdotool search --onlyvisible --name '^Eigenschaften des täglichen Alarms$'; then
            shot_window '^Eigenschaften des täglichen Alarms$' "alarm-editor-de.png"
            close_window '^Eigenschaften des täglichen Alarms$'
        fi
        close_window '^Tägliche Alarme einrichten$'
    fi
    xdotool mousemove "$ix" "$iy" click 1
    rig_wait_for 5 xdotool search --onlyvisible --name '^Tavrin Calendar v3.0 $'
    shot_window '^Tavrin Calendar v3.0 $' "calendar-window-de.png"
    local id; id=$(xdotool search --onlyvisible --name '^Tavrin Calendar v3.0 $' | head -1)
    for menu in "d datei" "e einstellungen"; do
        read -r key name <<<"$menu"
        xdotool windowfocus "$id" 2>/dev/null
        xdotool key "alt+$key"
        sleep 0.8
        eval "$(xdotool getwindowgeometry --shell "$id")"
        import -window root "$WORK/root.png"
        convert "$WORK/root.png" -crop "$((WIDTH + 160))x$((HEIGHT + 40))+$X+$Y" +repage "$OUT/calendar-menu-$name-de.png"
        echo "$OUT/calendar-menu-$name-de.png"
        xdotool key Escape
        sleep 0.3
    done
}

if [[ ${SCREENSHOTS_ONLY:-} != languages ]]; then
    # Tray icons: dark panels get the white set, light ones the black set, chosen
    # by the program itself on its first run.
    for panel in "dark #000000 60" "light #edeceb 100"; do
        read -r name colour alpha <<<"$panel"
        for size in 16 22 24 32; do
            desktop 1024 768 "$colour $alpha" "$size"
            start
            import -window root -crop "$((3 * size + 20))x$((size + 14))+0+0" +repage "$WORK/tray.png"
            convert "$WORK/tray.png" -filter point -resize 400% "$OUT/tray-$name-$size.png"
        done
    done
    desktop 2048 1536 "#000000 60" 16
    start 2
    import -window root -crop "140x40+0+0" +repage "$WORK/tray.png"
    convert "$WORK/tray.png" -filter point -resize 200% "$OUT/tray-dark-scale2.png"

    for scale in 1 2; do
        desktop 2400 1600 "#000000 60" 16
        start "$scale"
        read -r ix iy < <(icon_xy)
        xdotool mousemove "$ix" "$iy" click 1
        rig_wait_for 5 xdotool search --onlyvisible --name '^Tavrin Calendar v3.0 $'
        shot_window '^Tavrin Calendar v3.0 $' "calendar-window-$scale.png"
        # About, from the window's menu.
        xdotool key --delay 150 alt+m a
        rig_wait_for 5 xdotool search --onlyvisible --name '^About Tavrin Calendar$'
        shot_window '^About Tavrin Calendar$' "about-$scale.png"
        close_window '^About Tavrin Calendar$'
        # The colour dialog.
        xdotool windowfocus "$(xdotool search --onlyvisible --name '^Tavrin Calendar v3.0 $' | head -1)" 2>/dev/null
        xdotool key --delay 150 $(options_menu_keys "Set Calendar Display Options...")
        rig_wait_for 5 xdotool search --onlyvisible --name '^Customize Calendar Colors$'
        shot_window '^Customize Calendar Colors$' "colours-$scale.png"
        close_window '^Customize Calendar Colors$'
        close_window '^Tavrin Calendar v3.0 $'
        # Today's events by a double click, then the editor by "Add".
        xdotool mousemove "$ix" "$iy" click --repeat 2 --delay 100 1
        rig_wait_for 5 xdotool search --onlyvisible --name '^Events for '
        shot_window '^Events for ' "events-$scale.png"
        click_from_right '^Events for ' $((51 * scale)) $((50 * scale))
        if rig_wait_for 5 xdotool search --onlyvisible --name '^Event Properties$'; then
            shot_window '^Event Properties$' "event-editor-$scale.png"
            # Its date pop-up, by the date box's arrow.
            ed=$(xdotool search --onlyvisible --name '^Event Properties$' | head -1)
            eval "$(xdotool getwindowgeometry --shell "$ed")"
            xdotool mousemove $((X + 82 * scale)) $((Y + 51 * scale)) click 1
            sleep 0.6
            import -window root "$WORK/root.png"
            convert "$WORK/root.png" -crop "$((WIDTH + 200 * scale))x$((HEIGHT + 200 * scale))+$X+$Y" +repage \
                "$OUT/event-editor-date-$scale.png"
            xdotool key Escape
            sleep 0.3
            xdotool key Escape
            close_window '^Event Properties$'
        fi
        close_window '^Events for '
        # The tray menu, then the alarm list from it, then the alarm editor.
        xdotool mousemove "$ix" "$iy" click 3
        sleep 0.6
        import -window root -crop "$((320 * scale))x$((300 * scale))+0+0" +repage "$OUT/tray-menu-$scale.png"
        xdotool key --delay 100 Up Up Up Return
        rig_wait_for 5 xdotool search --onlyvisible --name '^Daily Alarm Setup$'
        shot_window '^Daily Alarm Setup$' "alarm-list-$scale.png"
        click_from_right '^Daily Alarm Setup$' $((51 * scale)) $((21 * scale))
        if rig_wait_for 5 xdotool search --onlyvisible --name '^Daily Alarm Properties$'; then
            shot_window '^Daily Alarm Properties$' "alarm-editor-$scale.png"
            close_window '^Daily Alarm Properties$'
        fi
        close_window '^Daily Alarm Setup$'
    done

    # An event alarm one minute on: the alarm window.
    desktop 2400 1600 "#000000 60" 16
    { event 46372 0.41736111 "Call the garage about the winter tyres" -1; } \
        >>"$XDG_DATA_HOME/Orvane Systems/Tavrin Calendar/Events.dat"
    QT_SCALE_FACTOR=1 LD_PRELOAD="$FAKETIME_LIB" FAKETIME="@2026-12-16 10:00:50" \
        setsid "$PROGRAM" >"$WORK/program.log" 2>&1 &
    PIDS+=($!)
    rig_wait_for 20 xdotool search --onlyvisible --name '^Tavrin Calendar Alarm'
    shot_window '^Tavrin Calendar Alarm' "alarm-window-1.png"
    stop_all
fi
german_shots
stop_all
ls -l "$OUT"
