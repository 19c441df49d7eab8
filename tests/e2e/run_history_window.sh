#!/usr/bin/env bash
# End-to-end test of the real executable under Xvfb: a painted stroke undone with Ctrl+Z is gone
# from the screen; unsaved work survives SIGTERM in the recovery file and comes back, with its
# notice, on the next start.
# Usage: run_history_window.sh VORBELLINE_EXE
set -euo pipefail

exe=$(realpath "${1:?usage: run_history_window.sh VORBELLINE_EXE}")

work_name=history
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool xdpyinfo od import compare

start_xvfb

start_program() {
    (cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" >>"$work/program.out" 2>>"$work/program.err") &
    prog_pid=$!
    wait_window
}
# The picture is 640 x 480 scaled twice onto 1280 x 1024, 32 rows of bar above it. Playfield
# cell (3, 3) is 99..131, 90..119 at view (0, 0): screen pixels 198..261, 212..269.
cell_shot() { import -window root -crop 64x58+198+212 +repage "$work/$1.png"; }
differs() { # pixels that differ by more than a few units
    local n
    n=$(compare -metric AE -fuzz 3% "$work/$1.png" "$work/$2.png" null: 2>&1 || true)
    [[ ${n%% *} -gt 100 ]]
}
key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.3; }
# The pointer onto the middle of cell (3, 3) (picture pixel 115, 104), or to the top-left corner.
cursor_to_cell() { xdotool mousemove 230 240; sleep 0.3; }
cursor_away() { xdotool mousemove 0 0; sleep 0.3; }
paint() { cursor_to_cell; xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep 0.2; cursor_away; }
same() { ! differs "$1" "$2"; }
# cell_becomes NAME COMMAND...: the cell shot as NAME until COMMAND holds, for at most 20 s.
shot_and() { cell_shot "$1" && "${@:2}"; }
cell_becomes() { wait_for 20 shot_and "$@"; }

start_program
cursor_away
cell_shot empty
for i in 1 2 3 4 5 6 7; do xdotool click 4; sleep 0.1; done   # the selected tile: 34 + 7 = 41
paint
cell_becomes painted differs empty painted || fail "painting did not change the cell on the screen"
xdotool keydown ctrl+z; sleep 0.2; xdotool keyup ctrl+z
cell_becomes undone same empty undone || fail "after Ctrl+Z the painted cell is still on the screen"
echo "ok: a painted stroke undone with Ctrl+Z is gone from the screen"
xdotool keydown ctrl+y; sleep 0.2; xdotool keyup ctrl+y
cell_becomes redone same painted redone || fail "Ctrl+Y did not bring the stroke back"
echo "ok: Ctrl+Y brings it back"

kill -TERM "$prog_pid"
wait_for 30 bash -c "! kill -0 $prog_pid 2>/dev/null" || fail "SIGTERM did not end the program"
rc=0; wait "$prog_pid" || rc=$?; prog_pid=""
[[ $rc == 0 ]] || fail "SIGTERM ended the program with exit code $rc"
recovery="$work/unsaved_level.lvl"
[[ -s $recovery ]] || fail "no recovery file after SIGTERM with unsaved work"
bytes=($(od -An -v -tu1 "$recovery"))
[[ ${bytes[$((3 * 24 + 3))]} == 41 ]] || fail "the recovery file holds ${bytes[$((3 * 24 + 3))]} at cell (3, 3), not 41"
echo "ok: SIGTERM keeps the unsaved level in the recovery file"

start_program
cursor_away
cell_becomes restored differs empty restored || fail "the restored level does not show the painted cell"
echo "ok: the next start restores it"
key F12
expect_f12_ending
[[ -s $recovery ]] || fail "the recovery file went away although the level is still unsaved"
failed=0
