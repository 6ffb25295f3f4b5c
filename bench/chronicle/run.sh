#!/usr/bin/env bash
# Chronicle build against sqlite3 on the same generated sources.
# Usage: bench/chronicle/run.sh CHRONIK WORK_DIR [PERSONS EVENTS]
# Prints both wall times, their ratio (ours / sqlite3; below 1.0 is the target)
# and the peak memory of each run.
set -euo pipefail
chronik=${1:?path of chronik}
work=${2:?work folder}
persons=${3:-200000}
events=${4:-100000}
command -v sqlite3 >/dev/null || { echo "bench: sqlite3 is missing (apt-get install sqlite3)"; exit 1; }
[ -x /usr/bin/time ] || { echo "bench: /usr/bin/time is missing (apt-get install time)"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
"$chronik" generate "$work/src" --persons "$persons" --events "$events" --seed 42

# Both runs get the sources with their header lines; sqlite3 creates the
# tables from them. Its indexes match the chronicle's: two date keys of the
# persons, the date of the events, the day of the name patrons.
cat >"$work/load.sql" <<SQL
.mode tabs
.import $work/src/occupations.tsv occupations
.import $work/src/persons.tsv persons
.import $work/src/events.tsv events
.import $work/src/patrons.tsv patrons
CREATE INDEX persons_born ON persons(substr(born, 6, 5), born DESC);
CREATE INDEX persons_died ON persons(substr(died, 6, 5), died DESC);
CREATE INDEX events_date ON events(substr(date, 6, 5), date DESC);
CREATE INDEX patrons_day ON patrons(day);
SQL

run() {  # label, then the command; prints "seconds peak_kb"
  local label=$1; shift
  /usr/bin/time -f "%e %M" -o "$work/$label.time" "$@" >/dev/null
  cat "$work/$label.time"
}
# Each side runs three times, taking turns, into fresh outputs; the fastest
# run of each counts, so a busy machine disturbs both alike.
best() {  # keeps the smaller time of "seconds kb" pairs in $1 and $2
  awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, " "); split(b, y, " ");
    if (a == "" || y[1] < x[1]) print b; else print a }'
}
ours="" peer=""
for round in 1 2 3; do
  rm -rf "$work/chronicle" "$work/peer.db"
  ours=$(best "$ours" "$(run chronik "$chronik" build "$work/src" "$work/chronicle")")
  peer=$(best "$peer" "$(run sqlite3 sqlite3 "$work/peer.db" ".read $work/load.sql")")
done
read -r ours_s ours_kb <<<"$ours"
read -r peer_s peer_kb <<<"$peer"
echo "chronicle build of $persons persons and $events events (best of 3 runs each)"
printf '  chronik build   %8.2f s   peak %7d KB\n' "$ours_s" "$ours_kb"
printf '  sqlite3 import  %8.2f s   peak %7d KB\n' "$peer_s" "$peer_kb"
awk -v a="$ours_s" -v b="$peer_s" 'BEGIN { printf "  ratio chronik / sqlite3 = %.2f (target below 1.00)\n", (b > 0 ? a / b : 0) }'
