#!/bin/sh
# The scenario checker's own test: it reports every failing check with the actual value, and
# rejects bad fixtures, bad check lines and a work folder that it did not make.
# Usage: self_test.sh RUN_SCENARIO REPLAY_TOOL WORK_FOLDER
run=$1 tool=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# A scenario whose checks half hold: status 1 and exactly the messages listed.
out=$("$run" "$tool" "$here/grid.replay" "$work/grid"); status=$?
echo "$out"
[ $status -eq 1 ] || fail "grid: status $status, expected 1"
while IFS= read -r line; do
    printf '%s\n' "$out" | grep -qxF -- "$line" || fail "missing message: $line"
done < "$here/grid.messages"

# Bad text grids: status 2 and the line at fault.
row=". . . . . . . . . . . . . . . . . . . . . . . ."
grid() { for i in $(seq "$1"); do echo "$row"; done; }
check_grid() {  # CASE EXPECTED-MESSAGE, the grid text on stdin
    cat > "$work/bad.level"
    msg=$("$run" grid "$work/bad.level" "$work/bad.lvl" 2>&1); status=$?
    [ $status -eq 2 ] && printf '%s\n' "$msg" | grep -qF -- "$2" || fail "$1: status $status, '$msg'"
}
mkdir -p "$work"
{ grid 5; echo "$row ."; grid 14; } | check_grid "long row" "bad.level:6: a row has 24 cells, this one 25"
{ echo "background 3"; echo "256 ${row#. }"; grid 19; } | check_grid "big code" "bad.level:2: cell '256' is neither"
grid 19 | check_grid "short grid" "the grid has 19 rows, a level 20"
{ grid 21; } | check_grid "long grid" "bad.level:21: more than 20 rows"
{ grid 1; echo "background 2"; grid 19; } | check_grid "late background" "bad.level:2: background comes once"

# A check line without a value, and a work folder holding someone's file.
mkdir -p "$work/bad" && cp "$here/grid.replay" "$work/bad/x.replay" && printf 'exit 0\ns.json frame\n' > "$work/bad/x.expect"
msg=$("$run" "$tool" "$work/bad/x.replay" "$work/x" 2>&1); status=$?
[ $status -eq 2 ] && printf '%s\n' "$msg" | grep -qF "x.expect:2: a check is FILE PATH [OP] VALUE" || fail "bad check: $status, '$msg'"
mkdir -p "$work/kept" && echo keep > "$work/kept/file"
msg=$("$run" "$tool" "$here/grid.replay" "$work/kept" 2>&1); status=$?
[ $status -eq 2 ] && [ -f "$work/kept/file" ] || fail "foreign work folder: $status, '$msg'"

exit $failed
