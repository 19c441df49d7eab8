#!/usr/bin/env bash
# End-to-end test of what reaches the real window under Xvfb. Full screen at 1920 x 1080 (the
# picture 2.25 times, bars left and right), through a table of scenes (idle editor, palette,
# painting, menu, dialogs, play with debris and a teleport, Alt+Enter to a window and back), the
# program reads its window back after every present and compares it with a whole-frame present
# of the same picture: no present may differ, through the shared-memory band image and through
# the window surface alike, and on a display without MIT-SHM the window surface must serve. The
# painted cell, and in a --window run a cell
# clicked with the pointer put on it, must be in the recovery file written at F12; under --classic
# on a 640 x 480 screen the cursor moves by relative movement. One run a call, so that the runs
# go side by side: bands, surface, noshm (the scenes read back each way) or pointer.
# Usage: present_window.sh VORBELLINE_EXE bands|surface|noshm|pointer
set -euo pipefail

usage="usage: present_window.sh VORBELLINE_EXE bands|surface|noshm|pointer"
exe=$(realpath "${1:?$usage}")
part=${2:?$usage}
[[ $part =~ ^(bands|surface|noshm|pointer)$ ]] || { echo "$usage"; exit 2; }

work_name=present_$part
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool
need_tools FAIL xdpyinfo od import convert

# A level of empty cells with ground at the bottom: the ball at (3, 1) falls into a teleport
# entry at (3, 3), comes out at (15, 3) and breaks the fruits at (15, 6) and (15, 9) below it;
# two more fruits far away keep the level from ending.
write_level() {
    local cells=() i
    for ((i = 0; i < 480; ++i)); do cells[i]=34; done
    for ((i = 0; i < 24; ++i)); do cells[19 * 24 + i]=0; done
    cells[1 * 24 + 3]=35
    cells[3 * 24 + 3]=46
    cells[3 * 24 + 15]=51
    cells[6 * 24 + 15]=21
    cells[9 * 24 + 15]=21
    cells[17 * 24 + 20]=21
    cells[17 * 24 + 21]=21
    { for i in "${cells[@]}"; do printf "\\x$(printf %02x "$i")"; done; printf '\x03'; } >"$1"
}

key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.25; }
geometry_is() { [[ $(xdotool getwindowgeometry "$window_id" | sed -n 's/^ *Geometry: *//p') == "$1" ]]; }
# Alt+Enter, then the window at the size it switches to.
alt_enter() {
    xdotool keydown Alt_L keydown Return; sleep 0.2; xdotool keyup Return keyup Alt_L
    wait_for 30 geometry_is "$1" || fail "Alt+Enter: no $1 window after 30 s: $(xdotool getwindowgeometry "$window_id")"
}
end_with_f12() {
    key F12
    expect_f12_ending "$1"
}
# The tile code of cell (column, row) in a level file.
cell_of() { local bytes; bytes=($(od -An -v -tu1 "$1")); echo "${bytes[$(($3 * 24 + $2))]}"; }

# 1. Full screen through the scenes, every present read back: through the shared-memory band
# image (the path the program takes on Xvfb), then through SDL's window surface (its fallback).
scenes_read_back() {
    local run=$1 path_name=$2 path_env=$3
    mkdir "$work/$run"
    write_level "$work/$run/unsaved_level.lvl"
    (cd "$work/$run" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy VORBELLINE_PRESENT_CHECK="$work/$run.check" \
        VORBELLINE_PRESENT_LOG="$work/$run.log" VORBELLINE_PRESENT_PATH="$path_env" \
        "$exe" >"$work/$run.out" 2>"$work/$run.err") &
    prog_pid=$!
    wait_window "$run"                          # idle editor
    # Screen (x, y) shows picture pixel ((x - 240) / 2.25, y / 2.25).
    xdotool mousemove 780 300; xdotool mousedown 3; sleep 0.2   # the palette
    xdotool mousemove 820 380; sleep 0.2
    xdotool mousemove 771 279; sleep 0.2        # picture (236, 124): the ground tile of page F1
    xdotool mouseup 3; sleep 0.2
    xdotool mousemove 648 504; sleep 0.2        # picture (181, 224): the middle of cell (5, 7)
    xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep 0.2
    key Escape; key Down; key Up                # the menu
    key Down; key Return                        # the load dialog
    key 0; key 0; key 7
    key Up; key Return                          # back to the menu
    key Up; key Return                          # and out of it
    key Tab; key space; sleep 3                 # three seconds of play: the teleport, then debris
    alt_enter 1280x960; alt_enter 1920x1080     # a window and back
    end_with_f12 "full screen, $run"

    local check=$work/$run.check
    head -n 1 "$work/$run.log" | grep -q "^# $path_name " ||
        fail "$run: the presents went another way: $(head -n 1 "$work/$run.log")"
    [[ -s $check ]] || fail "$run: no presents were checked"
    if awk '$3 == -1 {found = 1} END {exit !found}' "$check"; then fail "$run: the window could not be read back: $(head -n 3 "$check")"; fi
    differing=$(awk '$3 != 0' "$check" | head -n 5)
    [[ -z $differing ]] || fail "$run: presents differ from the whole frame (present kind pixels): $differing"
    wholes=$(grep -c ' whole ' "$check" || true)
    changes=$(grep -c ' changes ' "$check" || true)
    ((wholes >= 3)) || fail "$run: only $wholes whole-frame presents (the first and one for each Alt+Enter at least)"
    ((changes >= 100)) || fail "$run: only $changes presents of changed parts"
    band_rows=$(awk '$4 > n {n = $4} END {print n + 0}' "$check")
    echo "ok: $run: $(wc -l <"$check") presents read back ($wholes whole, $changes of changed parts) equal the whole frame; up to $band_rows rows of the band image in use"
    # Busy play takes the whole image (the picture's 1080 rows), where each piece has rows of its own.
    if [[ $run == bands ]] && ((band_rows < 1080)); then fail "$run: play never took the whole band image ($band_rows rows)"; fi
    painted=$(cell_of "$work/$run/unsaved_level.lvl" 5 7)
    [[ $painted == 0 ]] || fail "$run: cell (5, 7) under the pointer holds $painted, not the ground tile 0"
    echo "ok: $run: full screen at 2.25 times: the cell under the pointer was painted"
}
case $part in
bands)
    start_xvfb 1920x1080
    scenes_read_back bands "shared-memory bands" ""
    ;;
surface)
    start_xvfb 1920x1080
    scenes_read_back surface "window surface" surface
    ;;
noshm)
    # 1b. A display without shared memory (as a remote one is): the window surface serves, and
    # what reaches the window is still the whole frame.
    start_xvfb 1920x1080 -extension MIT-SHM
    scenes_read_back noshm "window surface" ""
    ;;
pointer)
    # 2. In a window at twice the picture, the cursor is where the pointer is put.
    start_xvfb 1920x1080
    mkdir "$work/window"
    (cd "$work/window" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" --window \
        >"$work/window.out" 2>"$work/window.err") &
    prog_pid=$!
    wait_window "--window run"
    xdotool mousemove --window "$window_id" 362 448; sleep 0.2   # picture (181, 224): cell (5, 7)
    xdotool click 5; sleep 0.2                                   # the wheel: tile 33
    xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep 0.2
    end_with_f12 "--window"
    [[ -s $work/window/unsaved_level.lvl ]] || fail "--window: no recovery file after F12 with unsaved work"
    clicked=$(cell_of "$work/window/unsaved_level.lvl" 5 7)
    [[ $clicked == 33 ]] || fail "--window: cell (5, 7) under the pointer holds $clicked, not 33"
    echo "ok: in a window the tile lands in the cell under the pointer"

    # 3. --classic full screen on a 640 x 480 screen reads the mouse as relative movement.
    stop_xvfb
    start_xvfb 640x480
    mkdir "$work/classic"
    (cd "$work/classic" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" --classic \
        >"$work/classic.out" 2>"$work/classic.err") &
    prog_pid=$!
    wait_window "--classic run"
    xdotool mousemove_relative -- 99 90; sleep 0.3              # from (0, 0): the cursor onto cell (3, 3)
    xdotool click 5; sleep 0.2
    xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep 0.2
    end_with_f12 "--classic"
    moved=$(cell_of "$work/classic/unsaved_level.lvl" 3 3)
    [[ $moved == 33 ]] || fail "--classic at 640 x 480: cell (3, 3) holds $moved, not 33"
    echo "ok: --classic full screen at 640 x 480 moves the cursor by relative movement"
    ;;
esac
failed=0
