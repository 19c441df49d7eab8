#!/usr/bin/env bash
# End-to-end test of how wide the real window shows each picture pixel, full screen at 1920 x
# 1080 (the picture's place 1440 x 1080, 2.25 times). Screenshots are compared with the picture
# the replay tool draws for the same start (shown_widths.awk): by default every run of like
# pixels is shown as wide as its width times 2.25, to within half a screen pixel, with at most
# two mixed screen pixels at an edge; the same through the renderer (SDL's, drawing the picture
# at twice its size into a texture and that bilinear), where one can be made; under --classic
# the picture stays nearest-neighbour, its pixels 2 or 3 screen pixels wide.
# Usage: sharp_scale_window.sh VORBELLINE_EXE REPLAY_EXE
set -euo pipefail

usage="usage: sharp_scale_window.sh VORBELLINE_EXE REPLAY_EXE"
exe=$(realpath "${1:?$usage}")
replay=$(realpath "${2:?$usage}")
widths=$(dirname "$(realpath "$0")")/shown_widths.awk

work_name=sharp_scale
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool
need_tools FAIL xdpyinfo import convert awk

start_xvfb 1920x1080

# expected NAME [--classic]: the start's picture from the replay tool, as text; under --classic
# with the palette held open at the middle of the screen (the classic start shows little else).
expected() {
    mkdir -p "$work/$1"
    if [[ ${2:-} == --classic ]]; then
        printf 'point 320 240\nframes 5\npress right\nframes 5\nshot %s/%s/expected.png\n' "$work" "$1"
    else
        printf 'frames 5\nshot %s/%s/expected.png\n' "$work" "$1"
    fi >"$work/$1/shot.script"
    (cd "$work/$1" && "$replay" ${2:-} "$work/$1/shot.script" >"$work/$1.replay.out" 2>"$work/$1.replay.err") ||
        fail "the replay tool could not draw the expected picture ($1)"
    convert "$work/$1/expected.png" -depth 8 "txt:$work/$1/expected.txt"
}

# run NAME ENV... -- ARGS...: the program full screen in $work/NAME.
run() {
    local name=$1; shift
    local env=()
    while [[ $1 != -- ]]; do env+=("$1"); shift; done
    shift
    (cd "$work/$name" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy VORBELLINE_PRESENT_LOG="$work/$name.log" \
        "${env[@]}" "$exe" "$@" >"$work/$name.out" 2>"$work/$name.err") &
    prog_pid=$!
    wait_window "$name"
}

stop() {
    kill -TERM "$prog_pid"
    expect_exit_0 "SIGTERM ($1)"
}

measured=""
# measure NAME: the widths along every ninth source row from row 40 (below the editor's
# flickering cursor) in a new screenshot.
measure() {
    shot "$1/screen"
    convert "$work/$1/screen.png" -crop 1440x1080+240+0 +repage -depth 8 "txt:$work/$1/screen.txt"
    measured=$(awk -v sw=640 -v sh=480 -v tw=1440 -v th=1080 -v first=40 -v step=9 -f "$widths" \
        "$work/$1/expected.txt" "$work/$1/screen.txt")
}
field() { awk -v f="$1" '{for (i = 1; i < NF; ++i) if ($i == f) print $(i + 1)}' <<<"$measured"; }
# Enough runs measured, and at most a cell's worth of pixels that are no source pixel's (the
# editor's cursor flickers through tiles).
measured_enough() { (($(field runs) >= 300 && $(field foreign) <= 1500)); }
sharp_widths() {
    measure "$1"
    measured_enough && (($(field soft) <= 2)) && awk -v w="$(field worst)" 'BEGIN {exit !(w <= 0.5)}'
}
nearest_widths() {
    measure "$1"
    measured_enough && awk -v w="$(field worst)" 'BEGIN {exit !(w >= 0.7)}'
}
# until SECONDS COMMAND...: COMMAND again and again until it holds; 1 after SECONDS.
until_holds() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.2
    done
}

# 1. The default, through the band image (the path taken on Xvfb).
expected sharp
run sharp --
until_holds 30 sharp_widths sharp || fail "the default scaling does not show every pixel equally wide: $measured"
echo "ok: sharp by default: $measured"
stop sharp

# 2. Through SDL's renderer, where one can be made on this display.
expected renderer
run renderer VORBELLINE_PRESENT_PATH=renderer --
path_logged() { grep -q '^# ' "$work/renderer.log" 2>/dev/null; }
wait_for 30 path_logged || fail "the present log names no present path"
if grep -q '^# renderer' "$work/renderer.log"; then
    until_holds 30 sharp_widths renderer || fail "the renderer does not show every pixel equally wide: $measured"
    echo "ok: sharp through the renderer: $measured"
else
    echo "note: no renderer on this display ($(head -n 1 "$work/renderer.log")); its scaling is not checked"
fi
stop renderer

# 3. --classic scales as it always did: each pixel the nearest one's colour, 2 or 3 wide.
expected classic --classic
run classic -- --classic
xdotool mousemove 960 540 sleep 0.3 mousedown 3   # picture point (320, 240)
until_holds 30 nearest_widths classic || fail "--classic does not keep nearest-neighbour scaling: $measured"
echo "ok: --classic keeps nearest-neighbour: $measured"
xdotool mouseup 3
stop classic

failed=0
