#!/usr/bin/env bash
# The five searches of kalvora against grep -i over the chronicle dumped back
# to text, on a generated chronicle: whole processes, output into a file on
# both sides (grep stops at the first hit when it writes to /dev/null), CPU
# time (user + system) and peak memory, best of RUNS runs each. Prints each
# pair and the ratio ours / grep (the aim is 3.00 or below).
# Usage: bench/search/run.sh BUILD_DIR WORK_DIR [PERSONS] [RUNS]
#   PERSONS: 20000, 200000 or 2000000 (events: half as many); default 200000.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
mkdir -p "${2:?work folder}"
work=$(cd "$2" && pwd)
persons=${3:-200000}
runs=${4:-5}
here=$(cd "$(dirname "$0")" && pwd)
run_measured=$build/bench/lib/run_measured
source "$here/../lib/measure.sh"
chronik=$build/apps/chronik/chronik
kalvora=$build/apps/kalvora/kalvora
data=$work/search-$persons
if [ ! -f "$data/ready" ]; then
  rm -rf "$data"
  mkdir -p "$data"
  "$chronik" generate "$data/src" --persons "$persons" --events $((persons / 2)) --seed 1 >/dev/null
  "$chronik" build "$data/src" "$data/chronicle" >/dev/null
  # A few hundred personal events, so that search has something to read.
  for year in $(seq 1900 1999); do
    printf 'BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:%s0612\r\nSUMMARY:Karl und Anna %s\r\nEND:VEVENT\r\n' "$year" "$year"
  done | { printf 'BEGIN:VCALENDAR\r\n'; cat; printf 'END:VCALENDAR\r\n'; } >"$data/personal.ics"
  "$chronik" import-ics "$data/personal.ics" "$data/chronicle" >/dev/null 2>&1
  "$chronik" dump "$data/chronicle" "$data/dump" >/dev/null
  "$chronik" export-ics "$data/chronicle" "$data/dump/personal.ics" >/dev/null
  touch "$data/ready"
fi
dir=$data/chronicle
dump=$data/dump
echo "searches over $persons persons and $((persons / 2)) events (best of $runs runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
worst=0
pair() {  # LABEL TERM DUMPFILE KALVORA-ARGS...
  local label=$1 term=$2 file=$3; shift 3
  measure "$work/ours.out" "$runs" "$kalvora" --search "$@" --dir "$dir"
  local ours=$cpu_s
  report "kalvora --search $label"
  measure "$work/grep.out" "$runs" grep -i -- "$term" "$file"
  report "grep -i $term $(basename "$file")"
  local r
  r=$(ratio "$ours" "$cpu_s")
  echo "  ratio $label: $r"
  worst=$(awk -v a="$worst" -v b="$r" 'BEGIN { print (b > a) ? b : a }')
}
pair "persons --name karl" karl "$dump/persons.tsv" persons --name karl
pair "events --keyword brand" brand "$dump/events.tsv" events --keyword brand
pair "patrons --name anna" anna "$dump/patrons.tsv" patrons --name anna
pair "feasts --land tag" tag "$dump/feasts.tsv" feasts --land tag
pair "personal --name karl" karl "$dump/personal.ics" personal --name karl
# The same person scan with a criterion no person meets: the reading alone.
measure "$work/ours.out" "$runs" "$kalvora" --search persons --born-year 1 --dir "$dir"
report "records read only (--born-year 1)"
echo "  largest ratio: $worst (aim 3.00 or below)"
