#!/usr/bin/env bash
# Saves to new and to existing numbers killed with SIGKILL at random moments, KILLS times:
# afterwards every level file is absent or a whole level (481 bytes, one value throughout), never
# an empty or torn file; the next start of the program removes the temporary files the kills
# left once they are older than a minute.
# Usage: save_kill_loop.sh SAVE_LOOP_EXE REPLAY_EXE [KILLS]
set -euo pipefail
loop=$(realpath "${1:?usage: save_kill_loop.sh SAVE_LOOP_EXE REPLAY_EXE [KILLS]}")
replay=$(realpath "${2:?usage: save_kill_loop.sh SAVE_LOOP_EXE REPLAY_EXE [KILLS]}")
kills=${3:-60}
work=$(mktemp -d /tmp/vorbelline-kill.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

check_levels() {
    compgen -G 'level_*.lvl' >/dev/null || return 0
    local bad
    bad=$(stat -c '%s %n' level_*.lvl | awk '$1 != 481 { print $2 " has " $1 " bytes" }')
    [[ -z $bad ]] || { echo "FAIL: after kill $1, $bad"; exit 1; }
    # All files are 481 bytes: one line of od each, which must hold a single value.
    bad=$(od -An -v -tu1 -w481 level_*.lvl | awk '{ for (i = 2; i <= NF; i++) if ($i != $1) { print NR; exit } }')
    [[ -z $bad ]] || { echo "FAIL: after kill $1, level file number $bad in order mixes two levels"; exit 1; }
}

start=0
for ((k = 1; k <= kills; k++)); do
    "$loop" "$start" &
    pid=$!
    sleep "0.0$((RANDOM % 9 + 1))$((RANDOM % 10))"
    kill -9 "$pid" 2>/dev/null || { echo "FAIL: the save loop ended by itself"; exit 1; }
    wait "$pid" 2>/dev/null || true
    check_levels "$k"
    start=$((start + 7 + RANDOM % 13))
done
made=$(ls level_*.lvl | wc -l)
temps=$(find . -maxdepth 1 -name '.level_*.lvl.*' | wc -l)
echo "ok: $kills kills, $made level files all whole, $temps temporary files left by the kills"
((made > 0)) || { echo "FAIL: no save finished"; exit 1; }

# The next start: the temporary files are older than a minute by then (aged here, not waited for).
find . -maxdepth 1 -name '.level_*.lvl.*' -exec touch -d '2 minutes ago' {} +
printf 'frames 2\n' >start.replay
"$replay" start.replay >/dev/null
left=$(find . -maxdepth 1 -name '.level_*.lvl.*' | wc -l)
[[ $left == 0 ]] || { echo "FAIL: $left temporary files remain after the next start"; exit 1; }
echo "ok: the next start removed them"
