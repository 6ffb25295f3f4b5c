#!/usr/bin/env bash
# The person search by name against grep -i over the dumped persons.
# Usage: bench/search/run.sh CHRONIK KALVORA WORK_DIR [PERSONS] [TERM]
# Generates a chronicle, builds it, dumps it back to sources, then times
# `kalvora --search persons --name TERM` (name and description folded per
# record) beside `grep -i TERM` over the dumped persons.tsv, best of 3 runs
# each, and prints the ratio (ours / grep; the aim is 3.0 or below).
set -euo pipefail
chronik=${1:?path of chronik}
kalvora=${2:?path of kalvora}
work=${3:?work folder}
persons=${4:-200000}
term=${5:-karl}
rm -rf "$work"
mkdir -p "$work"
"$chronik" generate "$work/src" --persons "$persons" --events 1000 --seed 1 >/dev/null
"$chronik" build "$work/src" "$work/chronicle" >/dev/null
"$chronik" dump "$work/chronicle" "$work/dump" >/dev/null

# Output goes to a file: grep stops at the first match when it writes to /dev/null.
seconds() {  # the wall time of the command, its output into $work/out
  local start end
  start=$(date +%s.%N)
  "$@" >"$work/out"
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }'
}
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
ours="" peer="" walk=""
for round in 1 2 3; do
  # The same scan with a criterion no person meets: the reading of the records alone.
  walk=$(smaller "$walk" "$(seconds "$kalvora" --search persons --born-year 1 --dir "$work/chronicle")")
  ours=$(smaller "$ours" "$(seconds "$kalvora" --search persons --name "$term" --dir "$work/chronicle")")
  peer=$(smaller "$peer" "$(seconds grep -i -- "$term" "$work/dump/persons.tsv")")
done
# Hits: the JSON lists one array per hit, each after the first opened by "], [".
json=$("$kalvora" --search persons --name "$term" --dir "$work/chronicle" --json)
hits=0
case $json in *'"hits": []'*) ;; *) hits=$(( $(grep -o '\], \[' <<<"$json" | wc -l || true) + 1 )) ;; esac
lines=$(grep -ci -- "$term" "$work/dump/persons.tsv" || true)
echo "person search for \"$term\" over $persons persons (best of 3 runs each)"
printf '  kalvora --search persons  %8.3f s   %d hits\n' "$ours" "$hits"
printf '  grep -i persons.tsv       %8.3f s   %d lines\n' "$peer" "$lines"
printf '  records read only          %8.3f s   (no text unpacked)\n' "$walk"
awk -v a="$ours" -v b="$peer" 'BEGIN { printf "  ratio kalvora / grep = %.2f (aim 3.00 or below)\n", (b > 0 ? a / b : 0) }'
