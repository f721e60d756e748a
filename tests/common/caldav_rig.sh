#!/usr/bin/env bash
# Real calendar servers for the tests, on 127.0.0.1 only: Radicale (CalDAV,
# htpasswd users, optionally TLS), an .ics feed server with ETags, and a
# secret store (gnome-keyring-daemon on a private session bus). Source it
# and call the functions; every process is stopped by its PID in
# caldav_rig_stop. Run as a script, "caldav_rig.sh make_certs DIR" only
# makes the certificates.
#
#   caldav_rig_make_certs DIR           DIR/ca.pem (a CA to trust), DIR/server.pem+key (signed by it,
#                                       for 127.0.0.1), DIR/untrusted.pem+key (self-signed)
#   caldav_rig_radicale_start DIR [CERT KEY]
#                                       exports RADICALE_PORT RADICALE_URL RADICALE_USER
#                                       RADICALE_PASSWORD RADICALE_PID
#   caldav_rig_make_calendar NAME [DISPLAYNAME] [#RRGGBB]
#   caldav_rig_put_item NAME UID FILE.ics
#   caldav_rig_feed_start DIR           serves DIR (see feed_server.py); exports FEED_PORT FEED_URL
#                                       FEED_PID FEED_LOG
#   caldav_rig_keyring_start DIR [--current-bus]
#                                       exports DBUS_SESSION_BUS_ADDRESS CALDAV_BUS_PID KEYRING_PID;
#                                       --current-bus: on the bus DBUS_SESSION_BUS_ADDRESS names already
#   caldav_rig_stop

CALDAV_RIG_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
CALDAV_RIG_PIDS=()
RADICALE_USER=${RADICALE_USER:-tester}
RADICALE_PASSWORD=${RADICALE_PASSWORD:-s3cret-Tavrin}

caldav_rig_free_port() {
    /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Waits until CMD succeeds, at most about 20 s; what it needs, not a fixed time.
caldav_rig_wait() {
    local i
    for ((i = 0; i < 200; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "caldav_rig: gave up waiting for: $*" >&2
    return 1
}

caldav_rig_make_certs() {
    local dir=$1
    mkdir -p "$dir"
    openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=Tavrin Test CA" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
        -keyout "$dir/ca.key" -out "$dir/ca.pem" 2>/dev/null || return 1
    openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout "$dir/server.key" \
        -out "$dir/server.csr" 2>/dev/null || return 1
    printf 'subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' >"$dir/server.ext"
    openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" -CAcreateserial \
        -days 30 -extfile "$dir/server.ext" -out "$dir/server.pem" 2>/dev/null || return 1
    openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=127.0.0.1" \
        -addext subjectAltName=IP:127.0.0.1 -keyout "$dir/untrusted.key" -out "$dir/untrusted.pem" 2>/dev/null
}

caldav_rig_radicale_start() {
    local dir=$1 cert=${2:-} key=${3:-}
    mkdir -p "$dir/collections"
    printf '%s:%s\n' "$RADICALE_USER" "$RADICALE_PASSWORD" >"$dir/users"
    RADICALE_PORT=$(caldav_rig_free_port)
    local scheme=http tls=(--server-ssl False)
    if [[ -n $cert ]]; then
        scheme=https
        tls=(--server-ssl True --server-certificate "$cert" --server-key "$key")
    fi
    radicale --config "" --server-hosts "127.0.0.1:$RADICALE_PORT" "${tls[@]}" \
        --storage-filesystem-folder "$dir/collections" --auth-type htpasswd \
        --auth-htpasswd-filename "$dir/users" --auth-htpasswd-encryption plain \
        --logging-level warning >"$dir/radicale.log" 2>&1 &
    RADICALE_PID=$!
    CALDAV_RIG_PIDS+=("$RADICALE_PID")
    RADICALE_URL="$scheme://127.0.0.1:$RADICALE_PORT"
    export RADICALE_PORT RADICALE_URL RADICALE_USER RADICALE_PASSWORD RADICALE_PID
    caldav_rig_wait curl -sk -o /dev/null -u "$RADICALE_USER:$RADICALE_PASSWORD" "$RADICALE_URL/"
}

caldav_rig_make_calendar() {
    local name=$1 display=${2:-$1} color=${3:-#3366cc}
    curl -sk -f -o /dev/null -u "$RADICALE_USER:$RADICALE_PASSWORD" -X MKCALENDAR \
        -H 'Content-Type: application/xml' --data-binary @- "$RADICALE_URL/$RADICALE_USER/$name/" <<XML
<?xml version="1.0" encoding="utf-8"?>
<c:mkcalendar xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav" xmlns:a="http://apple.com/ns/ical/">
 <d:set><d:prop><d:displayname>$display</d:displayname><a:calendar-color>$color</a:calendar-color>
 </d:prop></d:set></c:mkcalendar>
XML
}

caldav_rig_put_item() {
    local name=$1 uid=$2 file=$3
    curl -sk -f -o /dev/null -u "$RADICALE_USER:$RADICALE_PASSWORD" -X PUT -H 'Content-Type: text/calendar' \
        --data-binary @"$file" "$RADICALE_URL/$RADICALE_USER/$name/$uid.ics"
}

caldav_rig_feed_start() {
    local dir=$1
    mkdir -p "$dir"
    FEED_LOG="$dir/feed.log"
    : >"$FEED_LOG"
    local portfile="$dir/.feed-port"
    rm -f "$portfile"
    /usr/bin/python3 "$CALDAV_RIG_DIR/feed_server.py" "$dir" "$FEED_LOG" >"$portfile" 2>"$dir/feed.err" &
    FEED_PID=$!
    CALDAV_RIG_PIDS+=("$FEED_PID")
    caldav_rig_wait test -s "$portfile" || return 1
    FEED_PORT=$(head -1 "$portfile")
    FEED_URL="http://127.0.0.1:$FEED_PORT"
    export FEED_PORT FEED_URL FEED_PID FEED_LOG
}

caldav_rig_keyring_start() {
    local dir=$1 bus=${2:-}
    mkdir -p "$dir/keyring-home/.local/share" "$dir/keyring-run"
    chmod 700 "$dir/keyring-run"
    CALDAV_BUS_PID=
    if [[ $bus != --current-bus ]]; then
        dbus-daemon --session --address="unix:path=$dir/bus" --nofork --nopidfile >/dev/null 2>&1 &
        CALDAV_BUS_PID=$!
        CALDAV_RIG_PIDS+=("$CALDAV_BUS_PID")
        export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus"
        caldav_rig_wait test -S "$dir/bus" || return 1
    fi
    # --unlock makes the "login" collection with the password on standard input.
    echo -n "keyring-password" | HOME="$dir/keyring-home" XDG_DATA_HOME="$dir/keyring-home/.local/share" \
        XDG_RUNTIME_DIR="$dir/keyring-run" \
        gnome-keyring-daemon --foreground --components=secrets --unlock >"$dir/keyring.log" 2>&1 &
    KEYRING_PID=$!
    CALDAV_RIG_PIDS+=("$KEYRING_PID")
    export CALDAV_BUS_PID KEYRING_PID
    caldav_rig_wait dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetNameOwner string:org.freedesktop.secrets
}

caldav_rig_stop() {
    local pid
    for pid in "${CALDAV_RIG_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${CALDAV_RIG_PIDS[@]}"; do
        wait "$pid" 2>/dev/null
    done
    CALDAV_RIG_PIDS=()
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    case ${1:-} in
    make_certs) caldav_rig_make_certs "$2" ;;
    *) echo "usage: caldav_rig.sh make_certs DIR (or source it)" >&2; exit 2 ;;
    esac
fi
