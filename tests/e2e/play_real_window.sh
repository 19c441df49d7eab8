#!/usr/bin/env bash
# End-to-end test of playing in the real executable under Xvfb: Tab into play, Space starts the
# level, the arrow keys move the ball (two screenshots differ where it is), the bounce off the
# playfield's left edge is heard in SDL's disk audio output, and F12 ends with exit code 0.
# Usage: play_real_window.sh VORBELLINE_EXE
set -euo pipefail

exe=$(realpath "${1:?usage: play_real_window.sh VORBELLINE_EXE}")
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
for tool in xdpyinfo import compare sox; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (x11-utils, imagemagick, sox)"; exit 1; }
done

work=$(mktemp -d /tmp/vorbelline-play-e2e.XXXXXX)
xvfb_pid="" prog_pid="" failed=1
cleanup() {
    if [[ -n $prog_pid ]] && kill -0 "$prog_pid" 2>/dev/null; then kill -9 "$prog_pid" 2>/dev/null || true; fi
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    if [[ $failed == 0 ]]; then rm -rf "$work"; else echo "files kept in $work"; fi
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [[ -s $work/play.err ]] && { echo "--- program stderr"; cat "$work/play.err"; }
    exit 1
}
wait_for() {
    local tries=$(($1 * 10)); shift
    while ((tries-- > 0)); do "$@" && return 0; sleep 0.1; done
    return 1
}
# A key held long enough for a polled keyboard to see it.
tap() { xdotool keydown "$1"; sleep 0.2; xdotool keyup "$1"; sleep 0.2; }

for n in $(seq 141 190); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -ardelay 5000 -arinterval 1000 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if wait_for 30 xdpyinfo -display ":$n" >/dev/null 2>&1; then export DISPLAY=":$n"; break; fi
    kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""
done
[[ -n $xvfb_pid ]] || fail "could not start Xvfb"

(cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/play.raw" \
    "$exe" >"$work/play.out" 2>"$work/play.err") &
prog_pid=$!
window_up() { kill -0 "$prog_pid" 2>/dev/null && xdotool search --onlyvisible --name '^Vorbelline$' >/dev/null 2>&1; }
wait_for 60 window_up || fail "no visible window named Vorbelline"
sleep 0.5

# The editor starts on an empty level with the ball's start in the top-left cell.
tap Tab
sleep 0.3
tap space
sleep 0.3
import -window root "$work/before.png"
xdotool keydown Right; sleep 1.0; xdotool keyup Right
import -window root "$work/after.png"
differing=$(compare -metric AE -fuzz 2% "$work/before.png" "$work/after.png" null: 2>&1) || true
differing=${differing%% *}
[[ $differing =~ ^[0-9]+$ ]] || fail "compare: $differing"
((differing > 200)) || fail "the ball did not move under the arrow key ($differing pixels differ)"
echo "ok: the arrow key moves the ball ($differing pixels differ between the screenshots)"

# Steer into the left edge of the playfield: the ball bounces off it with the bounce sound.
xdotool keydown Left; sleep 3.0; xdotool keyup Left
xdotool keydown F12; sleep 0.1; xdotool keyup F12
wait_for 60 bash -c "! kill -0 $prog_pid 2>/dev/null" || fail "F12 did not end the program"
rc=0
wait "$prog_pid" || rc=$?
prog_pid=""
[[ $rc == 0 ]] || fail "exit code $rc after F12"
echo "ok: F12 ends the program with exit code 0"

[[ -s $work/play.raw ]] || fail "no disk audio output"
peak=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/play.raw" -n stat 2>&1 | sed -n 's/^Maximum amplitude: *//p')
awk -v p="$peak" 'BEGIN { exit !(p > 0.02) }' || fail "the bounce is not heard: peak amplitude $peak"
echo "ok: the bounce is heard in the disk audio output (peak amplitude $peak)"
failed=0
