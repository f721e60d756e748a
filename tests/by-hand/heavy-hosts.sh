#!/usr/bin/env bash
# The tray checks of tests/e2e/tray_host.sh on the two desktops too heavy for
# the test command: GNOME Shell (X11, with the AppIndicator extension) and
# KDE Plasma (plasmashell with kwin_x11), each on a virtual display with
# private buses. Run by hand, as root or with sudo at hand:
#
#   bash tests/by-hand/heavy-hosts.sh [--runs N] [--keep DIR] [HOST...]
#   bash tests/by-hand/heavy-hosts.sh --purge
#
# HOST is gnome or plasma (both when none is given). It installs the Debian
# packages the hosts need (noting those it added), builds the program if
# needed, then per host starts the program N times (5 by default) to time
# the icons' appearance and runs the full check once: order read from the
# screen, left, double and right click, the host's menu, a host restart.
# --keep saves the screenshots (panel, menu) there. --purge removes exactly
# the packages an earlier run added.
set -uo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=${TAVRIN_BUILD_DIR:-$ROOT/build}
ADDED_LIST="$BUILD/heavy-hosts-added-packages.txt"

gnome_pkgs=(gnome-shell gnome-shell-extension-appindicator)
plasma_pkgs=(plasma-desktop kwin-x11)

SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"
# sudo comes with them, and its removal script refuses unless told.
apt_get() { $SUDO env DEBIAN_FRONTEND=noninteractive SUDO_FORCE_REMOVE=yes apt-get -o DPkg::Lock::Timeout=600 "$@"; }
installed_packages() { dpkg-query -W -f='${Package}\t${Status}\n' | awk -F'\t' '$2 ~ / installed$/ { print $1 }' | sort; }

if [[ ${1:-} == --purge ]]; then
    [[ -s $ADDED_LIST ]] || { echo "nothing recorded as added"; exit 0; }
    mapfile -t added <"$ADDED_LIST"
    echo "Purging ${#added[@]} packages"
    apt_get purge -y -qq "${added[@]}" && rm -f "$ADDED_LIST"
    exit
fi

RUNS=5 KEEP="" hosts=()
while (( $# )); do
    case $1 in
    --runs) RUNS=$2; shift ;;
    --keep) KEEP=$(mkdir -p "$2" && cd "$2" && pwd); shift ;;
    gnome | plasma) hosts+=("$1") ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
    shift
done
(( ${#hosts[@]} )) || hosts=(gnome plasma)

# Packages: only the missing ones, each addition noted for --purge.
want=()
for h in "${hosts[@]}"; do
    case $h in gnome) want+=("${gnome_pkgs[@]}") ;; plasma) want+=("${plasma_pkgs[@]}") ;; esac
done
missing=()
for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if (( ${#missing[@]} )); then
    mkdir -p "$BUILD"
    before=$(installed_packages)
    echo "Installing: ${missing[*]}"
    apt_get update -qq
    start=$SECONDS
    apt_get install -y -qq --no-install-recommends "${missing[@]}" || exit 1
    echo "installed in $((SECONDS - start)) s"
    comm -13 <(echo "$before") <(installed_packages) >>"$ADDED_LIST"
    sort -u -o "$ADDED_LIST" "$ADDED_LIST"
    echo "$(wc -l <"$ADDED_LIST") packages added so far (listed in $ADDED_LIST)"
fi
[[ ${HEAVY_INSTALL_ONLY:-} ]] && exit 0

# The program and the tests' window closer.
if [[ ! -x $BUILD/bin/TavrinCal || ! -x $BUILD/tests/e2e/e2e_wmclose ]]; then
    [[ -f $BUILD/CMakeCache.txt ]] || cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 1
    cmake --build "$BUILD" -j2 --target TavrinCal e2e_wmclose || exit 1
fi
export E2E_WMCLOSE="$BUILD/tests/e2e/e2e_wmclose"
# tray_host.sh starts a display of its own; it only wants one named.
export DISPLAY=${DISPLAY:-:none}

LOGS=$(mktemp -d -t tavrin-heavy.XXXXXX)
trap 'rm -rf "$LOGS"' EXIT
check() { # host log [environment...]
    local host=$1 log=$2; shift 2
    env "$@" bash "$ROOT/tests/e2e/tray_host.sh" "$BUILD/bin/TavrinCal" "$host" >"$log" 2>&1
}
median() { sort -n | awk 'NF { v[++n] = $1 } END { if (n) print v[int((n + 1) / 2)]; else print "-" }'; }

declare -A appear order restart clicks
for host in "${hosts[@]}"; do
    echo "== $host"
    shown=() drawn=()
    for (( i = 1; i <= RUNS; i++ )); do
        l="$LOGS/$host-appear-$i.log"
        check "$host" "$l" E2E_APPEAR_ONLY=1
        t=$(sed -n 's/^icons shown \([0-9]*\) ms after start$/\1/p' "$l")
        d=$(sed -n 's/^panel drawn \([0-9]*\) ms after start$/\1/p' "$l")
        echo "start $i: registered ${t:--} ms, drawn ${d:--} ms $(grep -m1 '^FAIL' "$l")"
        [[ -n $t ]] && shown+=("$t")
        [[ -n $d ]] && drawn+=("$d")
    done
    appear[$host]="$(printf '%s\n' "${shown[@]}" | median)/$(printf '%s\n' "${drawn[@]}" | median) ms, ${#drawn[@]} of $RUNS"
    log="$LOGS/$host-full.log"
    check "$host" "$log" ${KEEP:+E2E_KEEP=$KEEP}
    cat "$log"
    # The steps tray_host.sh passed, in its order; the first failure stops it.
    read_order_line() { grep -m"$1" '^weekday at' "$log" | tail -n +"$1" | head -1; }
    start_ok=$(read_order_line 1) restart_ok=$(read_order_line 2)
    order[$host]=$([[ -n $start_ok ]] && echo "weekday, month, day" || echo "FAIL")
    restart[$host]=$([[ -n $restart_ok ]] && grep -q '^PASS' "$log" && echo "back, in order" || echo "FAIL")
    # GNOME's extension opens its menu on a single left click.
    if grep -q '^PASS' "$log"; then
        clicks[$host]="left: $([[ $host == gnome ]] && echo menu || echo calendar), double: events, right: menu"
    else
        clicks[$host]=$(grep -m1 '^FAIL' "$log")
    fi
done

printf '\n%-8s | %-28s | %-20s | %-44s | %s\n' host "registered/drawn (median)" order "clicks and menu" restart
for host in "${hosts[@]}"; do
    printf '%-8s | %-28s | %-20s | %-44s | %s\n' "$host" "${appear[$host]}" "${order[$host]}" "${clicks[$host]}" "${restart[$host]}"
done
[[ -n $KEEP ]] && echo "screenshots in $KEEP (look at the menus there)"
echo "remove the added packages again with: bash tests/by-hand/heavy-hosts.sh --purge"
