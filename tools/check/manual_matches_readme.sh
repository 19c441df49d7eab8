#!/usr/bin/env bash
# The manual page names every input of the README's tables, every option of its command line, the
# level files and the data folder, so the two cannot drift apart. Usage: manual_matches_readme.sh [ROOT]
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
command -v groff >/dev/null || { echo "SKIP: groff is not installed"; exit 77; }

# The manual as one line of plain text: no line breaks or hyphenation to split a key's name.
manual=$(groff -man -Tascii -rLL=2000n -rHY=0 -P-cbou "$root/dist/vorbelline.6" 2>/dev/null | tr -s ' \n' '  ')

# The first column of the input tables, one name a line: "Space, Left Shift (held)" gives Space
# and Left Shift; "Left Alt + F4" is written Left Alt+F4.
inputs=$(awk '/^## (Playing|Making levels)/ { on = 1; next } /^## / { on = 0 }
              on && /^\| / && !/^\| Input/ { sub(/^\| /, ""); sub(/ \|.*/, ""); print }' "$root/README.md" |
    sed -E 's/ *\([^)]*\)//g; s/ \+ /+/g; s/; |, | or /\n/g')
options=$(grep -m1 -E '^ +vorbelline \[' "$root/README.md" | grep -oE -- '--[a-z-]+')
files=$( (awk '/^### Level files/ { on = 1; next } /^##/ { on = 0 } on' "$root/README.md" | grep -oE '`[a-z_0-9]+\.lvl`'
          grep -oE '`~/[^`]+`' "$root/README.md") | tr -d '`' | sort -u)

missing=0 count=0
while IFS= read -r name; do
    [[ -z $name ]] && continue
    count=$((count + 1))
    grep -qwF -- "$name" <<<"$manual" || { echo "the manual page does not name: $name"; missing=1; }
done <<<"$inputs"$'\n'"$options"$'\n'"$files"
[[ $missing -eq 0 ]] || exit 1
echo "ok: the manual page names all $count keys, options and files of the README"
