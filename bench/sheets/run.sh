#!/usr/bin/env bash
# The 300-dpi PCL daily sheet against Ghostscript rendering the PostScript of
# the same sheet at 300 dpi.
# Usage: bench/sheets/run.sh PALVENDO CHRONIK FONT_DIR WORK_DIR [PERSONS EVENTS]
# Prints both wall times (best of five runs each, taking turns) and their
# ratio (ours / Ghostscript; below 1.0 is the target).
set -euo pipefail
palvendo=${1:?path of palvendo}
chronik=${2:?path of chronik}
fonts=${3:?folder of the .CHR fonts}
work=${4:?work folder}
persons=${5:-20000}
events=${6:-20000}
command -v gs >/dev/null || { echo "bench: gs is missing (apt-get install ghostscript)"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
"$chronik" generate "$work/src" --persons "$persons" --events "$events" --seed 42 >/dev/null
"$chronik" build "$work/src" "$work/chronicle" >/dev/null
cp "$fonts"/*.CHR "$work/chronicle/"
# The busiest day of the generated events, as DD.MM.
day=$(tail -n +2 "$work/src/events.tsv" | cut -c6-10 | sort | uniq -c | sort -rn | head -1 |
      awk '{ split($2, d, "-"); print d[2] "." d[1] }')
cd "$work"
"$palvendo" --print daily --day "$day" --printer 8 --dir "$work/chronicle" --output "$work/sheet.ps"
pages=$(grep -o showpage "$work/sheet.ps" | wc -l)

now() { date +%s.%N; }
best_ours="" best_peer=""
for round in 1 2 3 4 5; do
  t0=$(now)
  "$palvendo" --print daily --day "$day" --printer 5 --resolution 300 --dir "$work/chronicle" \
    --output "$work/sheet.pcl"
  t1=$(now)
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pbmraw -r300 -sOutputFile="$work/page%d.pbm" \
    "$work/sheet.ps"
  t2=$(now)
  ours=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
  peer=$(awk -v a="$t1" -v b="$t2" 'BEGIN { print b - a }')
  best_ours=$(awk -v a="$best_ours" -v b="$ours" 'BEGIN { print (a == "" || b < a) ? b : a }')
  best_peer=$(awk -v a="$best_peer" -v b="$peer" 'BEGIN { print (a == "" || b < a) ? b : a }')
done
echo "daily sheet of $day ($pages pages) from $persons persons and $events events (best of 5)"
printf '  palvendo, PCL 300 dpi        %8.3f s\n' "$best_ours"
printf '  gs, our PostScript at 300 dpi %7.3f s\n' "$best_peer"
awk -v a="$best_ours" -v b="$best_peer" \
  'BEGIN { printf "  ratio palvendo / gs = %.2f (target below 1.00)\n", (b > 0 ? a / b : 0) }'
