#!/usr/bin/env bash
# The clear check on the twelve sample levels, three times each: the median search time and the
# frames of play of each level's way, each way checked by the replay tool; the made levels of the
# check's tests, once each; each sample with a fruit walled in, which the check proves not
# completable; and a level whose only fruit is walled in.
# Usage: solve_bench.sh VORBELLINE REPLAY RUN_SCENARIO SOURCE_DIR
set -euo pipefail
exe=$(realpath "$1") replay=$(realpath "$2") grid=$(realpath "$3") src=$(realpath "$4")
work=$(mktemp -d /tmp/vorbelline-solve-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
printf '%-8s %10s %10s %s\n' level median_s frames replayed
for n in $(seq -f %03g 1 12); do
    times=()
    for run in 1 2 3; do
        start=$(date +%s.%N)
        "$exe" --solve "$src/levels/level_$n.lvl" --seconds 60 --out "way_$n.replay" >"out_$n.txt" || { echo "$n: not solved"; exit 1; }
        times+=("$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {printf "%.2f", b - a}')")
    done
    { cat "way_$n.replay"; echo "state end.json"; } > check.replay
    "$replay" check.replay >/dev/null
    grep -q '"blocksLeft": 0' end.json && ok=yes || ok=NO
    frames=$(sed -nE 's/^completed in ([0-9]+) frames.*/\1/p' "out_$n.txt")
    printf '%-8s %10s %10s %s\n' "$n" "$(printf '%s\n' "${times[@]}" | median)" "$frames" "$ok"
done
seconds_since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN {printf "%.2f", b - a}'; }
# The made levels of the check's tests: the completable ones solved, the others proved (or, for
# the teleport that sends the ball back, searched for their whole time).
printf '\n%-18s %8s %s\n' level seconds answer
for name in wait_walker no_return iced_launch corner_walls background_walls side_gate walled_fruit walled_switch teleport_sink; do
    "$grid" grid "$src/tests/solver/$name.level" "made_$name.lvl" >/dev/null
    start=$(date +%s.%N)
    "$exe" --solve "made_$name.lvl" --seconds 10 > "made_$name.txt" || true
    printf '%-18s %8s %s\n' "$name" "$(seconds_since "$start")" "$(head -n 1 "made_$name.txt")"
done
# Each sample with its first counted block walled in by stone: proved not completable at once.
printf '\n%-8s %8s %s\n' walled seconds answer
for n in $(seq -f %03g 1 12); do
    cp "$src/levels/level_$n.lvl" "walled_$n.lvl"
    first=$(od -An -tu1 -v -N 480 "walled_$n.lvl" | tr -s ' ' '\n' | grep -v '^$' | awk '$1 >= 21 && $1 <= 27 {print NR - 1; exit}')
    c=$((first % 24)) r=$((first / 24))
    for dc in -1 0 1; do for dr in -1 0 1; do
        x=$((c + dc)) y=$((r + dr))
        if ((dc == 0 && dr == 0 || x < 0 || x > 23 || y < 0 || y > 19)); then continue; fi
        printf '\007' | dd of="walled_$n.lvl" bs=1 seek=$((y * 24 + x)) conv=notrunc status=none
    done; done
    start=$(date +%s.%N)
    "$exe" --solve "walled_$n.lvl" --seconds 60 > "walled_$n.txt" || true
    printf '%-8s %8s %s\n' "$n" "$(seconds_since "$start")" "$(head -n 1 "walled_$n.txt")"
done
