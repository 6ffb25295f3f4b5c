#!/usr/bin/env bash
# The chronicle build against sqlite3 importing the same generated sources and
# building the same indexes: whole processes, CPU time (user + system), wall
# time and peak memory, best of RUNS runs each, taking turns, each into a
# fresh output. Prints both, the ratio ours / sqlite3 in CPU time (the aim is
# 1.00 or below) and our peak memory per record (the aim is 300 bytes or less).
# Usage: bench/chronicle/run.sh BUILD_DIR WORK_DIR [PERSONS] [RUNS]
#   PERSONS: 20000, 200000 or 2000000 (events: half as many); default 200000.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
mkdir -p "${2:?work folder}"
work=$(cd "$2" && pwd)
persons=${3:-200000}
runs=${4:-3}
events=$((persons / 2))
here=$(cd "$(dirname "$0")" && pwd)
run_measured=$build/bench/lib/run_measured
source "$here/../lib/measure.sh"
chronik=$build/apps/chronik/chronik
command -v sqlite3 >/dev/null || { echo "bench: sqlite3 is missing (apt-get install sqlite3)"; exit 1; }
data=$work/chronicle-$persons
rm -rf "$data"
mkdir -p "$data"
"$chronik" generate "$data/src" --persons "$persons" --events "$events" --seed 42 >/dev/null

# sqlite3 creates the tables from the header lines. Its indexes match the
# chronicle's: two date keys of the persons, the date of the events, the day
# of the name patrons.
cat >"$data/load.sql" <<SQL
.mode tabs
.import $data/src/occupations.tsv occupations
.import $data/src/persons.tsv persons
.import $data/src/events.tsv events
.import $data/src/patrons.tsv patrons
CREATE INDEX persons_born ON persons(substr(born, 6, 5), born DESC);
CREATE INDEX persons_died ON persons(substr(died, 6, 5), died DESC);
CREATE INDEX events_date ON events(substr(date, 6, 5), date DESC);
CREATE INDEX patrons_day ON patrons(day);
SQL

smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
larger() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b > a) ? b : a }'; }
ours_cpu="" ours_wall="" ours_kb="" peer_cpu="" peer_wall="" peer_kb=""
for ((round = 0; round < runs; round++)); do
  rm -rf "$data/chronicle" "$data/peer.db"
  measure "$data/out" 1 "$chronik" build "$data/src" "$data/chronicle"
  ours_cpu=$(smaller "$ours_cpu" "$cpu_s") ours_wall=$(smaller "$ours_wall" "$wall_s")
  ours_kb=$(larger "$ours_kb" "$peak_kb")
  measure "$data/out" 1 sqlite3 "$data/peer.db" ".read $data/load.sql"
  peer_cpu=$(smaller "$peer_cpu" "$cpu_s") peer_wall=$(smaller "$peer_wall" "$wall_s")
  peer_kb=$(larger "$peer_kb" "$peak_kb")
done
echo "chronicle build of $persons persons and $events events (best of $runs runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
cpu_s=$ours_cpu wall_s=$ours_wall peak_kb=$ours_kb
report "chronik build"
cpu_s=$peer_cpu wall_s=$peer_wall peak_kb=$peer_kb
report "sqlite3 import + indexes"
echo "  ratio chronik / sqlite3 (CPU): $(ratio "$ours_cpu" "$peer_cpu") (aim 1.00 or below)"
awk -v k="$ours_kb" -v n=$((persons + events)) \
  'BEGIN { printf "  chronik peak memory per record: %.0f bytes (aim 300 or less)\n", k * 1024 / n }'
