#!/usr/bin/env bash
# The headless desktop the whole-program tests run on: a virtual X display with
# EWMH root properties, the tint2 tray host (XEmbed), and a PulseAudio server
# with a null sink, all with private XDG folders under one temporary folder.
#
#   source tools/testrig.sh; rig_start [--no-sound] [--no-tray]; ...; rig_stop
#
# Every process started here is stopped by its PID in rig_stop; sourced again
# (a test's own desktop beside the one it was given), it keeps those started.
[[ -v RIG_PIDS ]] || RIG_PIDS=()
[[ -v RIG_DIRS ]] || RIG_DIRS=()

rig_free_display() {
    local n
    for n in $(seq 90 199); do
        if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then echo "$n"; return; fi
    done
    return 1
}

# Starts Xvfb on a display it picks itself (-displayfd): the server claims the
# display's lock file, so rigs started at the same moment (tests run side by
# side, other users' rigs) never pick the same one. Exports DISPLAY; sets
# RIG_XVFB_PID.
rig_xvfb() { # geometry log
    local fifo; fifo=$(mktemp -u -t tavrin-xvfb.XXXXXX)
    mkfifo "$fifo" || return 1
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$fifo" >"$2" 2>&1 &
    RIG_XVFB_PID=$!
    local n=
    read -r -t 20 n <"$fifo"
    rm -f "$fifo"
    [[ $n =~ ^[0-9]+$ ]] || return 1
    export DISPLAY=":$n"
}

rig_wait_for() { # seconds command...
    local limit=$1; shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        (( SECONDS >= end )) && return 1
        sleep 0.1
    done
}

rig_start() {
    local with_sound=1 with_tray=1 a
    for a in "$@"; do
        case "$a" in --no-sound) with_sound=0 ;; --no-tray) with_tray=0 ;; esac
    done
    RIG_DIR=$(mktemp -d -t tavrin-rig.XXXXXX)
    export RIG_DIR
    RIG_DIRS+=("$RIG_DIR")
    mkdir -p "$RIG_DIR"/{run,home,config,data,cache}
    chmod 700 "$RIG_DIR/run"
    export XDG_RUNTIME_DIR="$RIG_DIR/run" HOME="$RIG_DIR/home" XDG_CONFIG_HOME="$RIG_DIR/config" \
           XDG_DATA_HOME="$RIG_DIR/data" XDG_CACHE_HOME="$RIG_DIR/cache"
    # No session bus: Qt then uses the XEmbed tray and starts no stray bus.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent"
    unset WAYLAND_DISPLAY

    # -noreset: root properties must survive the moments when no client is connected.
    rig_xvfb 1024x768x24 "$RIG_DIR/xvfb.log"
    local started=$?
    RIG_PIDS+=("$RIG_XVFB_PID")
    (( started == 0 )) && rig_wait_for 10 xdpyinfo || { echo "rig: Xvfb did not start" >&2; return 1; }
    xprop -root -f _NET_NUMBER_OF_DESKTOPS 32c -set _NET_NUMBER_OF_DESKTOPS 1
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,0,1024,768

    if (( with_tray )); then rig_start_tint2; fi
    if (( with_sound )); then rig_start_pulse; fi
    echo "rig: DISPLAY=$DISPLAY tray=$with_tray sound=$with_sound dir=$RIG_DIR"
}

rig_tint2_rc() {
    sed -e 's/^panel_items.*/panel_items = S/' \
        -e 's/^panel_size.*/panel_size = 300 30/' \
        -e 's/^panel_position.*/panel_position = top left horizontal/' \
        -e 's/^systray_sort.*/systray_sort = left2right/' \
        -e 's/^systray_icon_size.*/systray_icon_size = 16/' \
        /etc/xdg/tint2/tint2rc >"$RIG_DIR/tint2rc"
}

rig_start_tint2() {
    [[ -f "$RIG_DIR/tint2rc" ]] || rig_tint2_rc
    tint2 -c "$RIG_DIR/tint2rc" >"$RIG_DIR/tint2.log" 2>&1 &
    RIG_TINT2_PID=$!
    export RIG_TINT2_PID
    RIG_PIDS+=($!)
    rig_wait_for 10 xdotool search --class tint2 || echo "rig: tint2 did not show its panel" >&2
}

rig_start_pulse() {
    cat >"$RIG_DIR/null.pa" <<'PA'
load-module module-native-protocol-unix auth-anonymous=1
load-module module-null-sink sink_name=testnull rate=48000 channels=2
set-default-sink testnull
PA
    pulseaudio --daemonize=no --system=false -n -F "$RIG_DIR/null.pa" --exit-idle-time=-1 \
        --disallow-exit --log-target="file:$RIG_DIR/pulse.log" >/dev/null 2>&1 &
    RIG_PIDS+=($!)
    if ! rig_wait_for 15 pactl info; then
        echo "rig: PulseAudio did not answer" >&2; return 1
    fi
    # One low-latency reader keeps the null sink out of its 2-second blocks.
    parec --latency-msec=20 -d testnull.monitor >/dev/null 2>&1 &
    RIG_PIDS+=($!)
    [[ ${RIG_SOUND_SETTLE:-1} == 0 ]] || sleep 2.2
    export TAVRIN_TEST_SOUND=1
}

rig_stop() {
    local i
    for (( i=${#RIG_PIDS[@]}-1; i>=0; i-- )); do
        kill "${RIG_PIDS[$i]}" 2>/dev/null || true
    done
    for (( i=${#RIG_PIDS[@]}-1; i>=0; i-- )); do
        wait "${RIG_PIDS[$i]}" 2>/dev/null || true
    done
    RIG_PIDS=()
    local dir
    for dir in ${RIG_DIRS[@]+"${RIG_DIRS[@]}"}; do
        [[ -d $dir ]] && rm -rf "$dir"
    done
    RIG_DIRS=()
}
