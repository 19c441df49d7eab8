#!/usr/bin/env bash
# The clear check on the twelve sample levels, three times each: the median search time and the
# frames of play of each level's way, each way checked by the replay tool; and a level whose only
# fruit is walled in, reported as not completed with that fruit.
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
"$grid" grid "$src/tests/solver/walled_fruit.level" walled.lvl >/dev/null
start=$(date +%s.%N)
"$exe" --solve walled.lvl --seconds 30 > walled.txt || true
printf 'walled-in fruit: %.1f s, %s\n' "$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {print b - a}')" "$(tail -n 1 walled.txt | sed 's/^ *//')"
