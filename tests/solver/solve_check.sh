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
walled_fruit|walled_switch)  # proved not completable before any search: exit 4, the fruit listed
    "$grid" grid "$fixtures/$case.level" level.lvl || exit 1
    "$program" --solve level.lvl --seconds 20 > out.txt; status=$?
    cat out.txt
    [ $status -eq 4 ] || fail "exit $status, not 4"
    grep -q '^cannot be completed: 1 counted block can never be reached' out.txt || fail "no proof line"
    if [ "$case" = walled_fruit ]; then want='column 17, row 11'; else want='column 11, row 16'; fi
    grep -q "$want" out.txt || fail "the unreachable fruit ($want) is not listed" ;;
no_way)  # not completable, but nothing proves it: the search's answer says only what it found
    "$grid" grid "$fixtures/teleport_sink.level" level.lvl || exit 1
    "$program" --solve level.lvl --seconds 3 > out.txt; status=$?
    cat out.txt
    [ $status -eq 3 ] || fail "exit $status, not 3"
    grep -q '^no way found in 3 s$' out.txt || fail "no 'no way found' line"
    grep -q 'column 7, row 6' out.txt || fail "the fruit beyond the teleport is not listed"
    ! grep -qi 'cannot\|every state' out.txt || fail "the answer claims more than the search found" ;;
map)  # --map: where the ball may ever be and the fruit it never can, from a proof; where the
     # plays went and the fruit none broke, from a search that found no way
    "$grid" grid "$fixtures/side_gate.level" level.lvl || exit 1
    "$program" --solve level.lvl --map proof.map > out.txt; status=$?
    [ $status -eq 4 ] || fail "exit $status, not 4"
    [ "$(wc -l < proof.map)" = 20 ] && ! grep -qvE '^.{24}$' proof.map || fail "not a 24 x 20 grid: $(cat proof.map)"
    [ "$(sed -n 1p proof.map)" = oooooooooooooooooooooooo ] || fail "the open top is not all reached: $(cat proof.map)"
    [ "$(sed -n 10p proof.map)" = '########################' ] || fail "the wall row: $(sed -n 10p proof.map)"
    [ "$(sed -n 15p proof.map | cut -c12)" = X ] || fail "the walled fruit is not X: $(sed -n 15p proof.map)"
    [ "$(sed -n 4p proof.map | cut -c19)" = '*' ] || fail "the open fruit is not *: $(sed -n 4p proof.map)"
    "$grid" grid "$fixtures/teleport_sink.level" level.lvl || exit 1
    "$program" --solve level.lvl --seconds 2 --map search.map > out.txt; status=$?
    [ $status -eq 3 ] || fail "exit $status, not 3"
    [ "$(sed -n 6p search.map | cut -c1-9)" = '#ooo..?.#' ] || fail "the corridor's row: $(sed -n 6p search.map)"
    "$program" --solve level.lvl --map level.lvl > out.txt 2> err.txt; status=$?
    [ $status -eq 2 ] && grep -q "cannot write the map to 'level.lvl'" err.txt || fail "a map over the level: exit $status" ;;
no_fruit)
    "$grid" grid "$fixtures/no_fruit.level" level.lvl || exit 1
    "$program" --solve level.lvl --seconds 5 > out.txt; status=$?
    cat out.txt
    [ $status -eq 4 ] || fail "exit $status, not 4"
    grep -q 'no counted block' out.txt || fail "no word of the missing counted block" ;;
out_refused)  # an --out that would harm the level or cannot be written: refused before the search
    "$grid" grid "$fixtures/walled_fruit.level" level.lvl || exit 1
    cp level.lvl original.lvl && ln level.lvl hard.lvl && mkdir folder
    outs=(level.lvl hard.lvl folder folder/ missing/found.replay /proc/found.replay)
    if [ "$(id -u)" != 0 ]; then mkdir locked && chmod 0500 locked && outs+=(locked/found.replay); fi
    for out in "${outs[@]}"; do
        # A refusal after the search would wait for its whole day: the timeout tells.
        timeout 120 "$program" --solve level.lvl --seconds 86400 --out "$out" > out.txt 2> err.txt; status=$?
        [ $status -eq 2 ] || fail "--out $out: exit $status, not 2"
        grep -q "cannot write the script to '$out'" err.txt || fail "--out $out: $(cat err.txt)"
        [ ! -s out.txt ] || fail "--out $out: the search ran: $(cat out.txt)"
        cmp -s level.lvl original.lvl || fail "--out $out: the level changed"
    done ;;
out_link)  # a link at --out is replaced by the script, the file it pointed to is left as it was
    "$grid" grid "$fixtures/two_blocks.level" two_blocks.lvl || exit 1
    echo precious > other.txt && ln -s other.txt found.replay
    "$program" --solve two_blocks.lvl --out found.replay > out.txt; status=$?
    [ $status -eq 0 ] || fail "exit $status"
    [ "$(cat other.txt)" = precious ] || fail "the link's target was written"
    [ -f found.replay ] && [ ! -L found.replay ] || fail "--out is still a link"
    replays_to_completion found.replay ;;
odd_names)  # any level name round-trips through the script's quoted level line
    "$grid" grid "$fixtures/two_blocks.level" two_blocks.lvl || exit 1
    names=("with space #1.lvl" $'new\nline.lvl' 'quote" and back\slash.lvl' $'tab\tand \x01.lvl')
    for name in "${names[@]}"; do
        cp two_blocks.lvl "$name"
        "$program" --solve "$name" --out found.replay > out.txt; status=$?
        [ $status -eq 0 ] || fail "'$name': exit $status"
        [ "$(grep -c '^level ' found.replay)" = 1 ] || fail "'$name': the level line is broken: $(head -3 found.replay)"
        replays_to_completion found.replay
    done ;;
equals_options)  # --solve=FILE as the other options take their values
    "$grid" grid "$fixtures/two_blocks.level" two_blocks.lvl || exit 1
    "$program" --solve=two_blocks.lvl --seconds=60 --out=found.replay > out.txt; status=$?
    [ $status -eq 0 ] || fail "exit $status"
    replays_to_completion found.replay ;;
affinity)  # one worker for each CPU the process may use
    command -v taskset > /dev/null || { echo "no taskset: skipped"; exit 0; }
    [ "$(nproc --all)" -ge 2 ] || { echo "one CPU: skipped"; exit 0; }
    "$grid" grid "$fixtures/two_blocks.level" two_blocks.lvl || exit 1
    VORBELLINE_SOLVE_DEBUG=1 taskset -c 0-1 "$program" --solve two_blocks.lvl > out.txt 2> err.txt; status=$?
    [ $status -eq 0 ] || fail "exit $status"
    workers=$(grep -c '^worker ' err.txt)
    [ "$workers" = 2 ] || fail "$workers workers on two CPUs" ;;
not_a_level)  # the loader's message, exit 2
    printf 'short' > short.lvl
    "$program" --solve short.lvl 2> err.txt; status=$?
    [ $status -eq 2 ] || fail "exit $status, not 2"
    grep -q 'no level file' err.txt || fail "no loader message: $(cat err.txt)" ;;
made_*)  # a made level, by the table below: its hand-made replay completes it and the check finds
    # a way within the budget, or the check proves within the budget that it cannot be completed
    name=${case#made_}
    #       name              budget  answer
    table="wait_walker        30      completed
           no_return          30      completed
           iced_launch        30      completed
           corner_walls       10      column 13, row 11
           background_walls   10      column 17, row 11
           side_gate          10      column 12, row 15"
    row=$(awk -v n="$name" '$1 == n' <<<"$table")
    [ -n "$row" ] || fail "no row in the table"
    budget=$(awk '{print $2}' <<<"$row") answer=$(awk '{$1 = $2 = ""; sub(/^ +/, ""); print}' <<<"$row")
    "$grid" grid "$fixtures/$name.level" level.lvl || exit 1
    "$program" --solve level.lvl --seconds "$budget" --out found.replay > out.txt; status=$?
    cat out.txt
    if [ "$answer" = completed ]; then
        replays_to_completion "$fixtures/$name.replay"
        [ $status -eq 0 ] || fail "exit $status: no way found in $budget s"
        replays_to_completion found.replay
    else
        [ $status -eq 4 ] || fail "exit $status, not 4"
        grep -q "^cannot be completed: 1 counted block can never be reached" out.txt || fail "no proof"
        grep -q "$answer" out.txt || fail "the unreachable fruit ($answer) is not listed"
    fi ;;
sample_*)  # a sample level solved without its hand-made solution
    level="$fixtures/../../levels/level_${case#sample_}.lvl"
    "$program" --solve "$level" --seconds "${SOLVE_SECONDS:-120}" --out found.replay > out.txt; status=$?
    cat out.txt
    [ $status -eq 0 ] || fail "exit $status"
    replays_to_completion found.replay ;;
*) fail "unknown case" ;;
esac
echo "ok ($case)"
