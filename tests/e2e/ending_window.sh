#!/usr/bin/env bash
# End-to-end test of the real executable under Xvfb: unsaved work is in the recovery file however
# the window goes. A cell is painted and the program ended at once (before the ordinary write is
# due) by `xdotool windowclose` and `windowkill`, by SIGHUP and by killing the X server; each time
# the file holds the painted cell, and the failures end with a non-zero exit code.
# Usage: ending_window.sh VORBELLINE_EXE
set -euo pipefail

exe=$(realpath "${1:?usage: ending_window.sh VORBELLINE_EXE}")

work_name=ending
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool xdpyinfo od import convert compare

recovery="$work/unsaved_level.lvl"
start_program() {
    rm -f "$recovery"
    (cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" >>"$work/program.out" 2>>"$work/program.err") &
    prog_pid=$!
    wait_window
    xdotool mousemove 0 0
    import -window root -crop 64x58+198+212 +repage "$work/empty_cell.png"
}
# Paints playfield cell (3, 3) with the tile 41 (seven wheel notches from the empty tile).
paint() {
    for i in 1 2 3 4 5 6 7; do xdotool click 4; sleep 0.05; done
    # The pointer onto the middle of the cell (picture pixel 115, 104; the picture is scaled by 2
    # with 32 rows of black above it), where the cursor follows it.
    xdotool mousemove 0 0; sleep 0.2; xdotool mousemove 230 240; sleep 0.2
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
    # The cursor away, and the cell painted on the screen: the program has taken the click.
    xdotool mousemove 0 0
    wait_for 20 cell_painted || fail "the painted cell does not show on the screen"
}
# Playfield cell (3, 3) on the screen: screen pixels 198..261, 212..269.
cell_painted() { import -window root -crop 64x58+198+212 +repage "$work/cell.png" &&
    [[ $(compare -metric AE -fuzz 3% "$work/empty_cell.png" "$work/cell.png" null: 2>&1) -gt 100 ]]; }
# Waits for the program to end; its exit code in $rc.
ended() {
    wait_for 30 bash -c "! kill -0 $prog_pid 2>/dev/null" || fail "$1 did not end the program"
    rc=0; wait "$prog_pid" || rc=$?; prog_pid=""
}
kept() {
    [[ -s $recovery ]] || fail "no recovery file after $1"
    local bytes=($(od -An -v -tu1 "$recovery"))
    [[ ${bytes[$((3 * 24 + 3))]} == 41 ]] || fail "after $1 the recovery file holds ${bytes[$((3 * 24 + 3))]} at cell (3, 3), not 41"
    [[ -z $(find "$work" -name '.unsaved_level*') ]] || fail "after $1 a temporary file is left"
    echo "ok: $1 keeps the unsaved level (exit code $rc)"
}

start_xvfb
start_program
paint
xdotool windowclose "$window_id"
ended "xdotool windowclose"
[[ $rc != 0 ]] || fail "a destroyed window ended the program with exit code 0"
kept "xdotool windowclose"

start_program
paint
xdotool windowkill "$window_id"
ended "xdotool windowkill"
[[ $rc != 0 ]] || fail "a killed X connection ended the program with exit code 0"
kept "xdotool windowkill"

start_program
paint
kill -HUP "$prog_pid"
ended "SIGHUP"
[[ $rc != 0 ]] || fail "SIGHUP ended the program with exit code 0"
kept "SIGHUP"

start_program
paint
kill -9 "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
ended "killing the X server"
[[ $rc != 0 ]] || fail "a lost display ended the program with exit code 0"
kept "killing the X server"
failed=0
