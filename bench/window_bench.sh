#!/usr/bin/env bash
# Runs the real program under Xvfb at each screen size and prints presents per second, the
# process's CPU (share of one core), peak RSS, the present's own time p50/p99 (without the wait
# that stands in for vsync), the wait's CPU, the interval between presents p99 and the time from
# the start to the first picture.
# Usage: window_bench.sh VORBELLINE_EXE [SECONDS]
# Environment: SIZES ("1280x1024 1920x1080"), CORES (a taskset list, e.g. "0" for one core),
# ARGS (extra program options).
set -euo pipefail

exe=$(realpath "${1:?usage: window_bench.sh VORBELLINE_EXE [SECONDS]}")
seconds=${2:-10}
sizes=${SIZES:-1280x1024 1920x1080}
for tool in Xvfb xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "window_bench: $tool is not installed (xvfb, x11-utils)"; exit 1; }
done

work=$(mktemp -d /tmp/vorbelline-bench.XXXXXX)
export XDG_CONFIG_HOME="$work/config"  # the measured runs start from no remembered settings
xvfb_pid="" prog_pid=""
cleanup() {
    [[ -n $prog_pid ]] && kill -9 "$prog_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
    local size=$1 n tries
    for n in $(seq 150 199); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for tries in $(seq 100); do
            xdpyinfo -display ":$n" >/dev/null 2>&1 && { display=":$n"; return 0; }
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""
    done
    echo "window_bench: could not start Xvfb"; exit 1
}

paths=""
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
ticks_per_s=$(getconf CLK_TCK)

printf '%-10s %8s %7s %9s %9s %9s %9s %10s %8s\n' size presents/s cpu% peak_MiB p50_ms p99_ms wait_cpu% p99_gap_ms first_ms
for size in $sizes; do
    start_xvfb "$size"
    rm -f "$work/presents.log"
    t0=$(date +%s%N)
    (cd "$work" && exec env -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy \
        VORBELLINE_PRESENT_LOG="$work/presents.log" ${CORES:+taskset -c "$CORES"} "$exe" ${ARGS:-} \
        >"$work/out" 2>"$work/err") &
    prog_pid=$!
    sleep 1
    kill -0 "$prog_pid" 2>/dev/null || { echo "window_bench: the program ended early:"; cat "$work/err"; exit 1; }
    c1=$(cpu_ticks "$prog_pid"); w1=$(date +%s%N)
    sleep "$seconds"
    c2=$(cpu_ticks "$prog_pid"); w2=$(date +%s%N)
    peak_kib=$(awk '/^VmHWM/ {print $2}' "/proc/$prog_pid/status")
    kill -TERM "$prog_pid"
    wait "$prog_pid" || true
    prog_pid=""
    kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""

    [[ -s $work/presents.log ]] || { echo "window_bench: no presents logged"; cat "$work/err"; exit 1; }
    cpu=$(awk -v c="$((c2 - c1))" -v t="$ticks_per_s" -v ns="$((w2 - w1))" 'BEGIN {printf "%.1f", 100 * c / t / (ns / 1e9)}')
    first_ms=$(awk -v t0="$t0" '!/^#/ {printf "%.0f", ($1 - t0) / 1e6; exit}' "$work/presents.log")
    path=$(sed -n 's/^# //p' "$work/presents.log" | head -n 1)
    # Presents inside the measured window: their count, own times, waits and the gaps between them.
    awk -v a="$w1" -v b="$w2" '!/^#/ && $1 >= a && $1 < b' "$work/presents.log" >"$work/window.log"
    count=$(wc -l <"$work/window.log")
    rate=$(awk -v n="$count" -v ns="$((w2 - w1))" 'BEGIN {printf "%.1f", n / (ns / 1e9)}')
    pct() { sort -n | awk -v p="$1" '{v[NR] = $1} END {i = int(NR * p); if (i < 1) i = 1; printf "%.2f", v[i] / 1e6}'; }
    p50=$(awk '{print $2}' "$work/window.log" | pct 0.50)
    p99=$(awk '{print $2}' "$work/window.log" | pct 0.99)
    gap99=$(awk 'NR > 1 {print $1 - prev} {prev = $1}' "$work/window.log" | pct 0.99)
    # The CPU time the program thread spent inside the waits (the log's 4th field), as a share of a core.
    wait_cpu=$(awk -v ns="$((w2 - w1))" '{s += $4} END {printf "%.1f", 100 * s / ns}' "$work/window.log")
    printf '%-10s %8s %7s %9.1f %9s %9s %9s %10s %8s\n' "$size" "$rate" "$cpu" "$(awk -v k="$peak_kib" 'BEGIN {print k / 1024}')" \
        "$p50" "$p99" "$wait_cpu" "$gap99" "$first_ms"
    paths+="  $size: $path"$'\n'
done
printf 'present path:\n%s' "$paths"

