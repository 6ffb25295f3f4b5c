#!/usr/bin/env bash
# The browser in a window on a virtual display: SIGINT and SIGTERM end it as
# Esc does (exit status 0, Kalvora.Par written), also while a dialog is open.
# Usage: window_stop_check.sh KALVORA CHRONIK FIXTURE_SOURCES
# Exit 77 (skipped) when the virtual display cannot be had.
set -uo pipefail
kalvora=${1:?} chronik=${2:?} fixture=${3:?}
command -v Xvfb >/dev/null || { echo "no Xvfb"; exit 77; }
work=$(mktemp -d)
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
# Xvfb picks a free display itself and names it on the descriptor.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 77; }
export DISPLAY=:$(head -1 "$work/display")
export SDL_AUDIODRIVER=dummy
"$chronik" build "$fixture" "$work/chronicle" >/dev/null || exit 1
failed=0
for case in "INT" "TERM" "TERM F2"; do
  set -- $case
  signal=$1 keys=${2:-}
  rm -f "$work/chronicle/Kalvora.Par"
  "$kalvora" --dir "$work/chronicle" /o >"$work/log" 2>&1 &
  app=$!
  sleep 1.5  # the window is up and idle
  if [ -n "$keys" ] && command -v xdotool >/dev/null; then
    xdotool search --sync --name '^Kalvora$' windowfocus --sync key "$keys" 2>/dev/null
    sleep 0.3
  fi
  kill -"$signal" "$app"
  ended=""
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || { ended=1; break; }; sleep 0.1; done
  if [ -z "$ended" ]; then
    echo "SIG$signal $keys: still running after 5 s"; kill -KILL "$app"; failed=1; continue
  fi
  wait "$app"; status=$?
  if [ "$status" != 0 ] || [ ! -s "$work/chronicle/Kalvora.Par" ]; then
    echo "SIG$signal $keys: status $status, Kalvora.Par $(ls "$work/chronicle/Kalvora.Par" 2>&1)"
    cat "$work/log"; failed=1
  else
    echo "SIG$signal $keys: ended with 0, settings written"
  fi
done
exit $failed
