#!/usr/bin/env bash
# End-to-end test of the README's "Make your first level" under Xvfb, step by step on the real
# executable with the mouse and the keyboard: the start card, H, the ball start from F3, fruit
# from F2 and a floor from F1 painted, the whole level on held Space, Tab and Space to play,
# "save level" 100, and "load level" with Page Down back to it. Each step is checked on the
# screen, the save by the file's bytes. (F9 and F9 again, the README's check of the level, are
# clear_check_window.sh's "way" run.)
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
    wait_window
    view_x=0 view_y=0  # an empty level: the view on its top-left corner
}
quit_with_f12() {
    key F12
    expect_f12_ending
}

alive() { kill -0 "$prog_pid" 2>/dev/null || fail "the program ended during: $*"; }
key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.25; }
pixel() { convert "$work/$1.png" -format "%[pixel:p{$2,$3}]" info:; }
# differ_more A B N [CROP]: the shots differ in more than N pixels.
differ_more() { (($(differ "$1" "$2" "${4:-}") > $3)); }
# The level in two shots, the cursor parked on cell (3, 3) left out (on a fresh start it shows a
# random tile), and the strip right of the playfield's window (632 .. 639) too, which keeps what
# the whole view drew there, and the notice line at the bottom.
differ_level() { echo $(($(differ "$1" "$2" 632x88+0+0) + $(differ "$1" "$2" 632x308+0+122))); }
level_as() { (($(differ_level "$1" "$2") < 200)); }  # level_as A B: the same level in both
# The cursor sits under the pointer: its sprite's corner 16, 14 pixels up and left of it, the
# view's window over the level added. The view moves only when asked: dragged with the middle
# button, the level follows the pointer. A cell in another quarter of the level (right from level
# x 354, down from y 266) is brought on the screen by a drag that puts the view on that quarter's
# corner (160, 120 at most); view_x and view_y follow the view.
view_x=0 view_y=0
corner_x() { if (($1 >= 354)); then echo 160; else echo 0; fi; }
corner_y() { if (($1 >= 266)); then echo 120; else echo 0; fi; }
view_to() {  # view_to X Y: the view's corner to (X, Y), by a middle drag from the picture's middle
    local dx=$((view_x - $1)) dy=$((view_y - $2))
    ((dx != 0 || dy != 0)) || return 0
    xdotool mousemove 320 240; sleep 0.15; xdotool mousedown 2; sleep 0.15
    xdotool mousemove $((320 + dx)) $((240 + dy)); sleep 0.2; xdotool mouseup 2; sleep 0.15
    view_x=$1 view_y=$2
}
point_at() {  # the pointer for the cursor's corner at level pixel (X, Y), the view on its quarter
    view_to "$(corner_x "$1")" "$(corner_y "$2")"
    xdotool mousemove $(($1 - view_x + 16)) $(($2 - view_y + 14)); sleep 0.15
}
home() { xdotool mousemove 0 0; sleep 0.15; }
# The cursor over cell (column, row): its sprite's corner on the cell's corner. The pointer moves
# there from elsewhere: a program just started knows the pointer from its first motion.
cursor_to() {
    xdotool mousemove 300 200; sleep 0.1
    point_at $((33 * $1)) $((30 * $2)); sleep 0.2
}
# back_to SHOT NAME MESSAGE: the cursor onto cell (3, 3) (the view dragged back to (0, 0)), then
# the level shown as in SHOT.
back_to() {
    cursor_to 3 3
    expect_shot 20 "$2" "$3" level_as "$1" "$2"
}
# Right button held, PAGE key, the pointer onto entry (column, row) of the palette, let go.
pick() {
    xdotool mousedown 3; sleep 0.2
    key "$1"
    xdotool mousemove $((203 + 37 * $2)) $((130 + 35 * $3)); sleep 0.3
    shot "palette_$1"
    xdotool mouseup 3; sleep 0.2
}
# Left button held from cell (column, row), DX, DY cells a step, STEPS steps. The view stands
# still while a button is held: a step into another quarter lets go, brings that quarter on the
# screen and presses again.
stroke() {
    cursor_to "$1" "$2"
    xdotool mousedown 1; sleep 0.15
    local i x y
    for ((i = 1; i <= $5; i++)); do
        x=$((33 * ($1 + i * $3))) y=$((30 * ($2 + i * $4)))
        if (($(corner_x "$x") != view_x || $(corner_y "$y") != view_y)); then
            xdotool mouseup 1; sleep 0.15
            point_at "$x" "$y"
            xdotool mousedown 1; sleep 0.15
        fi
        point_at "$x" "$y"
        sleep 0.1
    done
    sleep 0.1
    xdotool mouseup 1; sleep 0.2
}

start_program

# 1. The editor on an empty level with its card; H shows every key, any key goes back. The card
# goes with the first key (H) and the level around it stays; (600, 450) is far from the card and
# the cursor.
home
shot card
key h
expect_shot 20 keys "H did not show the page of every key" differ_more card keys 10000
key Return
card_gone() { differ_more card editor 500 363x150+138+165 && [[ $(pixel card 600 450) == $(pixel editor 600 450) ]]; }
expect_shot 20 editor "the first start card did not go with the first key, or the level around it changed" card_gone
echo "ok: 1. the start card on the empty level, H shows every key, a key goes back"

# 2. F3, the orange ball (the first entry) where the ball starts; a click near the top-left.
pick F3 0 0
differ_more editor palette_F3 10000 || fail "no palette while the right button is held"
stroke 2 1 0 0 0
# 3. F2, the orange fruit (entry 8); a few painted under the ball; F1, grass along the bottom.
pick F2 3 1
stroke 2 6 0 1 2
stroke 6 10 1 0 2
pick F1 1 0
stroke 0 19 1 0 23
cursor_to 3 3  # in the top-left quarter: the view dragged back to (0, 0)
# The painted level, once the view has settled: two shots in a row alike.
shot painted
settled() { local same=""; level_as painted painted_next && same=1; cp "$work/painted_next.png" "$work/painted.png"; [[ -n $same ]]; }
expect_shot 20 painted_next "the view does not settle after painting" settled
alive "painting"
echo "ok: 2, 3. tiles picked from F3, F2 and F1 and painted"

# 4. The whole level on held Space, the usual view when it is let go.
xdotool keydown space
expect_shot 20 whole "held Space did not show the whole level" differ_more painted whole 10000
xdotool keyup space
expect_shot 20 after_whole "letting go of Space did not bring the view back" level_as painted after_whole
echo "ok: 4. held Space shows the whole level"

# 5. Tab, Space: the ball bounces (the picture moves by itself); Tab back to the editor.
key Tab
key space
shot play_a
expect_shot 20 play_b "the ball does not move after Tab and Space" differ_more play_a play_b 100
key Tab
back_to painted edit_again "Tab did not bring the editor back with the level as built"
echo "ok: 5. Tab and Space play the level, Tab returns to the editor"

# 6. Esc, "save level", 1 0 0, Return: "level saved. ok." and level_100.lvl holds the level.
key Escape
key Down
key Down
key Return
key 1
key 0
key 0
key Return
file="$work/level_100.lvl"
wait_for 30 test -s "$file" || fail "no level_100.lvl 30 s after saving through the menu"
bytes=($(od -An -v -tu1 "$file"))
((${#bytes[@]} == 481)) || fail "level_100.lvl has ${#bytes[@]} bytes, not 481"
cell() { echo "${bytes[$((24 * $2 + $1))]}"; }
[[ $(cell 2 1) == 35 ]] || fail "the ball start (2, 1) holds $(cell 2 1), not 35"
for c in "2 6" "2 7" "2 8" "6 10" "7 10" "8 10"; do
    [[ $(cell $c) == 21 ]] || fail "the fruit cell ($c) holds $(cell $c), not 21"
done
for ((c = 0; c < 24; c++)); do [[ $(cell $c 19) == 0 ]] || fail "the floor cell ($c, 19) holds $(cell $c 19), not 0"; done
# Nothing else painted: every other cell empty (34), and the background byte 3.
others=$(for ((i = 0; i < 456; i++)); do echo "${bytes[$i]}"; done | grep -cvx '34') || true
((others == 1 + 6)) || fail "level_100.lvl holds $others cells above the floor that are not empty, not 7"
[[ ${bytes[480]} == 3 ]] || fail "the background byte is ${bytes[480]}, not 3"
echo "ok: 6. saved as level 100 with the ball start, the fruit and the floor, and nothing else"

# 7. Another day: F12 ends the program (exit code 0); started again on an empty level, "load
# level", Page Down to 100 with its picture, and Return brings the level back; the menu's "quit
# editor" ends it (exit code 0).
key Return                      # leave "level saved. ok."
quit_with_f12
start_program
key Escape
key Down                        # "load level"
key Return
shot load_000
key Next                        # Page Down
expect_shot 20 load_100 "Page Down showed no picture of level 100" differ_more load_000 load_100 1000 100x84+265+244
key Return
back_to painted loaded "Page Down and Return did not bring level 100 back"
echo "ok: 7. started again: load level, Page Down to 100 and its picture, Return loads it"
key Escape                      # the menu, on its first entry: "back"
key Down; key Down; key Down; key Down; key Down  # "quit editor", after "play course"
key Return
expect_exit_0 "\"quit editor\""
echo "ok: \"quit editor\" ends the program with exit code 0"
failed=0
