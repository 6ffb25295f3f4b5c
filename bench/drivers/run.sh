#!/usr/bin/env bash
# The 300-dpi test page as a PCL stream: ours (palvendo --test-print, the page
# drawn in bands and sent row by row) against Ghostscript turning our
# PostScript test page into a 300-dpi LaserJet stream (-sDEVICE=ljet4 -r300).
# Whole processes, CPU time (user + system), wall time and peak memory, best
# of RUNS runs each. The test page does not depend on the chronicle's size.
# Usage: bench/drivers/run.sh BUILD_DIR WORK_DIR [RUNS]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
mkdir -p "${2:?work folder}"
work=$(cd "$2" && pwd)
runs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
run_measured=$build/bench/lib/run_measured
source "$here/../lib/measure.sh"
palvendo=$build/apps/palvendo/palvendo
progdir=$build/progdir
command -v gs >/dev/null || { echo "bench: gs is missing (apt-get install ghostscript)"; exit 1; }
"$palvendo" --test-print --printer 8 --dir "$progdir" --output "$work/test.ps"
echo "test page at 300 dpi (best of $runs runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
measure /dev/null "$runs" "$palvendo" --test-print --printer 5 --resolution 0 --dir "$progdir" \
  --output "$work/ours.pcl"
ours=$cpu_s
report "palvendo --test-print, PCL"
measure /dev/null "$runs" gs -dSAFER -dBATCH -dNOPAUSE -q -sDEVICE=ljet4 -r300 \
  -sOutputFile="$work/gs.pcl" "$work/test.ps"
report "gs ljet4 of our PostScript"
echo "  bytes: ours $(stat -c %s "$work/ours.pcl"), gs $(stat -c %s "$work/gs.pcl")"
echo "  ratio ours / gs (CPU): $(ratio "$ours" "$cpu_s") (aim below 1.00)"
