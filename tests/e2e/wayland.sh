# The Wayland test desktop, for scripts that have sourced lib.sh: sway on its
# headless backend, waybar as the StatusNotifierItem host, a private session
# bus, a virtual pointer and keyboard; the program runs natively on it.
#
#   wl_desktop_start; wl_waybar_start; wl_start_program [faked time [jumpable]]
#   wl_click X Y [button]; wl_key NAME; wl_shot FILE [geometry]; wl_waybar_stop
#
# With WL_XWAYLAND set, sway offers Xwayland (wl_x_display gives its DISPLAY).
#
# sway refuses to run as root: run as root, the desktop, waybar and the
# program run as the user tools/install-deps.sh --test makes, in the test's
# own folder handed over to that user. Every process is stopped by its PID
# with the test's others.

WL_USER=tavrin-wayland
WL_WIDTH=1024
WL_HEIGHT=768
# waybar's tray, as the test configures it: a bar 30 pixels high at the top,
# the tray its only module, at its left edge, 16-pixel icons 4 apart.
WL_BAR_HEIGHT=30
WL_ICON_SIZE=16
WL_ICON_SPACING=4
WL_BAR_COLOUR='#d8d8d8'
WL_PYTHON3=${TAVRIN_PYTHON3:-/usr/bin/python3}

# The command line that runs a command as the desktop's user, in the
# desktop's environment: WL_AS.
wl_as() {
    WL_AS=(env -u DISPLAY XDG_RUNTIME_DIR="$WL_RUN" HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME"
           XDG_DATA_HOME="$XDG_DATA_HOME" XDG_CACHE_HOME="$XDG_CACHE_HOME"
           DBUS_SESSION_BUS_ADDRESS="unix:path=$WL_RUN/bus" NO_AT_BRIDGE=1 GTK_A11Y=none
           ${WAYLAND_DISPLAY:+WAYLAND_DISPLAY="$WAYLAND_DISPLAY"} ${SWAYSOCK:+SWAYSOCK="$SWAYSOCK"})
    (( $(id -u) != 0 )) || WL_AS=(runuser -u "$WL_USER" -- "${WL_AS[@]}")
}
wl_run() { wl_as; "${WL_AS[@]}" "$@"; }
# Starts a command as the desktop's user in a process group of its own (so
# that its children go with it); sets WL_PID.
wl_spawn() { # log command...
    local log=$1; shift
    wl_as
    ( trap - EXIT; exec setsid "${WL_AS[@]}" "$@" ) >"$log" 2>&1 </dev/null &
    WL_PID=$!
    E2E_PIDS+=("$WL_PID")
    WL_PIDS=("$WL_PID" "${WL_PIDS[@]}")
}

# Ends what wl_spawn started. runuser, signalled, waits 2 s before it passes
# the signal on: its command is ended first, and runuser ends with it.
wl_stop() { # pid
    local kids
    kids=$(ps -o pid= --ppid "$1" 2>/dev/null)
    if [[ -n $kids ]]; then
        kill $kids 2>/dev/null
        wait_until 5 eval "! kill -0 $1 2>/dev/null || grep -q '^State:.*zombie' /proc/$1/status"
    fi
    stop_group "$1"
}
wl_stop_all() {
    local p
    for p in "${WL_PIDS[@]}"; do wl_stop "$p"; done
}
WL_PIDS=()
trap 'wl_stop_all; e2e_cleanup' EXIT

wl_bus_has() { wl_run dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'; }
wl_sway_answers() { swaymsg -t get_outputs >/dev/null 2>&1; }

wl_desktop_start() {
    command -v sway >/dev/null && command -v waybar >/dev/null && command -v grim >/dev/null ||
        { echo "sway, waybar or grim not installed: skipped"; exit 77; }
    if (( $(id -u) == 0 )) && ! id -u "$WL_USER" >/dev/null 2>&1; then
        echo "no user $WL_USER to run sway as (tools/install-deps.sh --test makes it): skipped"; exit 77
    fi
    [[ -x "${E2E_WLPOINTER:-}" ]] || fail "no virtual pointer program (E2E_WLPOINTER)"
    [[ -x "${E2E_WLKEYBOARD:-}" ]] || fail "no virtual keyboard program (E2E_WLKEYBOARD)"
    unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
    WL_RUN="$E2E_DIR/run"
    mkdir -p "$WL_RUN" "$XDG_CONFIG_HOME/sway" "$XDG_CONFIG_HOME/waybar"
    chmod 700 "$WL_RUN"
    cat >"$XDG_CONFIG_HOME/sway/config" <<SWAY
output HEADLESS-1 mode ${WL_WIDTH}x${WL_HEIGHT} position 0 0
xwayland $([[ -n ${WL_XWAYLAND:-} ]] && echo enable || echo disable)
SWAY
    cat >"$XDG_CONFIG_HOME/waybar/config" <<BAR
{ "layer": "top", "position": "top", "height": $WL_BAR_HEIGHT, "modules-left": ["tray"],
  "tray": { "icon-size": $WL_ICON_SIZE, "spacing": $WL_ICON_SPACING } }
BAR
    cat >"$XDG_CONFIG_HOME/waybar/style.css" <<CSS
* { font-family: "DejaVu Sans"; font-size: 12px; border: none; border-radius: 0; min-height: 0; }
window#waybar { background: $WL_BAR_COLOUR; }
#tray { margin: 0; padding: 0; }
CSS
    (( $(id -u) != 0 )) || chown -R "$WL_USER:" "$E2E_DIR"

    wl_spawn "$E2E_DIR/dbus.log" dbus-daemon --session --address="unix:path=$WL_RUN/bus" --nofork --nopidfile
    wait_until 10 wl_bus_has org.freedesktop.DBus || fail "the desktop's session bus did not start"

    wl_spawn "$E2E_DIR/sway.log" env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$XDG_CONFIG_HOME/sway/config"
    WL_SWAY_PID=$WL_PID
    local socket=
    wait_until 15 compgen -G "$WL_RUN/sway-ipc.*.sock" && socket=$(compgen -G "$WL_RUN/sway-ipc.*.sock" | head -n 1)
    if [[ -z $socket ]] || ! kill -0 "$WL_SWAY_PID" 2>/dev/null; then
        # sway itself cannot run here (no headless backend, no renderer).
        echo "sway did not start: skipped"; tail -n 5 "$E2E_DIR/sway.log"; exit 77
    fi
    export SWAYSOCK=$socket
    wait_until 10 wl_sway_answers || fail "sway does not answer"
    local display
    display=$(basename "$(compgen -G "$WL_RUN/wayland-[0-9]" | head -n 1)")
    [[ -n $display ]] || fail "sway made no Wayland socket"
    # For the tools run here (grim, the pointer, the keyboard): root may use the
    # user's sockets.
    export XDG_RUNTIME_DIR=$WL_RUN WAYLAND_DISPLAY=$display

    # The pointer and the keyboard before any client: each then finds a seat
    # with a mouse and a keyboard.
    mkfifo "$E2E_DIR/pointer.in" "$E2E_DIR/keyboard.in"
    exec {WL_POINTER_FD}<>"$E2E_DIR/pointer.in"
    ( trap - EXIT; exec "$E2E_WLPOINTER" "$WL_WIDTH" "$WL_HEIGHT" ) <"$E2E_DIR/pointer.in" \
        >"$E2E_DIR/pointer.out" 2>"$E2E_DIR/pointer.log" &
    E2E_PIDS+=($!)
    exec {WL_KEYBOARD_FD}<>"$E2E_DIR/keyboard.in"
    ( trap - EXIT; exec "$E2E_WLKEYBOARD" ) <"$E2E_DIR/keyboard.in" \
        >"$E2E_DIR/keyboard.out" 2>"$E2E_DIR/keyboard.log" &
    E2E_PIDS+=($!)
    wait_until 10 grep -q '^ready' "$E2E_DIR/pointer.out" || fail "no virtual pointer: $(cat "$E2E_DIR/pointer.log")"
    wait_until 10 grep -q '^ready' "$E2E_DIR/keyboard.out" || fail "no virtual keyboard: $(cat "$E2E_DIR/keyboard.log")"
}

# The X display of sway's Xwayland (WL_XWAYLAND), as sway hands it to the
# programs it starts.
wl_x_display() {
    rm -f "$E2E_DIR/x-display"
    swaymsg exec "echo \$DISPLAY >$E2E_DIR/x-display" >/dev/null
    wait_until 10 test -s "$E2E_DIR/x-display" && cat "$E2E_DIR/x-display"
}

wl_watcher_has_host() {
    wl_run dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher string:IsStatusNotifierHostRegistered |
        grep -q 'boolean true'
}
# waybar with the test's configuration; returns once its tray hosts items.
wl_waybar_start() {
    wl_spawn "$E2E_DIR/waybar.log" waybar -c "$XDG_CONFIG_HOME/waybar/config" -s "$XDG_CONFIG_HOME/waybar/style.css"
    WL_WAYBAR_PID=$WL_PID
    wait_until 20 wl_watcher_has_host || { cat "$E2E_DIR/waybar.log"; fail "waybar's tray did not start"; }
}
wl_waybar_stop() {
    wl_stop "$WL_WAYBAR_PID"
    wait_until 10 eval '! wl_bus_has org.kde.StatusNotifierWatcher' || fail "waybar's watcher stayed after it ended"
}

# The program, natively on Wayland, as the desktop's user; sets PROGRAM_PID.
# With "jumpable", the clock starts at the given moment and set_clock (lib.sh)
# moves it, as start_program_jumpable does.
wl_start_program() { # [faked start time, e.g. @2025-01-06 07:29:45] [jumpable]
    local pre=()
    if [[ -n "${1:-}" ]]; then
        [[ -n "$FAKETIME_LIB" ]] || fail "libfaketime not installed"
        if [[ ${2:-} == jumpable ]]; then
            CLOCK_FILE="$E2E_DIR/now"
            echo "$1" >"$CLOCK_FILE"
            pre=(LD_PRELOAD="$FAKETIME_LIB" FAKETIME_TIMESTAMP_FILE="$CLOCK_FILE" FAKETIME_NO_CACHE=1
                 FAKETIME_DONT_FAKE_MONOTONIC=1)
        else
            pre=(LD_PRELOAD="$FAKETIME_LIB" FAKETIME="$1")
        fi
    fi
    wl_spawn "$E2E_DIR/program.log" env QT_QPA_PLATFORM=wayland \
        QT_LOGGING_RULES="tavrin.tray.debug=true;tavrin.keys.debug=true" "${pre[@]}" "$PROGRAM"
    PROGRAM_PID=$WL_PID
}

# Real pointer input through the virtual pointer; returns once sway has
# handled it.
wl_pointer() { # command
    local before
    before=$(grep -c '^ok' "$E2E_DIR/pointer.out")
    echo "$1" >&"$WL_POINTER_FD"
    wait_until 5 eval "(( \$(grep -c '^ok' '$E2E_DIR/pointer.out') > $before ))" || fail "the pointer did not answer '$1'"
}
wl_click() { # x y [button: 1 left, 3 right]
    wl_pointer "move $1 $2"
    wl_pointer "click ${3:-1}"
}

wl_shot() { # file [geometry "X,Y WxH"]
    if [[ -n "${2:-}" ]]; then grim -g "$2" "$1"; else grim "$1"; fi
}

# The picture numbers waybar's tray shows, left to right ("-" for a place
# that matches no picture well), from a screenshot of the bar.
WL_MATCH_LIMIT=3000
wl_tray_pictures() { # shot
    local i out=() x y=$(((WL_BAR_HEIGHT - WL_ICON_SIZE) / 2)) n diff
    for i in 0 1 2; do
        x=$((i * (WL_ICON_SIZE + WL_ICON_SPACING)))
        read -r n diff < <(identify_icon "$1" "$x" "$y" "$WL_ICON_SIZE" black)
        if [[ -n $n ]] && (( diff < WL_MATCH_LIMIT )); then out+=("$n"); else out+=("-"); fi
    done
    echo "${out[*]}"
}
# Whether the bar shows the given pictures, left to right; the last reading
# is in WL_SEEN.
wl_tray_shows() { # "weekday month day"
    wl_shot "$E2E_DIR/bar.png" "0,0 ${WL_WIDTH}x${WL_BAR_HEIGHT}" || return 1
    WL_SEEN=$(wl_tray_pictures "$E2E_DIR/bar.png")
    [[ $WL_SEEN == "$1" ]]
}

# The windows sway shows: one "name<TAB>app_id<TAB>x y w h<TAB>visible<TAB>shell"
# line each (shell: xdg_shell for a native Wayland window, xwayland for an X
# one), in the layout's coordinates.
wl_windows() {
    swaymsg -t get_tree | "$WL_PYTHON3" -c '
import json, sys
def walk(n):
    if n.get("type") in ("con", "floating_con") and n.get("pid"):
        r = n["rect"]
        print("%s\t%s\t%d %d %d %d\t%s\t%s" % (n.get("name"), n.get("app_id"), r["x"], r["y"], r["width"],
                                              r["height"], n.get("visible"), n.get("shell")))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}
# Whether a window whose title matches is mapped and visible.
wl_window_shown() { # title regex
    wl_windows | awk -F'\t' -v re="$1" '$1 ~ re && $4 == "True" { found = 1 } END { exit !found }'
}
wl_window_gone() { ! wl_window_shown "$1"; }
# sway's number for the visible window whose title matches: a window shown
# anew (a new surface) gets a new one.
wl_window_id() { # title regex
    swaymsg -t get_tree | "$WL_PYTHON3" -c '
import json, re, sys
def walk(n):
    if n.get("pid") and n.get("visible") and re.search(sys.argv[1], n.get("name") or ""):
        print(n["id"])
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))' "$1"
}
# The title of the window that has the keyboard focus.
wl_focused() {
    swaymsg -t get_tree | "$WL_PYTHON3" -c '
import json, sys
def walk(n):
    if n.get("focused"):
        print(n.get("name"))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}
# A key typed on the virtual keyboard (Return, x); returns once sway has
# handled it.
wl_key() { # name
    local before
    before=$(grep -c '^ok' "$E2E_DIR/keyboard.out")
    echo "key $1" >&"$WL_KEYBOARD_FD"
    wait_until 5 eval "(( \$(grep -c '^ok' '$E2E_DIR/keyboard.out') > $before ))" || fail "the keyboard did not type $1"
}
