#!/usr/bin/env bash
# End-to-end test of the README's "Make your first level" under Xvfb, step by step on the real
# executable with the mouse and the keyboard: the start card, H, the ball start from F3, fruit
# from F2 and a floor from F1 painted, the whole level on held Space, Tab and Space to play, F9
# to check and F9 again to play the found way, "save level" 100, and "load level" with Page Down
# back to it. Each step is checked on the screen, the save by the file's bytes.
# Usage: first_level_window.sh VORBELLINE_EXE
set -euo pipefail

exe=$(realpath "${1:?usage: first_level_window.sh VORBELLINE_EXE}")

work_name=first_level
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool xdpyinfo
need_tools FAIL import convert compare od

start_xvfb 640x480  # the picture fills the screen 1:1: a mouse step is a picture pixel

start_program() {
    (cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" >>"$work/program.out" 2>>"$work/program.err") &
    prog_pid=$!
    wait_for 60 window_shown || fail "no visible window named Vorbelline"
    sleep 1
}
quit_with_f12() {
    key F12
    expect_f12_ending
}

alive() { kill -0 "$prog_pid" 2>/dev/null || fail "the program ended during: $*"; }
key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.25; }
shot() { import -window root "$work/$1.png"; }
pixel() { convert "$work/$1.png" -format "%[pixel:p{$2,$3}]" info:; }
# How many pixels two shots differ in (within the region WxH+X+Y when given).
differ() {
    local crop=${3:-640x480+0+0}
    convert "$work/$1.png" -crop "$crop" +repage "$work/crop_a.png"
    convert "$work/$2.png" -crop "$crop" +repage "$work/crop_b.png"
    local n
    n=$(compare -metric AE "$work/crop_a.png" "$work/crop_b.png" null: 2>&1) || true
    [[ $n =~ ^[0-9]+$ ]] || fail "cannot compare $1 and $2: $n"
    echo "$n"
}
# The level in two shots, the cursor parked on cell (3, 3) left out (on a fresh start it shows a
# random tile), and the strip right of the playfield's window (632 .. 639) too, which keeps what
# the whole view drew there, and the notice line at the bottom.
differ_level() { echo $(($(differ "$1" "$2" 632x88+0+0) + $(differ "$1" "$2" 632x308+0+122))); }
# The cursor sits under the pointer: its sprite's corner 16, 14 pixels up and left of it, the
# view's window over the level added. The view follows the cursor by quarters (right from level
# x 354, down from y 266, to 160, 120), so a cell in another quarter is reached in two moves: one
# that puts the cursor in that quarter whatever the view, then one onto the cell, the view settled.
corner_x() { if (($1 >= 354)); then echo 160; else echo 0; fi; }
corner_y() { if (($1 >= 266)); then echo 120; else echo 0; fi; }
point_at() {  # the pointer for the cursor's corner at level pixel (X, Y), the view settled
    xdotool mousemove $(($1 - $(corner_x "$1") + 16)) $(($2 - $(corner_y "$2") + 14)); sleep 0.15
}
home() { xdotool mousemove 0 0; sleep 0.15; }
# The cursor over cell (column, row): its sprite's corner on the cell's corner.
cursor_to() {
    local x=$((33 * $1)) y=$((30 * $2))
    xdotool mousemove $((x >= 354 ? 620 : 20)) $((y >= 266 ? 470 : 20)); sleep 0.5
    point_at "$x" "$y"; sleep 0.2
}
# Right button held, PAGE key, the pointer onto entry (column, row) of the palette, let go.
pick() {
    xdotool mousedown 3; sleep 0.2
    key "$1"
    xdotool mousemove $((203 + 37 * $2)) $((130 + 35 * $3)); sleep 0.3
    shot "palette_$1"
    xdotool mouseup 3; sleep 0.2
}
# Left button held from cell (column, row), DX, DY cells a step, STEPS steps. A step into
# another quarter is taken first as the view stands, so that the cursor gets into that quarter
# and the view follows; then as the view has settled.
stroke() {
    cursor_to "$1" "$2"
    xdotool mousedown 1; sleep 0.15
    local i x y before
    for ((i = 1; i <= $5; i++)); do
        x=$((33 * ($1 + i * $3))) y=$((30 * ($2 + i * $4))) before=$((33 * ($1 + (i - 1) * $3)))
        if (($(corner_x "$x") != $(corner_x "$before"))); then
            xdotool mousemove $((x - $(corner_x "$before") + 16)) $((y - $(corner_y "$y") + 14)); sleep 0.6
        fi
        point_at "$x" "$y"
        sleep 0.1
    done
    sleep 0.1
    xdotool mouseup 1; sleep 0.2
}

start_program

# 1. The editor on an empty level with its card; H shows every key, any key goes back.
home
shot card
key h
shot keys
(($(differ card keys) > 10000)) || fail "H did not show the page of every key"
key Return
shot editor
(($(differ card editor 363x150+138+165) > 500)) || fail "the first start card did not go with the first key"
echo "ok: 1. the start card on the empty level, H shows every key, a key goes back"

# 2. F3, the orange ball (the first entry) where the ball starts; a click near the top-left.
pick F3 0 0
(($(differ editor palette_F3) > 10000)) || fail "no palette while the right button is held"
stroke 2 1 0 0 0
# 3. F2, the orange fruit (entry 8); a few painted under the ball; F1, grass along the bottom.
pick F2 3 1
stroke 2 6 0 1 2
stroke 6 10 1 0 2
pick F1 1 0
stroke 0 19 1 0 23
cursor_to 3 3  # in the top-left quarter: the view scrolls back to (0, 0)
sleep 1
shot painted
alive "painting"
echo "ok: 2, 3. tiles picked from F3, F2 and F1 and painted"

# 4. The whole level on held Space, the usual view when it is let go.
xdotool keydown space; sleep 0.5
shot whole
xdotool keyup space; sleep 0.4
shot after_whole
(($(differ painted whole) > 10000)) || fail "held Space did not show the whole level"
(($(differ_level painted after_whole) < 200)) || fail "letting go of Space did not bring the view back"
echo "ok: 4. held Space shows the whole level"

# 5. Tab, Space: the ball bounces (the picture moves by itself); Tab back to the editor.
key Tab
key space
shot play_a
sleep 0.7
shot play_b
(($(differ play_a play_b) > 100)) || fail "the ball does not move after Tab and Space"
key Tab
cursor_to 3 3  # the cursor where it was for the shot of the level as painted
sleep 1
shot edit_again
(($(differ_level painted edit_again) < 200)) || fail "Tab did not bring the editor back with the level as built"
echo "ok: 5. Tab and Space play the level, Tab returns to the editor"

# 6. F9 checks (a notice at the bottom), F9 again plays the way it found.
key F9
shot checking
(($(differ edit_again checking 620x30+0+435) > 100)) || fail "F9 showed no notice"
sleep 5  # the check of a small open level takes well under a second
key F9
sleep 0.5
shot way_a
sleep 0.7
shot way_b
(($(differ way_a way_b) > 100)) || fail "F9 again did not play the found way"
key Tab                         # any key takes over: Tab goes back to the editor
cursor_to 3 3
sleep 1
shot edit_after_way
(($(differ_level painted edit_after_way) < 200)) || fail "Tab after the found way did not bring the editor back"
echo "ok: 6. F9 checks the level, F9 again plays the found way, Tab takes over"

# 7. Esc, "save level", 1 0 0, Return: "level saved. ok." and level_100.lvl holds the level.
key Escape
key Down
key Down
key Return
key 1
key 0
key 0
key Return
file="$work/level_100.lvl"
wait_for 10 test -s "$file" || fail "no level_100.lvl after saving through the menu"
bytes=($(od -An -v -tu1 "$file"))
((${#bytes[@]} == 481)) || fail "level_100.lvl has ${#bytes[@]} bytes, not 481"
cell() { echo "${bytes[$((24 * $2 + $1))]}"; }
[[ $(cell 2 1) == 35 ]] || fail "the ball start (2, 1) holds $(cell 2 1), not 35"
for c in "2 6" "2 7" "2 8" "6 10" "7 10" "8 10"; do
    [[ $(cell $c) == 21 ]] || fail "the fruit cell ($c) holds $(cell $c), not 21"
done
for ((c = 0; c < 24; c++)); do [[ $(cell $c 19) == 0 ]] || fail "the floor cell ($c, 19) holds $(cell $c 19), not 0"; done
echo "ok: 7. saved as level 100 with the ball start, the fruit and the floor"

# 8. Another day: F12 ends the program (exit code 0); started again on an empty level, "load
# level", Page Down to 100 with its picture, and Return brings the level back.
key Return                      # leave "level saved. ok."
quit_with_f12
start_program
key Escape
key Down                        # "load level"
key Return
shot load_000
key Next                        # Page Down
shot load_100
(($(differ load_000 load_100 100x84+265+244) > 1000)) || fail "Page Down showed no picture of level 100"
key Return
cursor_to 3 3
sleep 1
shot loaded
(($(differ_level painted loaded) < 200)) || fail "Page Down and Return did not bring level 100 back"
echo "ok: 8. started again: load level, Page Down to 100 and its picture, Return loads it"
quit_with_f12
failed=0
