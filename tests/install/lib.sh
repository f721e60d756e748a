# Helpers of the install tests: arguments, a private temporary folder with XDG
# folders of its own, and cleanup of every process started, by PID.
set -uo pipefail

BUILD_DIR=$1
SOURCE_DIR=$2
LIBDIR=$3
PROGRAM=$4

T_DIR=$(mktemp -d -t tavrin-install.XXXXXX)
T_PIDS=()

t_cleanup() {
    local p
    for p in "${T_PIDS[@]}"; do
        kill -KILL -- "-$p" 2>/dev/null || kill -KILL "$p" 2>/dev/null || true
    done
    for p in "${T_PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$T_DIR"
}
trap t_cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

need_display() {
    [[ -n "${DISPLAY:-}" ]] || { echo "no DISPLAY: skipped"; exit 77; }
}

# A user of its own: home, XDG folders and a runtime folder nobody else uses.
private_session() {
    mkdir -p "$T_DIR"/{home,config,data,cache,run}
    chmod 700 "$T_DIR/run"
    export HOME="$T_DIR/home" XDG_CONFIG_HOME="$T_DIR/config" XDG_DATA_HOME="$T_DIR/data" \
           XDG_CACHE_HOME="$T_DIR/cache" XDG_RUNTIME_DIR="$T_DIR/run"
    DATA_FOLDER="$XDG_DATA_HOME/Orvane Systems/Tavrin Calendar"
    REGISTRY="$XDG_CONFIG_HOME/Orvane Systems/components.ini"
}

# Installs the build into a fresh prefix; sets PREFIX.
install_into_prefix() {
    PREFIX="$T_DIR/prefix"
    cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$T_DIR/install.log" 2>&1 \
        || { cat "$T_DIR/install.log"; fail "cmake --install failed"; }
}

wait_until() { # seconds command...
    local limit=$1; shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        (( SECONDS >= end )) && return 1
        sleep 0.1
    done
}

# Starts a program in its own process group; sets LAST_PID.
start_bg() { # log program...
    local log=$1; shift
    setsid "$@" >"$log" 2>&1 &
    LAST_PID=$!
    T_PIDS+=("$LAST_PID")
}

alive() { kill -0 "$1" 2>/dev/null; }

calendar_visible() {
    xdotool search --onlyvisible --name '^Tavrin Calendar v3\.0 $'
}
