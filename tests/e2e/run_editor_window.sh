#!/usr/bin/env bash
# End-to-end test of the real executable under Xvfb, as a level maker uses it: pick a tile with
# the wheel, paint with the mouse, save through the menu with the keyboard, find the file with
# the right bytes, and leave with the menu's "quit editor" (exit code 0).
# Usage: run_editor_window.sh VORBELLINE_EXE
set -euo pipefail

exe=$(realpath "${1:?usage: run_editor_window.sh VORBELLINE_EXE}")

work_name=editor
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool xdpyinfo od import convert

start_xvfb

(cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" >"$work/editor.out" 2>"$work/editor.err") &
prog_pid=$!
wait_window

# A key held long enough for a polled keyboard to see it, then a frame or two with it up.
key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.2; }

# The wheel one notch up: the selected tile goes from 34 (the empty tile) to 35.
xdotool click 4; sleep 0.2
# The pointer at the top right of the playfield (picture pixel 620, 10): the view scrolls to the
# right half, and the cell under the pointer is column 23 of row 0.
xdotool mousemove 1240 52; sleep 0.6
xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep 0.2

key Escape                      # the menu, on "back"
key Down; key Down              # "save level"
key Return                      # the save dialog, on the number row 000
key Return                      # saved: "level saved. ok."
file="$work/level_000.lvl"
wait_for 10 test -s "$file" || fail "no level_000.lvl after saving through the menu"
size=$(stat -c %s "$file")
[[ $size == 481 ]] || fail "level_000.lvl has $size bytes, not 481"
bytes=($(od -An -v -tu1 "$file"))
[[ ${bytes[23]} == 35 ]] || fail "the painted cell (byte 23) holds ${bytes[23]}, not 35"
for i in "${!bytes[@]}"; do
    ((i == 23 || i == 480)) && continue
    [[ ${bytes[$i]} == 34 ]] || fail "byte $i holds ${bytes[$i]}, not the empty tile 34"
done
[[ ${bytes[480]} == 3 ]] || fail "the background byte is ${bytes[480]}, not 3"
echo "ok: painted with the mouse and saved through the menu: level_000.lvl holds the right 481 bytes"

key Return                      # leave the confirmation
key Up                          # "back" of the dialog
key Return                      # back to the menu, still on "save level"
key Down; key Down              # "quit editor"
key Return
wait_for 60 bash -c "! kill -0 $prog_pid 2>/dev/null" || fail "\"quit editor\" did not end the program within 60 s"
rc=0
wait "$prog_pid" || rc=$?
prog_pid=""
[[ $rc == 0 ]] || fail "\"quit editor\" ended the program with exit code $rc"
echo "ok: \"quit editor\" ends the program with exit code 0"
failed=0
