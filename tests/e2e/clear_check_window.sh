#!/usr/bin/env bash
# End-to-end test of the editor's clear check in the real window under Xvfb, in one of two runs:
#   pace  F9 on a level whose only fruit lies beyond a teleport the ball cannot cross (no proof,
#         so the search runs its whole minute) answers "no way found" with the fruit's cell
#         outlined, while the frames keep their pace (a measurement: run it alone);
#   way   F9 on a level that can be completed finds the way (the check's child writes it and
#         ends, a notice shows), F9 again plays it: the ball moves with no key held; the check's
#         files are gone when the program ends.
# Usage: clear_check_window.sh VORBELLINE_EXE RUN_SCENARIO FIXTURES pace|way
set -euo pipefail

usage="usage: clear_check_window.sh VORBELLINE_EXE RUN_SCENARIO FIXTURES pace|way"
exe=$(realpath "${1:?$usage}")
grid=$(realpath "${2:?$usage}")
fixtures=$(realpath "${3:?$usage}")
run=${4:?$usage}
[[ $run == pace || $run == way ]] || { echo "$usage"; exit 2; }

work_name=clear_check_$run
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool xdpyinfo
need_tools FAIL import convert compare pgrep

start_xvfb
mkdir -p "$work/levels"
level=$([[ $run == pace ]] && echo teleport_sink || echo two_blocks)
"$grid" grid "$fixtures/$level.level" "$work/levels/level_001.lvl" >/dev/null

(cd "$work/levels" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy VORBELLINE_PRESENT_LOG="$work/presents.log" \
    "$exe" >"$work/program.out" 2>"$work/program.err") &
prog_pid=$!
wait_window
xdotool mousemove_relative -- -3000 -3000  # the pointer, and the editor's cursor, to the top-left

# A key held long enough for a polled keyboard to see it, then a frame or two with it up.
key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.2; }
# The picture is scaled by 2 to 1280 x 960 with 32 rows of black above and below.
region() { echo "$(($3 * 2))x$(($4 * 2))+$(($1 * 2))+$(($2 * 2 + 32))"; }  # X Y W H of the picture
pixel() {  # pixel X Y: the colour at (X, Y) of the 640 x 480 picture, as "R G B"
    import -window root "$work/screen.png" 2>/dev/null || return 1
    convert "$work/screen.png" -crop 1x1+$(($1 * 2))+$(($2 * 2 + 32)) -depth 8 txt:- |
        sed -nE 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/p'
}
presents_between() {  # presents_between T0 T1 (ns since the epoch, as the log has them)
    awk -v a="$1" -v b="$2" '!/^#/ && $1 >= a && $1 < b {n++} END {print n + 0}' "$work/presents.log"
}
# The check runs as a child of the program, on a copy of the level in $TMPDIR.
check_started() { compgen -G "$TMPDIR/vorbelline-check-*" >/dev/null; }
check_over() { program_alive && ! pgrep -P "$prog_pid" >/dev/null; }
notice_area=$(region 0 435 620 30)

# Load level_001.lvl through the menu, then the editor shown.
key Escape; key Down; key Return; key 0; key 0; key 1; key Return

if [[ $run == pace ]]; then
    # The fruit is cell (6, 5): its outline runs along the cell's left edge at x = 198.
    before=$(pixel 198 165)
    key F9
    t0=$(date +%s%N)
    outlined() { [[ $(pixel 198 165) =~ ^2[0-9][0-9]\ [0-9]{1,2}\ ([0-9]{1,2}|1[0-9]{2})$ ]] && [[ $(pixel 198 165) != "$before" ]]; }
    wait_for 90 outlined || fail "no outline on the fruit 90 s after F9 (it shows $(pixel 198 165), before $before)"
    t1=$(date +%s%N)
    echo "ok: the fruit no play broke is outlined after F9"
    wait_for 30 check_over || fail "the check still runs 30 s after its answer"
    key F12
    expect_f12_ending
    # The present log is whole once the program ended: the pace while the check ran.
    seconds=$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f", (b - a) / 1e9}')
    n=$(presents_between "$t0" "$t1")
    rate=$(awk -v n="$n" -v s="$seconds" 'BEGIN {printf "%.0f", n / s}')
    echo "ok: $n presents in the $seconds s the check ran: $rate a second"
    ((rate >= 50)) || fail "the frames lost their pace while the check ran: $rate presents a second"
else
    shot idle
    key F9
    wait_for 30 check_started || fail "F9 started no check (no check file in $TMPDIR after 30 s)"
    wait_for 60 check_over || fail "the check of a level in the open has not ended after 60 s"
    way=$(compgen -G "$TMPDIR/vorbelline-check-*/found.replay" | head -n 1) || true
    [[ -n $way ]] && grep -q "^# play" "$way" || fail "the check ended without writing a way: $(ls "$TMPDIR")"
    notice_shown() { (($(differ idle answer "$notice_area") > 100)); }
    expect_shot 30 answer "no notice after the check found the way" notice_shown
    echo "ok: F9 checks the level: the way is found and a notice shows"

    # The found way plays by itself: with no key held, the ball moves between two shots (the
    # editor's cursor cell and the notice line left out). The editor's picture stands still.
    playfield=$(region 0 40 632 390)
    moved() { (($(differ "$1" "$2" "$playfield") > 100)); }
    shot still_a
    shot still_b
    moved still_a still_b && fail "the editor's picture moves before F9 plays the way"
    key F9
    ball_moves() { shot play_a; sleep 0.1; shot play_b; moved play_a play_b; }
    wait_for 30 ball_moves || fail "F9 again did not play the found way: the picture stands still"
    echo "ok: F9 again plays the found way"
    key F12
    expect_f12_ending
    [[ -z $(ls -A "$TMPDIR") ]] || fail "the check's files are left: $(ls -A "$TMPDIR")"
    echo "ok: the check's files are gone when the program ends"
fi
failed=0
