#!/usr/bin/env bash
# Contrast of the tray glyphs against the panel, read from the screen: for
# each panel (tint2, LXQt, Xfce, MATE, all under openbox) in a dark and a light
# theme, the set the program chose on its first run, the panel's colour beside
# the icons and the WCAG 2 contrast ratio of the glyphs' fill and outline
# against it (1 = invisible, 21 = black on white).
#   bash bench/panel-contrast.sh [program]   (default build/bin/TavrinCal)
# Needs the test packages (bash tools/install-deps.sh --test).
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
PROGRAM=${1:-$HERE/../build/bin/TavrinCal}
source "$HERE/../tools/testrig.sh"
trap rig_stop EXIT
# panel_colour.sh starts its own display; it only asks that one is there.
rig_start --no-sound --no-tray >/dev/null || exit 1
printf '%-6s %-6s %-16s %-6s %5s %8s\n' panel theme "panel colour" set fill outline
for host in tint2 lxqt xfce mate; do
    for theme in dark light; do
        line=$(E2E_MEASURE=1 bash "$HERE/../tests/e2e/panel_colour.sh" "$PROGRAM" "$host" "$theme" 2>&1 |
            grep '^MEASURE' | head -1)
        if [[ -z $line ]]; then printf '%-6s %-6s (not measured)\n' "$host" "$theme"; continue; fi
        awk '{ split($0, f, /panel=\(|\) set=| fill=| outline=/)
               printf "%-6s %-6s %-16s %-6s %5s %8s\n", $2, $3, "(" f[2] ")", f[3], f[4], f[5] }' <<<"$line"
    done
done
