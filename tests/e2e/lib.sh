# Helpers for the whole-program tests. Each test gets private XDG folders and
# stops every process it started by PID.
set -uo pipefail

[[ -n "${DISPLAY:-}" ]] || { echo "no DISPLAY: skipped"; exit 77; }

PROGRAM=$1
E2E_DIR=$(mktemp -d -t tavrin-e2e.XXXXXX)
mkdir -p "$E2E_DIR"/{home,config,data,cache}
export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/config" XDG_DATA_HOME="$E2E_DIR/data" \
       XDG_CACHE_HOME="$E2E_DIR/cache"
E2E_PIDS=()

e2e_cleanup() {
    local p
    for p in "${E2E_PIDS[@]}"; do
        kill -- "-$p" 2>/dev/null || kill "$p" 2>/dev/null || true
    done
    for p in "${E2E_PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

# Starts the program in its own process group (so faketime's child goes too).
start_program() { # [faketime spec]
    if [[ -n "${1:-}" ]]; then
        setsid faketime -f "$1" "$PROGRAM" >"$E2E_DIR/program.log" 2>&1 &
    else
        setsid "$PROGRAM" >"$E2E_DIR/program.log" 2>&1 &
    fi
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
}

wait_until() { # seconds command...
    local limit=$1; shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        (( SECONDS >= end )) && return 1
        sleep 0.1
    done
}

program_alive() { kill -0 "$PROGRAM_PID" 2>/dev/null; }
