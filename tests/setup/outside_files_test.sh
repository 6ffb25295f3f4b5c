#!/usr/bin/env bash
# A fresh machine gets only what scripts/packages.d lists (with what those
# packages depend on) and Debian's required base. This test fails when the build,
# the programs or the tests read a file outside the repository that none of these
# packages provides, and when the sources name an outside path that
# scripts/outside-files.txt does not list, so that a new one cannot slip past.
#   outside_files_test.sh SOURCE_DIR
set -uo pipefail
src=${1:?usage: outside_files_test.sh SOURCE_DIR}
manifest=$src/scripts/outside-files.txt
failures=0
fail() { echo "FEHLER: $*" >&2; failures=$((failures + 1)); }

listed=$(cat "$src"/scripts/packages.d/*.txt | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
# What apt-get install --no-install-recommends brings with the listed packages.
brought=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
            --no-replaces --no-enhances $listed 2>/dev/null | grep -v '^ ' | grep -v '^<' | sed 's/:.*//')
base=$(dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' | awk '$2 == "yes" || $3 == "required" { print $1 }')
allowed=$(printf '%s\n' $listed $brought $base | sort -u)

# Prints "FILE<TAB>PACKAGES" for each file dpkg knows; usr-merged paths are
# looked up under both names.
owners_of() {
  local f alt
  local -a names=()
  for f in "$@"; do
    names+=("$f")
    alt=$(sed -E 's#^/usr/(lib|bin|sbin)/#/\1/#' <<<"$f"); [ "$alt" != "$f" ] && names+=("$alt")
  done
  dpkg -S "${names[@]}" 2>/dev/null | grep -v '^diversion' |
    sed -E 's#^(.*): (/.*)$#\2\t\1#' | sed -E 's#^/(lib|bin|sbin)/#/usr/\1/#'
}

check_files() {  # WHAT FILE...
  local what=$1; shift
  local -A owner=()
  local file pkgs pkg ok
  while IFS=$'\t' read -r file pkgs; do owner[$file]+="$pkgs, "; done < <(owners_of "$@")
  for file in "$@"; do
    local key; key=$(sed -E 's#^/(lib|bin|sbin)/#/usr/\1/#' <<<"$file")
    pkgs=${owner[$key]:-}
    ok=""
    for pkg in $(tr ',' '\n' <<<"$pkgs" | sed 's/^ *//; s/:.*//'); do
      grep -qxF "$pkg" <<<"$allowed" && { ok=$pkg; break; }
    done
    pkgs=$(sed 's/, $//' <<<"$pkgs")
    [ -n "$ok" ] || fail "$what: $file kommt aus ${pkgs:-keinem Paket}, das scripts/packages.d nicht nennt"
  done
}

terminfo_file() {
  local name=$1 dir
  for dir in /etc/terminfo /lib/terminfo /usr/share/terminfo; do
    [ -e "$dir/${name:0:1}/$name" ] && { echo "$dir/${name:0:1}/$name"; return; }
  done
}

entries=()
while IFS= read -r line; do
  line=${line%%#*}; line=$(xargs <<<"$line")
  [ -z "$line" ] && continue
  entries+=("$line")
  case $line in
    command\ *)
      name=${line#command }
      path=$(command -v "$name") || { fail "Programm $name fehlt"; continue; }
      check_files "Programm $name" "$path" ;;
    terminfo\ *)
      name=${line#terminfo }
      path=$(terminfo_file "$name")
      [ -n "$path" ] || { fail "Terminalbeschreibung $name fehlt"; continue; }
      check_files "Terminalbeschreibung $name" "$path" ;;
    /*)
      [ -e "$line" ] || { fail "$line fehlt"; continue; }
      mapfile -t files < <(find "$line" -type f | sort)
      check_files "$line" "${files[@]}" ;;
    *) fail "unverständliche Zeile in outside-files.txt: $line" ;;
  esac
done < "$manifest"

# Every outside path named in the sources must be covered by a manifest line.
covered() {
  local p=$1 e
  for e in "${entries[@]}"; do
    case $e in /*) [[ $p == "$e" || $p == "$e"/* || $e == "$p"/* ]] && return 0 ;; esac
  done
  return 1
}
while IFS= read -r hit; do
  file=${hit%%:*}; path=${hit#*:}
  path=/${path#/}
  covered "$path" || fail "$file nennt $path, das scripts/outside-files.txt nicht aufführt"
done < <(cd "$src" && grep -rhoE --include='*.cpp' --include='*.h' --include='*.sh' --include='CMakeLists.txt' \
           --include='*.cmake' -H '"/?(usr|etc|opt)/[A-Za-z0-9_.+/-]*' \
           core store holidays help render browser sheets tools apps platform tests bench scripts cmake CMakeLists.txt 2>/dev/null |
         sed 's/"//' | grep -vE ':/?usr/local|:/usr/bin/(env|time)$' | sort -u)

if [ $failures -gt 0 ]; then
  echo "$failures Mal fehlt ein Paket in scripts/packages.d" >&2
  exit 1
fi
echo "Jede Fremddatei kommt aus einem gelisteten Paket."
