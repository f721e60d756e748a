# The three tray icons on one real tray host (tint2, trayer, xfce, xfce-unnamed,
# mate, lxqt; gnome and plasma by hand, through tests/by-hand/heavy-hosts.sh),
# each on a display and session bus of its own:
# - the icons read weekday, month, day from left to right, read from the
#   screen: the columns that change when only the day, then the weekday,
#   then the month changes;
# - a left click shows the calendar window; a double click (left, then
#   right) shows today's events, and once that window closes no calendar
#   window follows; a right click opens a menu;
# - the menu a panel draws itself shows its items greyed while the events
#   window is open (compared with the same menu before);
# - the host restarted, the icons come back in the same order.
# With "login", the start of a session instead: fresh settings, the program
# started first and the panel 0 to 3 s after it, several times (3, or
# LOGIN_RUNS), each start's order read from the screen; all must read
# weekday, month, day. By hand: LOGIN_RUNS=10 bash tray_host.sh PROGRAM xfce login
# With TRAY_DAY_FIRST_LOCALE=de_DE.UTF-8, program and panel run in German,
# where the day comes before the month: the icons must read weekday, day,
# month, on panels that sort them by name too.
# Usage: tray_host.sh PROGRAM HOST [login]
source "$(dirname "$0")/lib.sh"
HOST=${2:?host}
MODE=${3:-}
if [[ -n ${TRAY_DAY_FIRST_LOCALE:-} ]]; then
    export LANG=$TRAY_DAY_FIRST_LOCALE LC_ALL=$TRAY_DAY_FIRST_LOCALE
    locale -a 2>/dev/null | grep -qix "${TRAY_DAY_FIRST_LOCALE%.*}.utf8" ||
        { echo "locale $TRAY_DAY_FIRST_LOCALE not generated: skipped"; exit 77; }
fi
SHOTS=${E2E_KEEP:-}

case $HOST in
tint2) need=(tint2) ;;
trayer) need=(trayer) ;;
xfce | xfce-unnamed) need=(xfce4-panel dbus-daemon openbox) ;;
mate) need=(mate-panel dbus-daemon openbox) ;;
lxqt) need=(lxqt-panel dbus-daemon openbox) ;;
gnome) need=(gnome-shell dbus-daemon gsettings) ;;
plasma) need=(plasmashell kwin_x11 dbus-daemon) ;;
*) fail "unknown host $HOST" ;;
esac
for n in "${need[@]}"; do command -v "$n" >/dev/null || { echo "no $n: skipped"; exit 77; }; done

source "$E2E_SOURCE/../../tools/testrig.sh"
trap 'e2e_cleanup; rig_stop' EXIT
rig_start --no-sound --no-tray >/dev/null || fail "no display"
DATA_FOLDER="$XDG_DATA_HOME/Orvane Systems/Tavrin Calendar"
SETTINGS_FILE="$XDG_CONFIG_HOME/TavrinCal/TavrinCal.ini"
# The session's name, as its login manager gives it. "xfce-unnamed" is the
# same panel in a session that names no desktop at all (a panel started by
# hand, a bare window manager): nothing of ours may depend on the name there.
NAME_VARS=(XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION GDMSESSION KDE_FULL_SESSION)
unset "${NAME_VARS[@]}"
session_name() { # XDG_CURRENT_DESKTOP session
    export XDG_CURRENT_DESKTOP=$1 XDG_SESSION_DESKTOP=$2 DESKTOP_SESSION=$2
}
case $HOST in
xfce) session_name XFCE xfce ;; mate) session_name MATE mate ;; lxqt) session_name LXQt lxqt ;;
gnome) session_name GNOME gnome ;; plasma) session_name KDE plasma ;;
esac

# Processes of our own, in a group each, stopped by PID at the end.
spawn() { # log command...
    local log=$1; shift
    ( trap - EXIT; exec setsid "$@" ) >"$E2E_DIR/$log" 2>&1 &
    LAST_PID=$!
    E2E_PIDS+=("$LAST_PID")
}

# The session bus starts after the XDG folders are set: what it activates
# (settings daemons) inherits them.
BUS_PID=
start_bus() { # socket name
    spawn dbus.log dbus-daemon --session --address="unix:path=$RIG_DIR/$1" --nofork --nopidfile
    BUS_PID=$LAST_PID
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$RIG_DIR/$1"
    wait_until 30 bus_up || fail "session bus did not start"
}
bus_up() { dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId; }

if [[ $HOST != tint2 && $HOST != trayer ]]; then
    start_bus bus
    case $HOST in
    gnome)
        # The shell is its own window manager. It wants a system bus (login,
        # accounts, network): a second private bus stands in, with no one on it.
        spawn sysbus.log dbus-daemon --session --address="unix:path=$RIG_DIR/sysbus" --nofork --nopidfile
        export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$RIG_DIR/sysbus" XDG_SESSION_TYPE=x11
        ;;
    plasma)
        spawn wm.log kwin_x11 --replace
        ;;
    *)
        spawn wm.log openbox --sm-disable
        ;;
    esac
    if [[ $HOST != gnome ]]; then
        # It names itself before it has taken the screen (a panel mapped
        # meanwhile may stay unmapped); its list of clients comes after.
        wm_ready() { ! xprop -root _NET_SUPPORTING_WM_CHECK _NET_CLIENT_LIST | grep -q 'not found'; }
        wait_until 60 wm_ready || fail "no window manager"
        # Even then a panel mapped at once stayed unmapped, unframed, in 2 of
        # about 30 runs; nothing on the screen was found that says when it
        # is safe.
        sleep 1
    fi
fi

write_configs() {
    case $HOST in
    xfce | xfce-unnamed)
        write_xfce_panel_config
        ;;
    mate)
        # As MATE's settings daemon has it: menus show their icons.
        mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
        printf '[Settings]\ngtk-menu-images=1\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
        # Its clock (started by the bus) stands still, so that only our
        # icons change on the panel.
        dbus-update-activation-environment LD_PRELOAD="$FAKETIME_LIB" FAKETIME="2025-01-01 10:00:00" \
            DONT_FAKE_MONOTONIC=1 FAKETIME_DONT_FAKE_MONOTONIC=1
        ;;
    lxqt)
        mkdir -p "$XDG_CONFIG_HOME/lxqt"
        printf '[General]\n__userfile__=true\n\n[panel1]\nplugins=statusnotifier\nposition=Top\ndesktop=0\npanelSize=30\niconSize=16\n\n[statusnotifier]\ntype=statusnotifier\n' \
            >"$XDG_CONFIG_HOME/lxqt/panel.conf"
        ;;
    gnome)
        # The shell reads its settings through dconf, which the bus starts.
        local ext
        ext=$(basename "$(ls -d /usr/share/gnome-shell/extensions/*appindicator* | head -n 1)")
        gsettings set org.gnome.shell enabled-extensions "['$ext']"
        gsettings set org.gnome.shell disable-user-extensions false
        gsettings set org.gnome.shell welcome-dialog-last-shown-version '999'
        gsettings set org.gnome.desktop.interface enable-animations false
        ;;
    plasma)
        # The watcher is a module of kded, loaded when a Plasma session
        # starts; here no session starts.
        dbus-send --session --print-reply --dest=org.kde.kded5 /kded org.kde.kded5.loadModule \
            string:statusnotifierwatcher >/dev/null || fail "kded did not load the watcher"
        ;;
    esac
}
write_configs

HOST_PID=
start_host() {
    case $HOST in
    tint2) rig_tint2_rc; spawn host.log tint2 -c "$RIG_DIR/tint2rc" ;;
    trayer) spawn host.log trayer --edge top --align left --widthtype request --height 30 --iconspacing 2 ;;
    xfce | xfce-unnamed) spawn host.log xfce4-panel --disable-wm-check ;;
    mate) spawn host.log mate-panel ;;
    lxqt) spawn host.log lxqt-panel ;;
    # Mesa's GL through Xvfb's GLX draws only in software.
    gnome) LIBGL_ALWAYS_SOFTWARE=1 spawn host.log gnome-shell --x11 --replace ;;
    # Its clock stands still, so that only our icons change on the panel.
    plasma) LD_PRELOAD="$FAKETIME_LIB" FAKETIME="2025-01-01 10:00:00" DONT_FAKE_MONOTONIC=1 \
            FAKETIME_DONT_FAKE_MONOTONIC=1 spawn host.log plasmashell --no-respawn ;;
    esac
    HOST_PID=$LAST_PID HOST_STARTED=$SECONDS
}
stop_host() { stop_group "$HOST_PID"; }

# The host's panel: its widest shown top-level window of the host's class.
# (xdotool search gives up on windows that vanish while it looks, and a
# starting panel makes and drops windows.)
host_window() {
    local class id size
    case $HOST in
    xfce | xfce-unnamed) class='("xfce4-panel" ' ;;
    trayer) class='("panel" "trayer")' ;; # as narrow as its icons
    tint2) class='("tint2" ' ;;
    plasma) class='("plasmashell" ' ;;
    *) class="(\"$HOST-panel\" " ;;
    esac
    # Leader windows are 10 pixels wide; MATE's tray is on its top panel;
    # Plasma's desktop is as wide as its panel, and higher.
    xwininfo -root -tree 2>/dev/null |
        awk -v c="$class" 'index($0, c) { split($(NF - 1), g, /[x+]/); if (g[2] < 200) print g[1], g[4], $1 }' |
        sort -k1,1rn -k2,2n | awk '$1 != 10 { print $3; exit }' | grep .
}
watcher_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true
}
# The host is up: its panel shown; GNOME's top bar is no window of its own,
# there the extension's watcher on the bus says so.
host_up() {
    if [[ $HOST == gnome ]]; then
        # Its start ends in the overview, where windows are only pictures:
        # leave it once it is there (or after 10 s).
        watcher_owned || return 1
        local shell=(dbus-send --session --print-reply --dest=org.gnome.Shell /org/gnome/Shell
                     org.freedesktop.DBus.Properties)
        if "${shell[@]}.Get" string:org.gnome.Shell string:OverviewActive | grep -q true; then
            "${shell[@]}.Set" string:org.gnome.Shell string:OverviewActive variant:boolean:false
            sleep 0.5
            return 0
        fi
        (( SECONDS - HOST_STARTED > 10 ))
        return
    fi
    local win; win=$(host_window) && xwininfo -id "$win" | grep -q IsViewable
}
# The part of the screen the panel's picture is taken from, "W H X Y". On
# GNOME the right of the top bar: the clock in its middle keeps the
# real time.
panel_area() {
    if [[ $HOST == gnome ]]; then
        local w; w=$(xdotool getdisplaygeometry | cut -d' ' -f1)
        echo "$((w * 2 / 5)) 32 $((w * 3 / 5)) 0"
        return
    fi
    local win; win=$(host_window)
    [[ -n $win ]] || return 1
    eval "$(xdotool getwindowgeometry --shell "$win")"
    echo "$WIDTH $HEIGHT $X $Y"
}

# The program's clock comes from a file it reads on every call, so the test
# can move the date while the program runs.
CLOCK_FILE="$E2E_DIR/now"
set_date() { echo "@$1 10:00:00" >"$CLOCK_FILE"; }
start_program_at() {
    set_date "$1"
    # The date goes back and forth: timers must keep the real monotonic clock.
    # Its log tells how the icons reached the host, for a failure's output.
    ( trap - EXIT; LD_PRELOAD="$FAKETIME_LIB" FAKETIME_TIMESTAMP_FILE="$CLOCK_FILE" FAKETIME_NO_CACHE=1 \
        DONT_FAKE_MONOTONIC=1 FAKETIME_DONT_FAKE_MONOTONIC=1 QT_LOGGING_RULES="tavrin.tray.debug=true" \
        exec setsid "$PROGRAM" ) >"$E2E_DIR/program.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
}

# The panel's picture (the host's window, whole).
PANEL_GEOMETRY=
panel_shot() { # file
    PANEL_GEOMETRY=$(panel_area) || return 1
    local w h x y; read -r w h x y <<<"$PANEL_GEOMETRY"
    # Stripped of its time stamps: the same picture is the same file.
    import -window root -crop "${w}x${h}+$x+$y" +repage -strip "$1"
}
# Columns and rows where two shots differ: "first last top bottom", or nothing.
changed_box() { # a b
    convert "$1" "$2" -compose difference -composite -threshold 3% -format '%@' info: 2>/dev/null |
        awk -F'[x+]' '$1 > 0 { print $3, $3 + $1 - 1, $4, $4 + $2 - 1 }'
}
# The panel's picture once it holds still: the same in three shots in a row
# (a busy panel draws the icons one after another).
settled_shot() { # file
    local prev="$E2E_DIR/settle.png" same=0 end=$((SECONDS + 30))
    # The panel's window is looked up each time: a look can miss it while
    # the panel makes and drops windows.
    until panel_shot "$prev"; do
        (( SECONDS < end )) || return 1
        sleep 0.3
    done
    while (( same < 2 )); do
        (( SECONDS < end )) || return 1
        sleep 0.3
        panel_shot "$1" || { same=0; continue; }
        # Compared as files: a picture read costs a busy machine seconds.
        if cmp -s "$prev" "$1"; then
            same=$((same + 1))
        else
            same=0
            cp "$1" "$prev"
        fi
    done
}
# Whether two shots differ within the columns first..last.
changed_within() { # a b first last
    local w=$(($4 - $3 + 1))
    [[ -n $(convert "$1" "$2" -compose difference -composite -crop "${w}x1000+$3+0" +repage -threshold 3% \
        -format '%@' info: 2>/dev/null | awk -F'[x+]' '$1 > 0') ]]
}
# Waits until the panel, after the date moved, holds still on a picture that
# shows every change the date must make there (a condition given as a
# command, called with the previous and the new shot).
shot_after_date() { # date file previous [condition...]
    local date=$1 file=$2 previous=$3; shift 3
    set_date "$date"
    local end=$((SECONDS + 40))
    while (( SECONDS < end )); do
        settled_shot "$file" || { sleep 0.3; continue; }
        [[ -n $(changed_box "$previous" "$file") ]] || { sleep 0.3; continue; }
        (( $# == 0 )) || "$@" "$previous" "$file" || { sleep 0.3; continue; }
        return 0
    done
    [[ -n ${E2E_DEBUG:-} ]] && { cp "$previous" "$E2E_DEBUG/prev.png"; cp "$file" "$E2E_DEBUG/now.png"; tray_icons; cat "$E2E_DIR/program.log"; program_alive && echo alive; xdotool search --onlyvisible --name '' getwindowname %@ 2>/dev/null; cat "$CLOCK_FILE"; }
    return 1
}
# One icon's box: the columns changed from a to b, minus those of known boxes.
# A known box is widened by a few columns: glyphs that fill their icons change
# edge columns on one date that they kept on another.
box_without() { # a b [first last]...
    local a=$1 b=$2; shift 2
    local diff="$E2E_DIR/diff.png"
    convert "$a" "$b" -compose difference -composite -threshold 3% "$diff"
    while (( $# >= 2 )); do
        convert "$diff" -fill black -draw "rectangle $(($1 - 3)),0 $(($2 + 3)),1000" "$diff"
        shift 2
    done
    convert "$diff" -format '%@' info: | awk -F'[x+]' '$1 > 0 { print $3, $3 + $1 - 1, $4, $4 + $2 - 1 }'
}

# Reads the order of the three icons from the screen: Thursday 16 January,
# then Thursday 23 January (only the day changes), Friday 24 January (the
# weekday too), Monday 24 February (weekday and month; the day stays).
ICON_X=() ICON_Y=0 ORDER_ERR=
# An icon's box is at most this wide: a wider one took in more than one icon.
ICON_MAX=40
box_ok() { # "first last top bottom"
    local a z; read -r a z _ <<<"$1"
    [[ -n $1 ]] && (( z - a < ICON_MAX ))
}
# The weekday moved beside the day's columns, and the day itself as well.
weekday_and_day_drawn() { # a b
    [[ -n $(box_without "$1" "$2" ${D% * *}) ]] && changed_within "$1" "$2" $(read -r a z _ <<<"$D"; echo "$a $z")
}
# The month moved beside the weekday's columns, and the weekday as well.
month_and_weekday_drawn() { # a b
    [[ -n $(box_without "$1" "$2" ${W% * *}) ]] && changed_within "$1" "$2" $(read -r a z _ <<<"$W"; echo "$a $z")
}
read_order_once() { # shot name
    local s0="$E2E_DIR/s0.png" s1="$E2E_DIR/s1.png" s2="$E2E_DIR/s2.png" s3="$E2E_DIR/s3.png"
    # GNOME and Plasma draw placeholders while they fetch the pictures: held
    # still means fetched.
    if [[ $(cat "$CLOCK_FILE") == "@2025-01-16 10:00:00" ]]; then
        settled_shot "$s0" || { ORDER_ERR="no panel window, or one that never held still"; return 1; }
    else
        # Back from a reading given up: the panel shows the start date again.
        settled_shot "$E2E_DIR/was.png" && shot_after_date 2025-01-16 "$s0" "$E2E_DIR/was.png" ||
            { ORDER_ERR="the panel did not go back to the start date"; return 1; }
    fi
    shot_after_date 2025-01-23 "$s1" "$s0" || { ORDER_ERR="nothing changed on the panel when the day changed"; return 1; }
    D=$(changed_box "$s0" "$s1")
    box_ok "$D" || { ORDER_ERR="more than the day changed: columns $D"; return 1; }
    shot_after_date 2025-01-24 "$s2" "$s1" weekday_and_day_drawn || { ORDER_ERR="nothing changed when the weekday changed"; return 1; }
    W=$(box_without "$s1" "$s2" ${D% * *})
    shot_after_date 2025-02-24 "$s3" "$s2" month_and_weekday_drawn || { ORDER_ERR="nothing changed when the month changed"; return 1; }
    M=$(box_without "$s2" "$s3" ${W% * *})
    box_ok "$W" && box_ok "$M" || { ORDER_ERR="icons not found: weekday '$W' month '$M' day '$D'"; return 1; }
    local w m d t b
    read -r a z t b <<<"$W"; w=$(((a + z) / 2)); ICON_Y=$(((t + b) / 2))
    read -r a z t b <<<"$M"; m=$(((a + z) / 2))
    read -r a z t b <<<"$D"; d=$(((a + z) / 2))
    read -r _ _ PX PY <<<"$PANEL_GEOMETRY"
    ICON_X=($((PX + w)) $((PX + m)) $((PX + d)))
    ICON_Y=$((PY + ICON_Y))
    echo "weekday at x=${ICON_X[0]}, month at x=${ICON_X[1]}, day at x=${ICON_X[2]} (y=$ICON_Y)"
    [[ -n $SHOTS ]] && cp "$s3" "$SHOTS/tray-$HOST-$1.png"
    set_date 2025-01-16
    local read_as; read_as=$(for p in "w $w" "m $m" "d $d"; do echo "$p"; done | sort -k2 -n | awk '{ printf "%s", $1 }')
    if [[ -n ${TRAY_DAY_FIRST_LOCALE:-} ]]; then
        [[ $read_as == wdm ]] || { ORDER_ERR="icons read $read_as, not weekday, day, month"; ORDER_WRONG=1; return 1; }
    else
        [[ $read_as == wmd ]] || { ORDER_ERR="icons read $read_as, not weekday, month, day"; ORDER_WRONG=1; return 1; }
    fi
}
# Reads the order of the three icons from the screen: Thursday 16 January,
# then Thursday 23 January (only the day changes), Friday 24 January (the
# weekday too), Monday 24 February (weekday and month; the day stays). A
# reading spoilt by a panel still busy (boxes that take in more than one
# icon) is taken again; an order read wrong is never.
read_order() { # shot name; ORDER_ERR says why when it fails
    local try
    for try in 1 2 3; do
        ORDER_WRONG=
        read_order_once "$1" && return 0
        [[ -n $ORDER_WRONG ]] && return 1
        echo "reading again: $ORDER_ERR"
    done
    return 1
}

icons_shown() {
    case $HOST in
    tint2 | trayer) [[ $(tray_icon_count) -eq 3 ]] ;;
    *) [[ $(dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
            org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
            string:RegisteredStatusNotifierItems 2>/dev/null | grep -c 'StatusNotifierItem') -eq 3 ]] ;;
    esac
}

if [[ $MODE == login ]]; then
    [[ $HOST != tint2 && $HOST != trayer ]] || fail "the login case is for panels with a session bus"
    runs=${LOGIN_RUNS:-3} good=0
    for ((run = 1; run <= runs; ++run)); do
        # From together (0 s) to the panel 3 s after the program.
        delay=$(awk -v i="$run" -v n="$runs" 'BEGIN { printf "%.1f", (n > 1) ? 3 * (i - 1) / (n - 1) : 0 }')
        # Fresh settings for the program, the panel and the settings daemons
        # the new bus starts.
        base="$E2E_DIR/login-$run"
        mkdir -p "$base"/{config,data,cache}
        export XDG_CONFIG_HOME="$base/config" XDG_DATA_HOME="$base/data" XDG_CACHE_HOME="$base/cache"
        start_bus "bus-$run"
        write_configs
        start_program_at 2025-01-16
        sleep "$delay" # the panel comes up after the program, as at a login
        start_host
        ORDER_ERR=
        if ! wait_until 120 host_up; then
            ORDER_ERR="$HOST did not show its panel"
        elif ! wait_until 60 icons_shown; then
            ORDER_ERR="three icons not registered"
        else
            read_order "login-$run" && good=$((good + 1))
        fi
        known=
        [[ $HOST == xfce* ]] && known=$(xfconf-query -c xfce4-panel -p /plugins/plugin-1/known-items 2>/dev/null | tail -n +3 | tr '\n' ' ')
        echo "start $run, panel ${delay} s after the program: ${ORDER_ERR:-in order}${known:+ (panel knows: $known)}"
        if [[ -n $ORDER_ERR ]]; then
            cat "$E2E_DIR/host.log" "$E2E_DIR/program.log"
            [[ -n $SHOTS ]] && for f in s0 s1; do cp "$E2E_DIR/$f.png" "$SHOTS/tray-$HOST-login-$run-$f.png" 2>/dev/null; done
        fi
        stop_group "$PROGRAM_PID"
        stop_group "$HOST_PID"
        stop_group "$BUS_PID"
    done
    echo "in order: $good of $runs starts"
    (( good == runs )) || fail "$((runs - good)) of $runs login starts not in order"
    echo "PASS"
    exit 0
fi

start_host
wait_until 120 host_up || { cat "$E2E_DIR/host.log"; xwininfo -root -tree | grep -v "has no name" | head; fail "$HOST did not show its panel"; }
[[ -n ${E2E_APPEAR_ONLY:-} ]] && { sleep 1; panel_shot "$E2E_DIR/bare.png" || fail "no panel picture"; }
T0=$(date +%s%N)
start_program_at 2025-01-16
wait_until 60 icons_shown || {
    cat "$E2E_DIR/program.log"
    if [[ -n ${E2E_DEBUG:-} ]]; then
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames | grep string
        for p in RegisteredStatusNotifierItems IsStatusNotifierHostRegistered; do
            dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
                org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher string:$p
        done
    fi
    fail "three icons not shown"; }
echo "icons shown $((($(date +%s%N) - T0) / 1000000)) ms after start"
# The program runs in the session named as meant, or in none.
names=$(tr '\0' '\n' </proc/"$PROGRAM_PID"/environ | grep -E "^($(IFS='|'; echo "${NAME_VARS[*]}"))=" | sort | tr '\n' ' ')
case $HOST in
xfce-unnamed | tint2 | trayer) [[ -z $names ]] || fail "the program was given a desktop name: $names" ;;
*) [[ $names == *"XDG_CURRENT_DESKTOP=$XDG_CURRENT_DESKTOP "* ]] || fail "the program's desktop names: '$names'" ;;
esac
if [[ -n ${E2E_APPEAR_ONLY:-} ]]; then
    # Registered is not yet drawn (GNOME shows "..." first): the time the
    # panel's picture last changed before it held still for a second.
    cp "$E2E_DIR/bare.png" "$E2E_DIR/last.png"
    changed_at= still=0
    while (( still < 5 && SECONDS < 60 )); do
        sleep 0.2
        panel_shot "$E2E_DIR/now.png" || continue
        if [[ -n $(changed_box "$E2E_DIR/last.png" "$E2E_DIR/now.png") ]]; then
            changed_at=$(date +%s%N) still=0
            cp "$E2E_DIR/now.png" "$E2E_DIR/last.png"
        elif [[ -n $changed_at ]]; then
            still=$((still + 1))
        fi
    done
    [[ -n $changed_at ]] || fail "the panel did not change"
    echo "panel drawn $(((changed_at - T0) / 1000000)) ms after start"
    exit 0
fi
read_order start || { cat "$E2E_DIR/program.log"; fail "$ORDER_ERR"; }

# In German the icon after the weekday shows the day, and says so to the
# panel and to screen readers; its name, by which the panel sorts, stays.
sni_get() { # service path property
    dbus-send --session --print-reply=literal --dest="$1" "$2" org.freedesktop.DBus.Properties.Get \
        string:org.kde.StatusNotifierItem "string:$3" 2>/dev/null | sed 's/^ *variant *//'
}
if [[ -n ${TRAY_DAY_FIRST_LOCALE:-} && $HOST != tint2 && $HOST != trayer ]]; then
    titles=
    for item in $(dbus-send --session --print-reply=literal --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
                  org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
                  string:RegisteredStatusNotifierItems | tr -s ' \n' '\n\n' | grep -v '^\(variant\|array\|\[\|\]\)$'); do
        service=${item%%/*} path=/${item#*/}
        [[ $item == */* ]] || path=/StatusNotifierItem
        titles+="$(sni_get "$service" "$path" Id)=$(sni_get "$service" "$path" Title);"
    done
    echo "items: $titles"
    for want in "TavrinCal-1-weekday=Tavrin Calendar 1 (Wochentag)" "TavrinCal-2-month=Tavrin Calendar 2 (Tag)" \
                "TavrinCal-3-day=Tavrin Calendar 3 (Monat)"; do
        [[ $titles == *"$want;"* ]] || fail "no item $want"
    done
fi

click_icon() { # index button [repeat]
    xdotool mousemove "${ICON_X[$1]}" "$ICON_Y" click --repeat "${3:-1}" --delay 100 "$2"
}
new_window() { comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '' 2>/dev/null | sort) | grep -q .; }
no_calendar_for() { ! wait_until "$1" calendar_window; }

# GNOME's shell draws the menus of its panel itself, in no window of their
# own: there a menu shows as a change of the screen below the panel.
SCREEN_BEFORE="$E2E_DIR/screen-before.png"
below_panel() { # file
    local w h; read -r w h < <(xdotool getdisplaygeometry)
    import -window root -crop "${w}x$((h / 2))+0+40" +repage "$1"
}
screen_changed() { below_panel "$E2E_DIR/screen-now.png" && [[ -n $(changed_box "$SCREEN_BEFORE" "$E2E_DIR/screen-now.png") ]]; }
menu_opened() { if [[ $HOST == gnome ]]; then screen_changed; else new_window; fi; }
# A menu is open after a click: its picture kept, no calendar window, closed.
menu_seen() { # shot name, click
    sleep 0.5
    [[ -n $SHOTS ]] && import -window root "$SHOTS/tray-$HOST-$1.png"
    [[ -z $(calendar_window) ]] || fail "$2 showed the calendar window as well as a menu"
    xdotool key Escape
    sleep 0.5
}

# Left click: the calendar window; its close box hides it. GNOME's extension
# passes no single click on: it opens the menu.
if [[ $HOST == gnome ]]; then
    below_panel "$SCREEN_BEFORE"
    click_icon 1 1
    wait_until 20 menu_opened || fail "left click opened no menu"
    menu_seen left "left click"
else
    click_icon 1 1
    wait_until 20 calendar_window || fail "left click showed no calendar window"
    "$E2E_WMCLOSE" "$(calendar_window)"
    wait_until 20 gone "$CALENDAR_TITLE" || fail "close box did not hide the window"
fi

# The menu the host draws on a right click, as a picture of its window:
# opened, taken once it holds still, closed again.
MENU_SHOTS=0
menu_window() { # the largest window that came since $before, taller than the icon's tool tip
    local id
    for id in $(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '' 2>/dev/null | sort)); do
        xdotool getwindowgeometry --shell "$id" 2>/dev/null | awk -F= -v id="$id" '
            $1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { if (w > 30 && h > 60) print w * h, id }'
    done | sort -rn | awk 'NR == 1 { print $2 }' | grep .
}
menu_shot() { # file
    before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
    click_icon 2 3
    wait_until 20 menu_window || fail "right click opened no menu"
    local win geometry previous="$E2E_DIR/menu-prev.png" i
    rm -f "$1" "$previous"
    for ((i = 0; i < 50; ++i)); do
        # Looked up each time: a busy panel may map the opening menu in a
        # window and then in another.
        win=$(menu_window) && geometry=$(xdotool getwindowgeometry --shell "$win" 2>/dev/null) || {
            sleep 0.2
            continue
        }
        eval "$geometry"
        import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$1"
        [[ -f $previous && -z $(changed_box "$previous" "$1") ]] && break
        cp "$1" "$previous"
        sleep 0.2
    done
    rm -f "$previous"
    [[ -f $1 ]] || fail "the menu's window went before its picture was taken"
    [[ -n $SHOTS ]] && cp "$1" "$SHOTS/tray-$HOST-$(basename "$1")"
    xdotool key Escape
    wait_until 20 sh -c "! xwininfo -id $win 2>/dev/null | grep -q IsViewable" || fail "the menu did not close"
}
MENU_HOST=
[[ $HOST != tint2 && $HOST != trayer && $HOST != gnome ]] && MENU_HOST=1
if [[ -n $MENU_HOST ]]; then
    sleep 0.6
    menu_shot "$E2E_DIR/menu-normal.png"
fi

# Double clicks: today's events; no calendar window once they close.
EVENTS_TITLE="^Events for "
[[ -n ${TRAY_DAY_FIRST_LOCALE:-} ]] && EVENTS_TITLE="^Termine am "
for b in 1 3; do
    [[ $b == 3 && $HOST != tint2 && $HOST != trayer ]] && continue # the host's own menu takes right clicks
    sleep 0.6
    click_icon 0 "$b" 2
    wait_until 20 visible_window "$EVENTS_TITLE" || fail "double click of button $b showed no events window"
    [[ -z $(calendar_window) ]] || fail "double click of button $b showed the calendar window too"
    EV=$(visible_window "$EVENTS_TITLE")
    if [[ $HOST != tint2 && $HOST != trayer ]]; then
        # While the window is open, the menu the host draws has every item greyed.
        # Any of the three items: they share the menu. (Each showing of an
        # item has a name of its own.)
        item=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames |
            grep -o "org.kde.StatusNotifierItem-$PROGRAM_PID-[0-9]*" | head -n 1)
        layout=$(dbus-send --session --print-reply --dest="$item" /MenuBar \
            com.canonical.dbusmenu.GetLayout int32:0 int32:-1 array:string:enabled)
        [[ $(grep -c 'boolean false' <<<"$layout") -eq 9 ]] || { echo "$layout"; fail "tray menu not disabled while the events window is open"; }
    fi
    if [[ -n $MENU_HOST && $b == 1 ]]; then
        # Greyed as drawn: the same menu, its text of less contrast (the
        # spread of its grey levels) than in the menu taken before.
        menu_shot "$E2E_DIR/menu-modal.png"
        size() { identify -format '%wx%h' "$1"; }
        contrast() { convert "$1" -colorspace gray -format '%[fx:standard_deviation]' info:; }
        [[ $(size "$E2E_DIR/menu-normal.png") == $(size "$E2E_DIR/menu-modal.png") ]] ||
            fail "the menu is $(size "$E2E_DIR/menu-modal.png") with the events window open, $(size "$E2E_DIR/menu-normal.png") without"
        normal=$(contrast "$E2E_DIR/menu-normal.png") modal=$(contrast "$E2E_DIR/menu-modal.png")
        echo "menu contrast: $normal normal, $modal with the events window open"
        awk -v n="$normal" -v m="$modal" 'BEGIN { exit !(m < 0.8 * n) }' ||
            fail "the menu drawn while the events window is open is not greyed (contrast $modal, normally $normal)"
    fi
    if [[ -n $SHOTS && ( $HOST == gnome || $HOST == plasma ) ]]; then
        # The host's menu as drawn while the window is open, for the eye.
        click_icon 2 3
        sleep 1.5
        import -window root "$SHOTS/tray-$HOST-menu-modal.png"
        xdotool key Escape
        sleep 0.5
    fi
    focus_window "$EV"
    xdotool key Escape
    wait_until 20 sh -c "! xdotool search --onlyvisible --name '$EVENTS_TITLE'" || fail "events window still open"
    no_calendar_for 2 || fail "a calendar window came up after the events window of a double click of button $b"
done

# Right click: a menu (the program's over XEmbed, the host's otherwise).
sleep 0.6
before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
below_panel "$SCREEN_BEFORE"
click_icon 2 3
wait_until 20 menu_opened || fail "right click opened no menu"
menu_seen menu "right click"

# The host restarts: the icons come back, in order.
stop_host
host_gone() { ! host_window >/dev/null && { [[ $HOST == tint2 || $HOST == trayer ]] || ! watcher_owned; }; }
wait_until 30 host_gone || fail "$HOST did not end"
start_host
wait_until 120 host_up || fail "$HOST did not come back"
wait_until 60 icons_shown || { cat "$E2E_DIR/program.log"; fail "icons did not come back after the host restarted"; }
read_order restart || { cat "$E2E_DIR/program.log"; fail "$ORDER_ERR"; }
program_alive || fail "the program ended"
# Every member of the exported menu went out on the bus.
! grep -E "Unregistered|Cannot relay" "$E2E_DIR/program.log" || fail "QtDBus left members of the tray menu off the bus"
echo "PASS"
