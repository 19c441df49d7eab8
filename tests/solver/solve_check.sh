#!/usr/bin/env bash
# The clear check from the command line: solves a level, writes a script that the replay tool
# plays to the completion, and reports the levels it cannot complete with their blocks.
# usage: solve_check.sh VORBELLINE REPLAY RUN_SCENARIO FIXTURES WORKDIR CASE
set -uo pipefail
program=$1 replay=$2 grid=$3 fixtures=$4 work=$5 case=$6
mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAIL ($case): $*" >&2; exit 1; }

# Plays SCRIPT with the replay tool and checks that it ends in the completion: every block gone
# and the completion pause running (a death restarts the level with all its blocks).
replays_to_completion() {
    { cat "$1"; echo "state end.json"; } > checked.replay
    "$replay" --classic checked.replay > replay.log 2>&1 || fail "replay failed: $(cat replay.log)"
    grep -q '"blocksLeft": 0' end.json || fail "the replayed solution did not complete the level"
}

case $case in
solved)  # a level in the open: solved, the script replays to the completion
    "$grid" grid "$fixtures/two_blocks.level" two_blocks.lvl || exit 1
    "$program" --solve two_blocks.lvl --seconds 60 --out found.replay > out.txt; status=$?
    cat out.txt
    [ $status -eq 0 ] || fail "exit $status"
    grep -Eq '^completed in [0-9]+ frames of play' out.txt || fail "no frame count printed"
    replays_to_completion found.replay ;;
walled_fruit|walled_switch)  # cannot be completed: exit 3, the fruit listed
    "$grid" grid "$fixtures/$case.level" level.lvl || exit 1
    "$program" --solve level.lvl --seconds 20 > out.txt; status=$?
    cat out.txt
    [ $status -eq 3 ] || fail "exit $status, not 3"
    grep -q '^no solution found in' out.txt || fail "no 'no solution found' line"
    if [ "$case" = walled_fruit ]; then want='column 17, row 11'; else want='column 11, row 16'; fi
    grep -q "$want" out.txt || fail "the unreachable fruit ($want) is not listed" ;;
no_fruit)
    "$grid" grid "$fixtures/no_fruit.level" level.lvl || exit 1
    "$program" --solve level.lvl --seconds 5 > out.txt; status=$?
    cat out.txt
    [ $status -eq 3 ] || fail "exit $status, not 3"
    grep -q 'no counted block' out.txt || fail "no word of the missing counted block" ;;
not_a_level)  # the loader's message, exit 2
    printf 'short' > short.lvl
    "$program" --solve short.lvl 2> err.txt; status=$?
    [ $status -eq 2 ] || fail "exit $status, not 2"
    grep -q 'no level file' err.txt || fail "no loader message: $(cat err.txt)" ;;
sample_*)  # a sample level solved without its hand-made solution
    level="$fixtures/../../levels/level_${case#sample_}.lvl"
    "$program" --solve "$level" --seconds "${SOLVE_SECONDS:-120}" --out found.replay > out.txt; status=$?
    cat out.txt
    [ $status -eq 0 ] || fail "exit $status"
    replays_to_completion found.replay ;;
*) fail "unknown case" ;;
esac
echo "ok ($case)"
