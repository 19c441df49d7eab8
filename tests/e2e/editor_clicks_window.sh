#!/usr/bin/env bash
# End-to-end test of the editor's own view under Xvfb at 1920 x 1080 (the picture 2.25 times,
# 240 pixels of bar each side): 200 clicks at random points, the pointer moving from one to the
# next at a person's pace (pauses of 50 to 300 ms), on four views set by dragging with the middle
# button, each paint exactly the cell under the pointer on the screen as drawn, and nothing else;
# strokes at 20,000 screen pixels a second paint every cell of their path, and one whose pointer
# moves on at once from the press begins where the button went down. The level is read from
# the recovery file that F12 leaves. G shows the grid.
# Usage: editor_clicks_window.sh VORBELLINE_EXE [SEED]
set -euo pipefail

exe=$(realpath "${1:?usage: editor_clicks_window.sh VORBELLINE_EXE [SEED]}")
seed=${2:-$((RANDOM * 32768 + RANDOM))}

work_name=editor_clicks
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool xdpyinfo
need_tools FAIL import convert compare od

start_xvfb 1920x1080
mkdir "$work/run"
(cd "$work/run" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" >"$work/program.out" 2>"$work/program.err") &
prog_pid=$!
wait_window
echo "seed $seed (editor_clicks_window.sh EXE $seed repeats this run)"
RANDOM=$seed

alive() { kill -0 "$prog_pid" 2>/dev/null || fail "the program ended during: $*"; }
key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.15; }
# The screen point inside picture pixel (x, y): its columns start at 240 + 2.25 x; one pixel in,
# so the point lies within the picture pixel whichever way the scaling rounds.
sx() { echo $((240 + $1 * 9 / 4 + 1)); }
sy() { echo $(($1 * 9 / 4 + 1)); }
clamp() { local v=$1; ((v < $2)) && v=$2; ((v > $3)) && v=$3; echo "$v"; }

view_x=0 view_y=0
# drag X0 Y0 X1 Y1: the middle button from picture point (X0, Y0) to (X1, Y1): the level follows,
# so the view moves by the opposite, within 0 .. 160 and 0 .. 120.
drag() {
    xdotool mousemove "$(sx "$1")" "$(sy "$2")" sleep 0.1 mousedown 2 sleep 0.1
    xdotool mousemove "$(sx $((($1 + $3) / 2)))" "$(sy $((($2 + $4) / 2)))" sleep 0.05 \
        mousemove "$(sx "$3")" "$(sy "$4")" sleep 0.15 mouseup 2 sleep 0.1
    view_x=$(clamp $((view_x - ($3 - $1))) 0 160)
    view_y=$(clamp $((view_y - ($4 - $2))) 0 120)
}

declare -A expected=()  # "column row" of every cell that must hold the tile
xdotool mousemove "$(sx 320)" "$(sy 240)"; sleep 0.2
xdotool click 5; sleep 0.3  # the wheel: tile 33 (and the start card goes)
drag 300 200 620 460        # wherever the view starts, now (0, 0)
((view_x == 0 && view_y == 0)) || fail "the first drag should have put the view at (0, 0)"

# 1. The clicks: the pointer goes to a random point away from the screen's edges (where a resting
# pointer would scroll) in two moves, rests 50 to 300 ms (more often short), and clicks; one click
# in five is a tap shorter than a frame.
clicks=0
for drag_to in "400 300 300 240" "100 100 20 20" "300 300 400 263" ""; do
    for ((i = 0; i < 50; i++)); do
        x=$((10 + RANDOM % 611)) y=$((10 + RANDOM % 459))
        r=$((RANDOM % 1000))
        pause=$((50 + 250 * r * r / 1000000))
        # One click in five is a quick tap: down and up at once, between two frames.
        click=(mousedown 1 sleep 0.04 mouseup 1)
        ((i % 5 == 4)) && click=(click 1)
        xdotool mousemove "$(sx $(((x + ${last_x:-320}) / 2)))" "$(sy $(((y + ${last_y:-240}) / 2)))" sleep 0.01 \
            mousemove "$(sx "$x")" "$(sy "$y")" sleep "0.$(printf %03d "$pause")" "${click[@]}"
        last_x=$x last_y=$y
        expected["$(((x + view_x) / 33)) $(((y + view_y) / 30))"]=1
        clicks=$((clicks + 1))
    done
    alive "the clicks at view ($view_x, $view_y)"
    echo "ok: 50 clicks at view ($view_x, $view_y)"
    # shellcheck disable=SC2086
    [[ -n $drag_to ]] && drag $drag_to
done

# 2. Strokes at 20,000 screen pixels a second: 200 pixels every 10 ms, along a row and down a
# column, about four cells between two frames. Every cell between the ends is painted.
# stroke X0 Y0 X1 Y1 (picture points on one row or one column)
stroke() {
    local steps=$(((($3 - $1) + ($4 - $2)) * 9 / 4 / 200 + 1)) i
    local cmd=(mousemove "$(sx "$1")" "$(sy "$2")" sleep 0.15 mousedown 1)
    for ((i = 1; i <= steps; i++)); do
        cmd+=(sleep 0.01 mousemove "$(sx $(($1 + ($3 - $1) * i / steps)))" "$(sy $(($2 + ($4 - $2) * i / steps)))")
    done
    xdotool "${cmd[@]}" sleep 0.1 mouseup 1 sleep 0.1
    local c r
    for ((c = ($1 + view_x) / 33; c <= ($3 + view_x) / 33; c++)); do
        for ((r = ($2 + view_y) / 30; r <= ($4 + view_y) / 30; r++)); do expected["$c $r"]=1; done
    done
}
drag 300 300 600 460  # the view to (0, 0)
stroke 12 85 620 85
stroke 580 12 580 468
alive "the strokes"
echo "ok: strokes along row $(((85 + view_y) / 30)) and down column $(((580 + view_x) / 33)) at 20,000 pixels a second"
# A press with the pointer moving on at once (both in one batch of events): the stroke begins in
# the cell where the button went down, not where the pointer was when the frame looked.
xdotool mousemove "$(sx 30)" "$(sy 400)" sleep 0.15 mousedown 1 mousemove "$(sx 500)" "$(sy 400)" sleep 0.1 mouseup 1 sleep 0.1
for ((c = 30 / 33; c <= 500 / 33; c++)); do expected["$c $((400 / 30))"]=1; done

# 3. G: the grid over the level, and the cell's name at the notice line's right end.
xdotool mousemove "$(sx 300)" "$(sy 200)"; sleep 0.3
shot no_grid
key g
grid_shown() { (($(differ no_grid grid 1400x900+260+20) > 20000)); }
expect_shot 20 grid "G showed no grid" grid_shown
# A quick tap, down and up between two frames, is a press too: G hides the grid again.
xdotool key g
grid_hidden() { (($(differ no_grid grid_off 1400x900+260+20) < 2000)); }
expect_shot 20 grid_off "a quick tap of G did not hide the grid" grid_hidden

# 4. F12: the recovery file holds the level: the tile in every expected cell, nothing elsewhere.
key F12
expect_f12_ending
file="$work/run/unsaved_level.lvl"
[[ -s $file ]] || fail "no recovery file after F12"
bytes=($(od -An -v -tu1 "$file"))
((${#bytes[@]} == 481)) || fail "the recovery file has ${#bytes[@]} bytes, not 481"
wrong=()
for ((c = 0; c < 24; c++)); do
    for ((r = 0; r < 20; r++)); do
        got=${bytes[$((24 * r + c))]}
        want=34
        [[ -n ${expected["$c $r"]:-} ]] && want=33
        [[ $got == "$want" ]] || wrong+=("column $((c + 1)), row $((r + 1)) holds $got, not $want")
    done
done
((${#wrong[@]} == 0)) || fail "${#wrong[@]} cells differ from the cells clicked (seed $seed): ${wrong[*]:0:10}"
echo "ok: $clicks clicks and two fast strokes painted exactly the ${#expected[@]} cells under the pointer"
failed=0
