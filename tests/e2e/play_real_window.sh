#!/usr/bin/env bash
# End-to-end test of playing in the real executable under Xvfb: Tab into play, Space starts the
# level, the arrow keys move the ball (two screenshots differ where it is), the bounce off the
# playfield's left edge is heard in SDL's disk audio output, and F12 ends with exit code 0.
# Usage: play_real_window.sh VORBELLINE_EXE
set -euo pipefail

exe=$(realpath "${1:?usage: play_real_window.sh VORBELLINE_EXE}")

work_name=play
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool
need_tools FAIL xdpyinfo import convert compare sox
# A key held long enough for a polled keyboard to see it.
tap() { xdotool keydown "$1"; sleep 0.2; xdotool keyup "$1"; sleep 0.2; }

start_xvfb

(cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/play.raw" \
    "$exe" >"$work/play.out" 2>"$work/play.err") &
prog_pid=$!
wait_window

# The editor starts on an empty level with the ball's start in the top-left cell.
tap Tab
sleep 0.3
tap space
sleep 0.3
import -window root "$work/before.png"
differing=0
moved() {
    import -window root "$work/after.png" || return 1
    differing=$(compare -metric AE -fuzz 2% "$work/before.png" "$work/after.png" null: 2>&1) || true
    differing=${differing%% *}
    [[ $differing =~ ^[0-9]+$ ]] || fail "compare: $differing"
    ((differing > 200))
}
xdotool keydown Right
wait_for 20 moved || fail "the ball did not move under the arrow key in 20 s ($differing pixels differ)"
xdotool keyup Right
echo "ok: the arrow key moves the ball ($differing pixels differ between the screenshots)"

# Steer into the left edge of the playfield, held until the bounce is in the recording.
peak_of() { sox -t raw -r 44100 -e signed -b 16 -c 2 "$1" -n stat 2>&1 | sed -n 's/^Maximum amplitude: *//p'; }
heard() { [[ -s $work/play.raw ]] && awk -v p="$(peak_of "$work/play.raw")" 'BEGIN { exit !(p > 0.02) }'; }
xdotool keydown Left
wait_for 30 heard || true
xdotool keyup Left
xdotool keydown F12; sleep 0.1; xdotool keyup F12
expect_f12_ending
echo "ok: F12 ends the program with exit code 0"

[[ -s $work/play.raw ]] || fail "no disk audio output"
peak=$(peak_of "$work/play.raw")
awk -v p="$peak" 'BEGIN { exit !(p > 0.02) }' || fail "the bounce is not heard: peak amplitude $peak"
echo "ok: the bounce is heard in the disk audio output (peak amplitude $peak)"
failed=0
