#!/usr/bin/env bash
# Time to the summary window, peak memory and memory after the import's
# windows are freed, for a generated calendar of ITEMS events (100000 by
# default, about 27 MB). Usage: bench/ical_import.sh [build-folder] [ITEMS]
set -euo pipefail
BUILD=${1:-build}
ITEMS=${2:-100000}
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d -t tavrin-bench-ical.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
python3 "$HERE/make_ical.py" "$WORK/large.ics" "$ITEMS"
echo "file: $(stat -c %s "$WORK/large.ics") bytes, $ITEMS items"
for run in 1 2 3; do
    echo "run $run:"
    # /usr/bin/time's maximum resident size is the same peak as VmHWM.
    QT_QPA_PLATFORM=offscreen /usr/bin/time -f "  maximum resident size       %M KiB (time -v)" \
        "$BUILD/bench/bench_ical_import" "$WORK/large.ics"
done
