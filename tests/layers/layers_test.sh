#!/usr/bin/env bash
# Fails when a subsystem folder includes a header of, or links a library from, a
# folder that comes after it in the layer order (the root CMakeLists.txt), or
# includes from a folder its README.md does not name under "May include:".
#   layers_test.sh SOURCE_DIR LINKS_FILE FOLDER...   (lowest layer first)
# LINKS_FILE has one line per link: FOLDER TARGET LINKED_FOLDER LINKED_TARGET.
set -uo pipefail
src=${1:?usage: layers_test.sh SOURCE_DIR LINKS_FILE FOLDER...}
links=${2:?usage: layers_test.sh SOURCE_DIR LINKS_FILE FOLDER...}
shift 2
layers=("$@")
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
failures=0
fail() { echo "FEHLER: $*" >&2; failures=$((failures + 1)); }

# The folders a folder's README names after "May include:" (up to a "never"),
# or "*" when it may include any library folder.
readme_allows() {
  local readme=$1/README.md
  [ -f "$readme" ] || return 0
  local said
  said=$(sed -n '/^May include:/,/^$/p' "$readme" | tr '\n' ' ' | sed 's/never.*//')
  case $said in
    *"any library folder"*) echo '*' ;;
    *) grep -oE '`[a-z_]+/`' <<<"$said" | tr -d '`/' ;;
  esac
}

for folder in "${layers[@]}"; do
  [ -d "$src/$folder" ] || continue
  [ -f "$src/$folder/README.md" ] || fail "$folder/ hat keine README.md"
  allowed=" $(readme_allows "$src/$folder" | tr '\n' ' ') "
  [ "$allowed" != "  " ] || fail "$folder/README.md sagt nicht, was der Ordner einbinden darf (May include:)"
  while IFS=: read -r file line included; do
    target=${included%%/*}
    [ -n "${rank[$target]+set}" ] || continue
    if [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
      fail "${file#"$src"/}:$line: $folder/ bindet $included ein, das eine höhere Schicht ist"
    elif [ "$target" != "$folder" ] && [[ $allowed != *" * "* ]] && [[ $allowed != *" $target "* ]]; then
      fail "${file#"$src"/}:$line: $folder/ bindet $included ein, das $folder/README.md nicht nennt"
    fi
  done < <(grep -rnoE --include='*.cpp' --include='*.h' '^#include "[^"]+"' "$src/$folder" |
             sed -E 's/#include "([^"]+)"/\1/')
done

while read -r folder target linked_folder linked; do
  top=${folder%%/*}
  linked_top=${linked_folder%%/*}
  [ -n "${rank[$top]+set}" ] && [ -n "${rank[$linked_top]+set}" ] || continue
  if [ "${rank[$linked_top]}" -gt "${rank[$top]}" ]; then
    fail "$target ($folder/) linkt $linked ($linked_folder/), das eine höhere Schicht ist"
  fi
done < "$links"

[ "$(wc -l < "$links")" -gt 0 ] || fail "$links nennt keine Verknüpfung"
if [ "$failures" -gt 0 ]; then
  echo "$failures Verstöße gegen die Schichtenfolge ${layers[*]}" >&2
  exit 1
fi
echo "Schichten in Ordnung: ${layers[*]}"
