#!/usr/bin/env bash
# The births of one day from a generated chronicle of 200,000 persons: our day
# view composing them (CPU per composition, index pages cached) beside the
# `calendar` program listing the same day from a calendar file with the same
# entries, both timed here. Prints both times and the ratio ours / calendar.
# Usage: bench/dayview/run.sh BUILD_DIR [PERSONS]
set -euo pipefail
build=${1:?build folder}
persons=${2:-200000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v calendar >/dev/null || { echo "dayview: the calendar program is not installed"; exit 1; }
"$build/apps/chronik/chronik" generate "$work/src" --persons "$persons" --events 1000 --seed 7 >/dev/null
"$build/apps/chronik/chronik" build "$work/src" "$work/chronicle" >/dev/null
# The busiest birthday of the generated persons.
day=$(cut -f2 "$work"/src/persons*.tsv | grep -E '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' | cut -c6-10 | sort | uniq -c | sort -rn | head -1 | awk '{print $2}')
mm=${day%-*}; dd=${day#*-}
# The same births as a calendar file: "MM/DD<TAB>Name born, YYYY".
awk -F'\t' 'NR > 1 && $2 ~ /^[0-9]{4}-[0-9]{2}-[0-9]{2}$/ {
  split($2, d, "-"); printf "%s/%s\t%s born, %s\n", d[2], d[3], $1, d[1] }' "$work"/src/persons*.tsv > "$work/births.cal"
ours=$("$build/bench/dayview/dayview_bench" "$work/chronicle" "$mm" "$dd" 2000)
ours_ms=$(echo "$ours" | awk '{print $2}')
runs=5
start=$(date +%s%N)
for _ in $(seq $runs); do calendar -f "$work/births.cal" -t "2000$mm$dd" -A 0 -B 0 >/dev/null; done
end=$(date +%s%N)
cal_ms=$(awk -v s="$start" -v e="$end" -v r=$runs 'BEGIN { printf "%.3f", (e - s) / 1e6 / r }')
echo "day $mm-$dd of $persons persons: $ours"
echo "kalvora day view: $ours_ms ms CPU per composition (index cached)"
echo "calendar -t:      $cal_ms ms per run over the same entries"
awk -v a="$ours_ms" -v b="$cal_ms" 'BEGIN { printf "ratio kalvora/calendar: %.4f\n", a / b }'
