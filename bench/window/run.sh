#!/usr/bin/env bash
# The browser window at rest: CPU time kalvora takes over SECONDS while its
# window is open on a virtual X display and nothing happens, with the mouse and
# with /m, against the sheet printer resting in a terminal (tmux) in the same
# run. The target is below 1 % of a core.
# Usage: bench/window/run.sh KALVORA PALVENDO CHRONIK FIXTURE_SOURCES WORK_DIR [SECONDS]
set -euo pipefail
kalvora=${1:?} palvendo=${2:?} chronik=${3:?} fixture=${4:?} work=${5:?} seconds=${6:-10}
for tool in Xvfb tmux; do command -v $tool >/dev/null || { echo "bench: $tool is missing"; exit 1; }; done
rm -rf "$work"; mkdir -p "$work"
"$chronik" build "$fixture" "$work/chronicle" >/dev/null
xvfb=""; socket="$work/tmux.sock"
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; tmux -S "$socket" kill-server 2>/dev/null || true; }
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -1 "$work/display") SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Prints "CPU% of a core" of process $1 over $seconds, after it has settled.
resting() {
  sleep 2
  local t0; t0=$(cpu_ticks "$1")
  sleep "$seconds"
  echo "scale=2; ($(cpu_ticks "$1") - $t0) * 100 / $ticks / $seconds" | bc
}

report() {  # NAME PID
  local pct; pct=$(resting "$2")
  local rss; rss=$(awk '/VmHWM/ { print $2 }' "/proc/$2/status")
  printf '%-28s %6s %% of a core over %s s, peak %s KB\n' "$1" "$pct" "$seconds" "$rss"
}

"$kalvora" --dir "$work/chronicle" /o >/dev/null 2>&1 & app=$!
report "kalvora window" "$app"; kill -TERM "$app"; wait "$app" || true
"$kalvora" --dir "$work/chronicle" /o /m >/dev/null 2>&1 & app=$!
report "kalvora window, /m" "$app"; kill -TERM "$app"; wait "$app" || true
tmux -S "$socket" new-session -d -x 80 -y 25 "TERM=xterm-256color $palvendo --dir $work/chronicle"
sleep 1
peer=$(tmux -S "$socket" list-panes -F '#{pane_pid}')
report "palvendo in tmux (peer)" "$peer"
echo "target: below 1 % of a core"
