#!/usr/bin/env bash
# Contrast of the tray glyphs against the panel, read from the screen: for
# each panel (tint2, LXQt, Xfce, MATE, all under openbox) in a dark and a light
# theme, the set the program chose on its first run, the panel's colour beside
# the icons and the WCAG 2 contrast ratio of the glyphs' fill and outline
# against it (1 = invisible, 21 = black on white), and the time the program
# takes to read the panel's colour there (build/bench/bench_panel_colour).
#   bash bench/panel-contrast.sh [program]   (default build/bin/TavrinCal)
# Needs the test packages (bash tools/install-deps.sh --test).
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
PROGRAM=${1:-$HERE/../build/bin/TavrinCal}
# The time a read of the panel's colour takes, where the benchmark is built.
BENCH=${BENCH:-$HERE/../build/bench/bench_panel_colour}
[[ -x $BENCH ]] || BENCH=
source "$HERE/../tools/testrig.sh"
trap rig_stop EXIT
# panel_colour.sh starts its own display; it only asks that one is there.
rig_start --no-sound --no-tray >/dev/null || exit 1
printf '%-6s %-6s %-16s %-6s %5s %8s  %s\n' panel theme "panel colour" set fill outline "read time"
for host in tint2 lxqt xfce mate; do
    for theme in dark light; do
        out=$(E2E_MEASURE=1 E2E_BENCH=$BENCH bash "$HERE/../tests/e2e/panel_colour.sh" "$PROGRAM" "$host" "$theme" 2>&1)
        line=$(grep '^MEASURE ' <<<"$out" | head -1)
        read_time=$(grep '^MEASURE-TIME' <<<"$out" | sed 's/.*: //')
        if [[ -z $line ]]; then printf '%-6s %-6s (not measured)\n' "$host" "$theme"; continue; fi
        awk -v t="$read_time" '{ split($0, f, /panel=\(|\) set=| fill=| outline=/)
               printf "%-6s %-6s %-16s %-6s %5s %8s  %s\n", $2, $3, "(" f[2] ")", f[3], f[4], f[5], t }' <<<"$line"
    done
done
