#!/usr/bin/env bash
# A system install used by a plain user: the programs lie in PREFIX/bin, the
# chronicle in PREFIX/share/kalvora (made as the package makes it: the install
# rules, then kalvora-prepare), which nobody may write. Every mode of the
# three programs must work from there, write only into the user's data folder
# (XDG_DATA_HOME/kalvora, else ~/.local/share/kalvora), take a parameter file
# of the chronicle folder as a new user's default, and leave the chronicle
# folder exactly as it was.
#   read_only_chronicle_test.sh BUILD_DIR
set -uo pipefail
build=${1:?build folder}
failures=0
fail() { echo "FEHLER: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
# The files the package ships, then what its postinst builds on the machine.
prefix=$work/prefix
share=$prefix/share/kalvora
cmake --install "$build" --prefix "$prefix" --component kalvora >/dev/null || fail "cmake --install"
"$prefix/lib/kalvora/kalvora-prepare" >/dev/null || fail "kalvora-prepare"
ls "$share"/Kalvora8.* >/dev/null 2>&1 && fail "the chronicle folder holds a personal set"
# The folder's default for new users: Germany as the country (byte 0).
cp -r "$share" "$work/seed"
"$build/apps/kalvora/kalvora" --headless --keys "Esc" /o --dir "$work/seed" >/dev/null 2>&1
[ -f "$work/seed/Kalvora.Par" ] || fail "the browser wrote no Kalvora.Par"
{ printf '\001'; tail -c +2 "$work/seed/Kalvora.Par"; } >"$share/Kalvora.Par"
chmod -R a-w "$prefix"
before=$(cd "$share" && find . -printf '%p %s %T@ %m\n' | sort)

# As root the file modes bind nobody: the programs then run as user nobody.
home=$work/home
mkdir -p "$home"
as_user=()
if [ "$(id -u)" = 0 ]; then
  if ! setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    echo "setpriv cannot change the user here; test skipped"
    exit 77
  fi
  chown 65534:65534 "$home"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
run() {  # NAME COMMAND...: runs as the user, output in $home/NAME.out and .err
  local name=$1; shift
  env -i PATH=/usr/bin:/bin HOME="$home" ${XDG_DATA_HOME:+XDG_DATA_HOME=$XDG_DATA_HOME} \
    "${as_user[@]}" "$@" >"$work/$name.out" 2>"$work/$name.err"
  local status=$?
  [ $status = 0 ] || fail "$name endet mit $status: $(head -c 300 "$work/$name.err")"
  return $status
}
bin=$prefix/bin
data=$home/.local/share/kalvora

run today "$bin/kalvora" --today
run print-day "$bin/kalvora" --print-day 24.12.1914 --view all
grep -q "Heiliger Abend" "$work/print-day.out" || fail "print-day shows no feast"
run almanac "$bin/kalvora" --almanac 2026-12-01 2026-12-31
run abroad "$bin/kalvora" --abroad 1992-04-16
run feast-default "$bin/kalvora" --print-day 1992-08-01 --view 5 --json
grep -q '"feast":""' "$work/feast-default.out" || fail "the chronicle folder's Kalvora.Par is not the new user's default"
cmp -s "$share/Kalvora.Par" "$data/Kalvora.Par" || fail "Kalvora.Par was not copied into the data folder"
run window "$bin/kalvora" --headless --keys "F5 Esc" /o --screenshot "$home/day.png"
[ -s "$home/day.png" ] || fail "the browser wrote no screenshot"
run sheet "$bin/palvendo" --print daily --day 24.12 --printer 8 --output "$home/sheet.ps"
head -c 2 "$home/sheet.ps" 2>/dev/null | grep -q '%!' || fail "palvendo --print wrote no PostScript"
run test-page "$bin/palvendo" --test-print --printer 8 --output "$home/test.ps"
run screen "$bin/palvendo" --headless --keys "d t Esc" --screen-dump "$home/screen.txt"
grep -q "Datendateien fehlen" "$home/screen.txt" && fail "palvendo finds no chronicle"
cat >"$home/family.ics" <<'ICS'
BEGIN:VCALENDAR
VERSION:2.0
BEGIN:VEVENT
DTSTART;VALUE=DATE:19380214
RRULE:FREQ=YEARLY
SUMMARY:Geburtstag Oma
END:VEVENT
END:VCALENDAR
ICS
chmod 644 "$home/family.ics"
run import-ics "$bin/chronik" import-ics "$home/family.ics"
run personal "$bin/kalvora" --print-day 14.02.2027 --view 6
grep -q "Geburtstag Oma" "$work/personal.out" || fail "the imported event does not show: $(cat "$work/personal.out")"
run search "$bin/kalvora" --search personal --name Oma
grep -q "Oma" "$work/search.out" || fail "the search does not find the imported event"
run export-ics "$bin/chronik" export-ics "$home/back.ics"
grep -q "Geburtstag Oma" "$home/back.ics" 2>/dev/null || fail "export-ics lost the event"
run check "$bin/chronik" check "$share"
ls "$data"/Kalvora8.* >/dev/null 2>&1 || fail "no personal set in $data"

# A user of XDG_DATA_HOME with a parameter file of their own keeps it.
xdg=$home/xdg
mkdir -p "$xdg/kalvora"
cp "$work/seed/Kalvora.Par" "$xdg/kalvora/"
[ "$(id -u)" = 0 ] && chown -R 65534:65534 "$xdg"
XDG_DATA_HOME=$xdg run own-settings "$bin/kalvora" --print-day 1992-08-01 --view 5 --json
grep -q '"feast":"Bundesfeier"' "$work/own-settings.out" || fail "the user's own Kalvora.Par was not used"
cmp -s "$work/seed/Kalvora.Par" "$xdg/kalvora/Kalvora.Par" || fail "the user's own Kalvora.Par was replaced"
ls "$xdg"/kalvora/Kalvora8.* >/dev/null 2>&1 || fail "no personal set in XDG_DATA_HOME/kalvora"

after=$(cd "$share" && find . -printf '%p %s %T@ %m\n' | sort)
[ "$before" = "$after" ] || fail "the chronicle folder changed: $(diff <(echo "$before") <(echo "$after") | head -5)"

if [ $failures -gt 0 ]; then
  echo "$failures Fehler" >&2
  exit 1
fi
echo "Alle Modi laufen aus einem schreibgeschützten Chronikordner."
