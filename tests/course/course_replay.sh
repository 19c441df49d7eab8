#!/usr/bin/env bash
# A course of three levels played by the replay tool with the scripts that complete them; the
# best times file it leaves, read again by a second course, and a damaged one.
# usage: course_replay.sh REPLAY RUN_SCENARIO SOLVER_FIXTURES WORKDIR CASE
set -uo pipefail
replay=$1 grid=$2 fixtures=$3 work=$4 case=$5
rm -rf "$work" && mkdir -p "$work/levels" && cd "$work" || exit 1
fail() { echo "FAIL ($case): $*" >&2; exit 1; }
export XDG_STATE_HOME=$work/state
times=$XDG_STATE_HOME/vorbelline/times.ini
made=(wait_walker no_return iced_launch)

# The levels, in the course's order, and one script that plays each one's way after its start
# key and waits out its celebration; shots of the third's banner and of the table.
for i in 0 1 2; do
    "$grid" grid "$fixtures/${made[$i]}.level" "levels/level_00$((i + 1)).lvl" || fail "no level ${made[$i]}"
done
{
    for i in 0 1 2; do
        printf 'frames 1\ndown space\nframes 1\nup space\nframes 1\n'
        sed -n '/^# play/,$p' "$fixtures/${made[$i]}.replay" | grep -v '^#'
        printf 'up left\nup right\nup space\n'
        if [ "$i" = 2 ]; then printf 'frames 20\nshot banner.png\nstate banner.json\n'; fi
        printf 'frames 200\n'
    done
    printf 'shot table.png\nstate table.json\ndown return\nframes 1\nup return\nframes 2\nstate end.json\n'
} > course.replay

field() { grep -o "\"$2\": [-0-9]*" "$1" | head -1 | grep -o '[-0-9]*$'; }
run_course() {
    "$replay" --course levels course.replay > replay.log 2>&1 || fail "the replay failed: $(cat replay.log)"
    [ "$(field table.json courseTableShown)" = 1 ] || fail "the course did not reach its table"
    [ "$(field end.json courseActive)" = 0 ] && [ "$(field end.json editorMode)" = 1 ] ||
        fail "Return on the table did not go back to the editor"
}
entries() { grep -cE '^[0-9a-f]{16}=[0-9]+ -$' "$times"; }

run_course
[ -f "$times" ] || fail "no times file at $times"
[ "$(entries)" = 3 ] || fail "not one best time for each of the three levels: $(cat "$times")"
[ "$(field banner.json completionBest)" = 1 ] || fail "the first completion is no new best"
best=$(field banner.json completionCs)
grep -q "=$best -$" "$times" || fail "the third level's time $best is not the one kept"

case $case in
through) ;;
again)  # the same plays again: the kept times are read back, equal, so no new best
    cp "$times" first.ini
    run_course
    [ "$(field banner.json completionBest)" = 0 ] || fail "an equal time counted as a new best"
    [ "$(field banner.json completionOtherCs)" = "$best" ] || fail "the banner does not show the kept best"
    cmp -s first.ini "$times" || fail "the times file changed without a new best" ;;
damaged)  # bad lines are passed over with a notice; the good ones still count
    { echo 'not a line of times'; echo '0123=12 -'; cat "$times"; echo 'ffffffffffffffff=12x -'; } > bad.ini
    cp bad.ini "$times"
    run_course
    grep -q 'times file .* is damaged' replay.log || fail "no word of the damaged file: $(cat replay.log)"
    [ "$(field banner.json completionOtherCs)" = "$best" ] || fail "a good line of the damaged file was lost"
    # A folder in the file's place: no times kept, the course plays all the same.
    rm -f "$times" && mkdir "$times"
    run_course
    [ "$(field banner.json completionBest)" = 1 ] || fail "with no readable file the time is not the best" ;;
esac
echo "ok ($case)"
