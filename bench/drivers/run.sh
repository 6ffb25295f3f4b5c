#!/usr/bin/env bash
# The 300-dpi test page as a PCL stream: ours (palvendo --test-print, the page
# drawn in bands and sent row by row) against Ghostscript turning our
# PostScript test page into a 300-dpi LaserJet stream (-sDEVICE=ljet4 -r300).
# Usage: bench/drivers/run.sh PALVENDO PROGRAM_DIR WORK_DIR [RUNS]
# Prints both times (best of RUNS) and their ratio (ours / gs; below 1.0 is the target).
set -euo pipefail
palvendo=${1:?path of palvendo}
progdir=${2:?program directory with the fonts}
work=${3:?work folder}
runs=${4:-5}
command -v gs >/dev/null || { echo "bench: gs is missing (apt-get install ghostscript)"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
"$palvendo" --test-print --printer 8 --dir "$progdir" --output "$work/test.ps"

best() {  # best wall time in seconds of running "$@" $runs times
  local best_s="" start end elapsed
  for _ in $(seq "$runs"); do
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    elapsed=$(echo "$end - $start" | bc -l)
    if [ -z "$best_s" ] || [ "$(echo "$elapsed < $best_s" | bc -l)" = 1 ]; then best_s=$elapsed; fi
  done
  echo "$best_s"
}

ours=$(best "$palvendo" --test-print --printer 5 --resolution 0 --dir "$progdir" --output "$work/ours.pcl")
peer=$(best gs -dSAFER -dBATCH -dNOPAUSE -q -sDEVICE=ljet4 -r300 -sOutputFile="$work/gs.pcl" "$work/test.ps")
printf 'test page, 300 dpi PCL: ours %.3f s (%d bytes), gs ljet4 %.3f s (%d bytes)\n' \
  "$ours" "$(stat -c %s "$work/ours.pcl")" "$peer" "$(stat -c %s "$work/gs.pcl")"
printf 'ratio ours/gs: %.2f\n' "$(echo "$ours / $peer" | bc -l)"
