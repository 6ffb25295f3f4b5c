#!/usr/bin/env bash
# The daily sheet: the 300-dpi PCL sheet of the busiest day against Ghostscript
# rendering the PostScript of the same sheet at 300 dpi, and the peak memory
# of printing the sheet of 12.11 as PostScript (it must not grow with the
# number of pages). Whole processes, CPU time (user + system), wall time and
# peak memory, best of RUNS runs each.
# Usage: bench/sheets/run.sh BUILD_DIR WORK_DIR [PERSONS] [RUNS]
#   PERSONS: 20000, 200000 or 2000000 (events: half as many); default 20000.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
mkdir -p "${2:?work folder}"
work=$(cd "$2" && pwd)
persons=${3:-20000}
runs=${4:-5}
here=$(cd "$(dirname "$0")" && pwd)
run_measured=$build/bench/lib/run_measured
source "$here/../lib/measure.sh"
palvendo=$build/apps/palvendo/palvendo
chronik=$build/apps/chronik/chronik
command -v gs >/dev/null || { echo "bench: gs is missing (apt-get install ghostscript)"; exit 1; }
data=$work/sheets-$persons
rm -rf "$data"
mkdir -p "$data"
"$chronik" generate "$data/src" --persons "$persons" --events $((persons / 2)) --seed 42 >/dev/null
"$chronik" build "$data/src" "$data/chronicle" >/dev/null
cp "$build"/progdir/*.CHR "$data/chronicle/"
# The busiest day of the generated events, as DD.MM.
day=$(tail -n +2 "$data/src/events.tsv" | cut -c6-10 | sort | uniq -c | sort -rn | head -1 |
      awk '{ split($2, d, "-"); print d[2] "." d[1] }')
cd "$data"
"$palvendo" --print daily --day "$day" --printer 8 --dir "$data/chronicle" --output "$data/sheet.ps"
pages=$(grep -c showpage "$data/sheet.ps" || true)
echo "daily sheet of $day ($pages pages) from $persons persons (best of $runs runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
measure /dev/null "$runs" "$palvendo" --print daily --day "$day" --printer 5 --resolution 300 \
  --dir "$data/chronicle" --output "$data/sheet.pcl"
ours=$cpu_s
report "palvendo, PCL 300 dpi"
measure /dev/null "$runs" gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pbmraw -r300 \
  -sOutputFile="$data/page%d.pbm" "$data/sheet.ps"
report "gs, our PostScript at 300 dpi"
echo "  ratio palvendo / gs (CPU): $(ratio "$ours" "$cpu_s") (aim below 1.00)"
measure /dev/null 1 "$palvendo" --print daily --day 12.11 --printer 8 --dir "$data/chronicle" \
  --output "$data/1211.ps"
report "palvendo 12.11 PostScript, $(grep -c showpage "$data/1211.ps" || true) pages"
echo "  peak memory of the 12.11 sheet: $(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }') MB (aim below 16)"
