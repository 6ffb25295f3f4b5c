# Whole-process measurements for the benchmark scripts (sourced, not run).
# Needs $run_measured, the path of the run_measured program of the build.
#
# measure OUT RUNS COMMAND...: runs COMMAND RUNS times with its standard output
# in the file OUT and sets
#   cpu_s   the least CPU time (user + system) of the runs
#   wall_s  the least wall time
#   peak_kb the largest peak resident memory
#   status  the exit status of the last run
measure() {
  local out=$1 runs=$2; shift 2
  read -r cpu_s wall_s peak_kb status < <("$run_measured" "$runs" "$out" "$@")
}

# report LABEL: one line with the figures of the last measure.
report() {
  printf '  %-36s cpu %8.4f s   wall %8.4f s   peak %7.1f MB\n' "$1" "$cpu_s" "$wall_s" \
    "$(awk -v k="$peak_kb" 'BEGIN { print k / 1024 }')"
}

# ratio A B: A / B with two decimals (0 when B is 0).
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
