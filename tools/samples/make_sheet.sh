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
    # The editor's view follows the cursor's quadrant: a shot with the cursor in each quadrant
    # shows one corner of the level, and the four together show all 24 x 20 cells. Each cursor
    # stands where a later shot covers it, the last one where the first shot does.
    cat > "$work/$name.replay" <<SCRIPT
level $name.lvl
frames 2
move -2000 -2000
frames 2
move 300 200
frames 30
state $name-a.json
shot $name-a.png
move 150 0
frames 30
state $name-b.json
shot $name-b.png
move -150 150
frames 30
state $name-c.json
shot $name-c.png
move 150 0
frames 30
state $name-d.json
shot $name-d.png
SCRIPT
    (cd "$work" && "$tool" "$name.replay" > /dev/null)
    # The views must be the four corners (x 0 or 160, y 0 or 120), in the order a b c d.
    views=""
    for shot in a b c d; do
        vx=$(sed -n 's/^ *"viewX": *\([0-9-]*\).*/\1/p' "$work/$name-$shot.json")
        vy=$(sed -n 's/^ *"viewY": *\([0-9-]*\).*/\1/p' "$work/$name-$shot.json")
        views="$views $vx,$vy"
    done
    if [ "$views" != " 0,0 160,0 0,120 160,120" ]; then
        echo "$name: the views were$views, not the four corners" >&2
        exit 1
    fi
    convert -size 792x600 xc:black \
        \( "$work/$name-a.png" -crop 632x480+0+0 +repage \) -geometry +0+0 -composite \
        \( "$work/$name-b.png" -crop 632x480+0+0 +repage \) -geometry +160+0 -composite \
        \( "$work/$name-c.png" -crop 632x480+0+0 +repage \) -geometry +0+120 -composite \
        \( "$work/$name-d.png" -crop 632x480+0+0 +repage \) -geometry +160+120 -composite \
        \( "$work/$name-a.png" -crop 80x70+430+330 +repage \) -geometry +430+330 -composite \
        "$work/$name.png"
    title=$(sed -n '1s/^# *//p' "$src")
    convert "$work/$name.png" -resize 50% "$work/$name-small.png"
    label=$(printf '%s\n' "$number: $title" | fold -s -w 44)
    montage -label "$label" "$work/$name-small.png" -font DejaVu-Sans -pointsize 12 -geometry +0+0 \
        -background '#202020' -fill '#f0f0f0' "$work/$name-tile.png"
done
montage "$work"/level_*-tile.png -tile 3x -geometry +8+8 -background '#202020' "$out"
echo "wrote $out"
