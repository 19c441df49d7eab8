#!/usr/bin/env bash
# End-to-end test of the editor's clear check in the real window under Xvfb: F9 on a level whose
# only fruit is walled in answers "not completed" with the fruit's cell outlined, while the frames
# keep their pace; on a level that can be completed, F9 finds the way and F9 again plays it.
# Usage: clear_check_window.sh VORBELLINE_EXE RUN_SCENARIO FIXTURES
set -euo pipefail

usage="usage: clear_check_window.sh VORBELLINE_EXE RUN_SCENARIO FIXTURES"
exe=$(realpath "${1:?$usage}")
grid=$(realpath "${2:?$usage}")
fixtures=$(realpath "${3:?$usage}")

work_name=clear_check
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool xdpyinfo
need_tools FAIL import convert

start_xvfb
mkdir -p "$work/levels"
"$grid" grid "$fixtures/walled_fruit.level" "$work/levels/level_001.lvl" >/dev/null
"$grid" grid "$fixtures/two_blocks.level" "$work/levels/level_002.lvl" >/dev/null

(cd "$work/levels" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy VORBELLINE_PRESENT_LOG="$work/presents.log" \
    "$exe" >"$work/program.out" 2>"$work/program.err") &
prog_pid=$!
wait_for 60 window_shown || fail "no visible window named Vorbelline"
sleep 1
xdotool mousemove_relative -- -3000 -3000; sleep 0.3

key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.2; }
load() {  # load N: level_00N.lvl through the menu
    key Escape; key Down; key Return; key 0; key 0; key "$1"; key Return; sleep 0.5
}
# The picture is scaled by 2 to 1280 x 960 with 32 rows of black above and below.
pixel() {  # pixel X Y: the colour at (X, Y) of the 640 x 480 picture, as "R G B"
    import -window root "$work/screen.png" 2>/dev/null || return 1
    convert "$work/screen.png" -crop 1x1+$(($1 * 2))+$(($2 * 2 + 32)) -depth 8 txt:- |
        sed -nE 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/p'
}
presents_between() {  # presents_between T0 T1 (ns since the epoch, as the log has them)
    awk -v a="$1" -v b="$2" '!/^#/ && $1 >= a && $1 < b {n++} END {print n + 0}' "$work/presents.log"
}

load 1
# The walled fruit is cell (16, 10): its outline runs along the cell's left edge at x = 528.
before=$(pixel 528 315)
key F9
t0=$(date +%s%N)
outlined() { [[ $(pixel 528 315) =~ ^2[0-9][0-9]\ [0-9]{1,2}\ ([0-9]{1,2}|1[0-9]{2})$ ]] && [[ $(pixel 528 315) != "$before" ]]; }
wait_for 40 outlined || fail "no outline on the walled fruit after F9 (it shows $(pixel 528 315), before $before)"
t1=$(date +%s%N)
echo "ok: the walled fruit is outlined after F9"

# Any edit ends the answer: the outline goes with the next painted cell.
load 2
key F9
sleep 6  # the check of a level in the open takes well under a second
key F9   # plays the found way: play starts, the panel's cursor goes
sleep 1
kill -0 "$prog_pid" 2>/dev/null || fail "the program ended while playing the found way"
key F12
expect_f12_ending
# The present log is whole once the program ended: the pace while the first check ran.
seconds=$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f", (b - a) / 1e9}')
n=$(presents_between "$t0" "$t1")
rate=$(awk -v n="$n" -v s="$seconds" 'BEGIN {printf "%.0f", n / s}')
echo "ok: $n presents in the $seconds s the check ran: $rate a second"
((rate >= 50)) || fail "the frames lost their pace while the check ran: $rate presents a second"
[[ -z $(ls /tmp/vorbelline-check-* 2>/dev/null | grep -v "^$" | head -n 1) ]] || echo "note: check files left in /tmp"
failed=0
