#!/usr/bin/env bash
# End-to-end test of the real executable under Xvfb, as a new user meets it: started as the
# desktop entry starts it (--user-levels) with an empty data folder, it copies the twelve sample
# levels there; loading sample 001 through the menu (Esc, "load level", 0 0 1, Return) shows its
# tiles where the empty level showed none.
# Usage: samples_window.sh VORBELLINE_EXE LEVELS_DIR
set -euo pipefail

usage="usage: samples_window.sh VORBELLINE_EXE LEVELS_DIR"
exe=$(realpath "${1:?$usage}")
levels=$(realpath "${2:?$usage}")

work_name=samples
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool xdpyinfo
need_tools FAIL import convert compare cmp

start_xvfb

# An empty data folder, and a current folder elsewhere: the levels must land in the data folder.
mkdir -p "$work/data" "$work/elsewhere"
data="$work/data/vorbelline"
(cd "$work/elsewhere" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" \
    "$exe" --user-levels >"$work/program.out" 2>"$work/program.err") &
prog_pid=$!
wait_window

for i in $(seq -f %03g 1 12); do
    [[ -f $data/level_$i.lvl ]] || fail "no level_$i.lvl in the data folder $data"
    cmp -s "$data/level_$i.lvl" "$levels/level_$i.lvl" || fail "level_$i.lvl in the data folder differs from the sample"
done
[[ -z $(ls -A "$work/elsewhere") ]] || fail "files were written into the current folder: $(ls -A "$work/elsewhere")"
echo "ok: the twelve samples are in the empty data folder, as shipped"

# The picture is scaled by 2 to 1280 x 960, 32 rows of black above and below; the view shows the
# level's top-left 632 x 480 while the cursor is in the top-left quadrant.
picture() {
    import -window root "$work/screen.png" 2>/dev/null || return 1
    convert "$work/screen.png" -crop 1280x960+0+32 +repage -sample 640x480! "$work/$1.png"
}
cell() {  # cell PICTURE COLUMN ROW OUT: the 33 x 30 cell of the level
    convert "$work/$1.png" -crop "33x30+$(($2 * 33))+$(($3 * 30))" +repage "$work/$4.png"
}
differing() {  # the number of pixels two cell pictures differ in
    compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}
key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.2; }

xdotool mousemove 0 0; sleep 0.5
picture empty || fail "cannot take a screenshot"

key Escape                      # the menu, on "back"
key Down                        # "load level"
key Return                      # the load dialog, on the number row
key 0; key 0; key 1
key Return                      # loads level_001.lvl and returns to the editor

# Cells of level 001 that hold tiles (ground, fruit, plant, wall), away from the cursor at (0, 0),
# and two ground cells alike; the reason it does not show (yet) in $why.
why="no screenshot"
shows_level_001() {
    picture loaded || return 1
    local c n
    for c in "5 6" "16 6" "14 13" "6 5" "11 5" "14 7" "9 10" "10 12" "12 12"; do
        set -- $c
        cell empty "$1" "$2" before
        cell loaded "$1" "$2" after
        n=$(differing before after)
        [[ $n =~ ^[0-9]+$ ]] || fail "compare: $n"
        ((n > 100)) || { why="cell ($1, $2) of level 001 looks as in the empty level ($n pixels differ)"; return 1; }
    done
    cell loaded 5 6 ground_a
    cell loaded 16 6 ground_b
    n=$(differing ground_a ground_b)
    [[ $n == 0 ]] || { why="two ground cells of level 001 differ in $n pixels"; return 1; }
}
wait_for 20 shows_level_001 || fail "sample 001 does not show after loading it through the menu: $why"
echo "ok: sample 001 loaded through the menu shows its tiles"

key F12
expect_f12_ending
failed=0
