#!/usr/bin/env bash
# The manual pages in docs/man: each renders without a warning, has the usual
# sections, and names exactly the options (and, for chronik, the commands) that
# the program's --help names, so that the two cannot drift apart.
#   man_pages_test.sh SOURCE_DIR PROGRAM...
set -uo pipefail
src=${1:?source folder}
shift
failures=0
fail() { echo "FEHLER: $*" >&2; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Long options and DOS switches (/o, /NC) in a text, one a line, sorted.
options_of() {
  grep -oE -- '(^|[^A-Za-z0-9-])--[a-z][a-z0-9-]*' "$1" | sed -E 's/^[^-]*//'
  grep -oE -- '(^|[][ (|])/[A-Za-z]{1,2}([] )|,;:.]|$)' "$1" | grep -oE '/[A-Za-z]+'
}

# The page as plain words: font changes dropped, escaped hyphens made plain.
plain_page() {
  grep -vE "^(\.\\\\\"|'\\\\\")" "$1" |
    sed -E 's/\\f[BIRP]//g; s/\\-/-/g; s/\\e/\\/g; s/\\\(..//g; s/\\\[[^]]*\]//g'
}

# chronik's commands: in --help the synopsis lines under "Befehle:", in the
# page the tags of the section BEFEHLE.
help_commands() {
  awk '/^Befehle:/ { on = 1; next } /^[^ ]/ { on = 0 } on && /^  [a-z]/ { print $1 }' "$1"
}
page_commands() {
  awk '/^\.SH/ { on = ($2 == "BEFEHLE"); next }
       on && tag { gsub(/"/, ""); print $2; tag = 0; next }
       on && /^\.TP/ { tag = 1 }' "$1"
}

for program in "$@"; do
  name=$(basename "$program")
  page=$src/docs/man/$name.1
  [ -f "$page" ] || { fail "$page fehlt"; continue; }

  groff -k -man -Tutf8 -ww -z "$page" 2>"$work/groff.err"
  [ -s "$work/groff.err" ] && fail "$name.1: groff warnt: $(cat "$work/groff.err")"
  if command -v man >/dev/null; then
    MANWIDTH=80 man --warnings -l "$page" >/dev/null 2>"$work/man.err"
    [ -s "$work/man.err" ] && fail "$name.1: man warnt: $(cat "$work/man.err")"
  fi
  for section in NAME ÜBERSICHT BESCHREIBUNG OPTIONEN DATEIEN UMGEBUNG EXIT-STATUS BEISPIELE \
                 "SIEHE AUCH"; do
    grep -qE "^\.SH \"?$section\"?\$" "$page" || fail "$name.1: Abschnitt $section fehlt"
  done
  grep -qE "^$name \\\\- " "$page" || fail "$name.1: NAME nicht in der Form \"$name \\- ...\""

  "$program" --help >"$work/help.txt" || fail "$name --help endet mit $?"
  plain_page "$page" >"$work/page.txt"
  options_of "$work/help.txt" | sort -u >"$work/help.opts"
  options_of "$work/page.txt" | sort -u >"$work/page.opts"
  for missing in $(comm -23 "$work/help.opts" "$work/page.opts"); do
    fail "$name.1 nennt $missing nicht, $name --help schon"
  done
  for extra in $(comm -13 "$work/help.opts" "$work/page.opts"); do
    fail "$name.1 nennt $extra, $name --help nicht"
  done
  help_commands "$work/help.txt" | sort -u >"$work/help.cmds"
  page_commands "$work/page.txt" | sort -u >"$work/page.cmds"
  for missing in $(comm -23 "$work/help.cmds" "$work/page.cmds"); do
    fail "$name.1 beschreibt den Befehl $missing nicht, $name --help schon"
  done
  for extra in $(comm -13 "$work/help.cmds" "$work/page.cmds"); do
    fail "$name.1 beschreibt den Befehl $extra, $name --help nicht"
  done
  [ -s "$work/help.opts" ] || fail "$name --help nennt keine Option"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures Abweichung(en) zwischen den Handbuchseiten und --help" >&2
  exit 1
fi
echo "Handbuchseiten und --help stimmen überein."
