#!/usr/bin/env bash
# Dependencies run one way: a folder of the program includes only its own files and the folders
# below it. SDL stays inside the SDL host. Prints every include that breaks this; exit 1 if any.
cd "$(dirname "$0")/../.."

# Rank of each folder, bottom first; a folder may include only folders of a lower rank.
declare -A rank=([platform]=0 [core]=1 [level]=2 [graphics]=3 [sound]=3 [game]=4 [editor]=5 [ui]=5 [app]=6 [solver]=7 [main]=8)
status=0
for folder in "${!rank[@]}"; do
    while IFS=: read -r file line include; do
        target=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"([a-z_]+)\/.*/\1/' <<<"$include")
        [ "$target" = "$folder" ] && continue
        [ -z "${rank[$target]+set}" ] && continue
        if [ "${rank[$target]}" -ge "${rank[$folder]}" ]; then
            echo "$file:$line: $folder/ may not include $target/ (dependencies run downward)" >&2
            status=1
        fi
    done < <(grep -rnE '#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$folder" --include='*.h' --include='*.cpp' 2>/dev/null)

done
if grep -rnE '#[[:space:]]*include[[:space:]]*[<"]SDL' --include='*.h' --include='*.cpp' \
        app core platform graphics level game sound editor ui solver main | grep -v '^platform/sdl/'; then
    echo "SDL may only be included by the SDL host (platform/sdl/)" >&2
    status=1
fi
exit $status
