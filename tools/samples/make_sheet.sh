#!/bin/sh
# Draws docs/samples.png: a screenshot of every sample level by the replay tool, with its number
# and what it teaches (the first comment line of levels/src/level_NNN.level).
# usage: make_sheet.sh REPLAY_TOOL LEVELS_DIR OUT.png   (needs ImageMagick's convert and montage)
set -eu
tool=$1 levels=$2 out=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for src in "$levels"/src/level_*.level; do
    name=$(basename "$src" .level)
    number=${name#level_}
    cp "$levels/$name.lvl" "$work/"
    # The editor shows the level from the top-left corner; the cursor moved to the far corner
    # scrolls the view there, so two shots together show all 24 x 20 cells.
    cat > "$work/$name.replay" <<SCRIPT
level $name.lvl
frames 2
shot $name-a.png
move 2000 2000
frames 30
state $name.json
shot $name-b.png
SCRIPT
    (cd "$work" && "$tool" "$name.replay" > /dev/null)
    # The 632 x 480 view in the first shot starts at (0, 0); in the second at (viewX, viewY).
    vx=$(sed -n 's/^ *"viewX": *\([0-9-]*\).*/\1/p' "$work/$name.json")
    vy=$(sed -n 's/^ *"viewY": *\([0-9-]*\).*/\1/p' "$work/$name.json")
    if [ "$vx" = 160 ] && [ "$vy" = 120 ]; then
        convert -size 792x600 xc:black \
            \( "$work/$name-b.png" -crop 632x480+0+0 \) -geometry +160+120 -composite \
            \( "$work/$name-a.png" -crop 632x480+0+0 \) -geometry +0+0 -composite \
            "$work/$name.png"
    else
        convert "$work/$name-a.png" -crop 632x480+0+0 +repage "$work/$name.png"
    fi
    title=$(sed -n '1s/^# *//p' "$src")
    convert "$work/$name.png" -resize 50% "$work/$name-small.png"
    label=$(printf '%s\n' "$number: $title" | fold -s -w 44)
    montage -label "$label" "$work/$name-small.png" -font DejaVu-Sans -pointsize 12 -geometry +0+0 \
        -background '#202020' -fill '#f0f0f0' "$work/$name-tile.png"
done
montage "$work"/level_*-tile.png -tile 3x -geometry +8+8 -background '#202020' "$out"
echo "wrote $out"
