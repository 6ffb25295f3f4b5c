#!/usr/bin/env bash
# One day of a generated chronicle: `kalvora --print-day DD.MM.2000 --view
# all` (all six views of the day) beside the `calendar` program listing the
# same day from a calendar file holding the same births and deaths. Whole
# processes both, output into a file, CPU time (user + system) and peak
# memory, best of RUNS runs. Prints both and the ratio ours / calendar.
# Usage: bench/dayview/run.sh BUILD_DIR WORK_DIR [PERSONS] [DAY] [RUNS]
#   PERSONS: 20000, 200000 or 2000000; DAY as DD.MM, default 23.06.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
mkdir -p "${2:?work folder}"
work=$(cd "$2" && pwd)
persons=${3:-200000}
day=${4:-23.06}
runs=${5:-5}
here=$(cd "$(dirname "$0")" && pwd)
run_measured=$build/bench/lib/run_measured
source "$here/../lib/measure.sh"
command -v calendar >/dev/null || { echo "dayview: the calendar program is not installed"; exit 1; }
chronik=$build/apps/chronik/chronik
data=$work/dayview-$persons
if [ ! -f "$data/ready" ]; then
  rm -rf "$data"
  mkdir -p "$data"
  "$chronik" generate "$data/src" --persons "$persons" --events $((persons / 2)) --seed 7 >/dev/null
  "$chronik" build "$data/src" "$data/chronicle" >/dev/null
  # The births and deaths as a calendar file: "MM/DD<TAB>Name born, YYYY".
  # Plain bracket expressions: not every awk knows interval expressions.
  awk -F'\t' -v OFS='\t' '
    function entry(date, what) {
      if (date !~ /^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/) return
      split(date, d, "-")
      printf "%s/%s\t%s %s, %s\n", d[2], d[3], $1, what, d[1]
    }
    NR > 1 { entry($2, "born"); entry($4, "died") }' "$data"/src/persons*.tsv >"$data/persons.cal"
  touch "$data/ready"
fi
dd=${day%.*}; mm=${day#*.}
echo "day $day.2000 of $persons persons (best of $runs runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
measure "$work/ours.out" "$runs" "$build/apps/kalvora/kalvora" --print-day "$day.2000" --view all \
  --dir "$data/chronicle"
ours=$cpu_s
report "kalvora --print-day --view all"
measure "$work/calendar.out" "$runs" calendar -f "$data/persons.cal" -t "2000$mm$dd" -A 0 -B 0
report "calendar -t"
echo "  calendar lists $(wc -l <"$work/calendar.out") entries of $(wc -l <"$data/persons.cal")"
echo "  ratio kalvora / calendar: $(ratio "$ours" "$cpu_s") (aim below 1.00; ours at most 0.003 s)"
