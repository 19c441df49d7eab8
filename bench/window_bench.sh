#!/usr/bin/env bash
# Runs the real program under Xvfb at each screen size in two scenes, the idle editor and busy
# play (a level with over 250 moving things), and prints side by side: presents per second, the
# longest gaps between presents (p99), the program's and the X server's CPU (share of one core),
# the program's peak RSS, the present's own time p50/p99 (without the wait that stands in for
# vsync) and the time from the start to the first picture.
# Usage: window_bench.sh VORBELLINE_EXE [SECONDS]
# Environment: SIZES ("1280x1024 1920x1080"), SCENES ("idle busy"; also "overview", the whole-level
# view held with Space, and "help", the key page), CORES (a taskset list, e.g. "0" for one core),
# ARGS (extra program options), VORBELLINE_WHOLE_FRAMES=1 (send the whole picture at every present,
# for comparison).
set -euo pipefail

exe=$(realpath "${1:?usage: window_bench.sh VORBELLINE_EXE [SECONDS]}")
seconds=${2:-10}
sizes=${SIZES:-1280x1024 1920x1080}
scenes=${SCENES:-idle busy}
for tool in Xvfb xdpyinfo xdotool; do
    command -v "$tool" >/dev/null || { echo "window_bench: $tool is not installed (xvfb, x11-utils, xdotool)"; exit 1; }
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
        Xvfb ":$n" -screen 0 "${size}x24" -ardelay 5000 -arinterval 1000 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for tries in $(seq 100); do
            xdpyinfo -display ":$n" >/dev/null 2>&1 && { display=":$n"; return 0; }
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""
    done
    echo "window_bench: could not start Xvfb"; exit 1
}

# The busy scene's level (253 objects in play): the ball bouncing in a closed box, pulsing
# teleport entries in the top rows and the bottom row, three rows of airships, a row of walkers on
# a floor, and rows of crawlers below it.
busy_level() {
    local cells=() c r code
    for ((r = 0; r < 20; ++r)); do
        for ((c = 0; c < 24; ++c)); do
            code=34
            if (((r == 0 || r == 4) && c <= 4)) || (((c == 0 || c == 4) && r <= 4)); then code=7; fi
            ((r == 2 && c == 2)) && code=35                                       # the ball
            ((r >= 1 && r <= 3 && c >= 6)) && code=$((46 + (c + r) % 5))
            ((r >= 5 && r <= 7 && c >= 6)) && code=$(((c + r) % 2 ? 42 : 44))
            ((r == 9)) && code=58
            ((r == 10)) && code=7
            ((r >= 12 && r <= 18 && r % 2 == 0)) && code=$((73 + (c + r / 2) % 4))
            ((r == 19)) && code=$((46 + c % 5))
            cells+=("$code")
        done
    done
    { for code in "${cells[@]}"; do printf "\\x$(printf %02x "$code")"; done; printf '\x03'; } >"$1"
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
ticks_per_s=$(getconf CLK_TCK)
share() { awk -v c="$1" -v t="$ticks_per_s" -v ns="$2" 'BEGIN {printf "%.1f", 100 * c / t / (ns / 1e9)}'; }
key() { DISPLAY=$display xdotool keydown "$1"; sleep 0.15; DISPLAY=$display xdotool keyup "$1"; sleep 0.2; }

paths=""
printf '%-10s %-5s %8s %10s %9s %9s %9s %8s %8s %8s\n' size scene presents/s p99_gap_ms prog_cpu% xvfb_cpu% \
    peak_MiB p50_ms p99_ms first_ms
for size in $sizes; do
    for scene in $scenes; do
        start_xvfb "$size"
        rm -rf "$work/run" && mkdir "$work/run"
        # The busy level arrives as unsaved work, which the program restores at its start.
        [[ $scene == busy ]] && busy_level "$work/run/unsaved_level.lvl"
        t0=$(date +%s%N)
        (cd "$work/run" && exec env -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy \
            VORBELLINE_PRESENT_LOG="$work/presents.log" ${CORES:+taskset -c "$CORES"} "$exe" ${ARGS:-} \
            >"$work/out" 2>"$work/err") &
        prog_pid=$!
        sleep 1
        kill -0 "$prog_pid" 2>/dev/null || { echo "window_bench: the program ended early:"; cat "$work/err"; exit 1; }
        if [[ $scene == busy ]]; then
            key Tab; key space   # play, and the ball starts
            sleep 1
        fi
        if [[ $scene == overview ]]; then
            key h; key h         # the key page opened and closed: the start card is gone
            DISPLAY=$display xdotool keydown space
            sleep 1
        fi
        if [[ $scene == help ]]; then key h; sleep 1; fi
        c1=$(cpu_ticks "$prog_pid"); x1=$(cpu_ticks "$xvfb_pid"); w1=$(date +%s%N)
        sleep "$seconds"
        c2=$(cpu_ticks "$prog_pid"); x2=$(cpu_ticks "$xvfb_pid"); w2=$(date +%s%N)
        peak_kib=$(awk '/^VmHWM/ {print $2}' "/proc/$prog_pid/status")
        kill -TERM "$prog_pid"
        wait "$prog_pid" || true
        prog_pid=""
        kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""

        [[ -s $work/presents.log ]] || { echo "window_bench: no presents logged"; cat "$work/err"; exit 1; }
        first_ms=$(awk -v t0="$t0" '!/^#/ {printf "%.0f", ($1 - t0) / 1e6; exit}' "$work/presents.log")
        path=$(sed -n 's/^# //p' "$work/presents.log" | head -n 1)
        # Presents inside the measured window: their count, own times and the gaps between them.
        awk -v a="$w1" -v b="$w2" '!/^#/ && $1 >= a && $1 < b' "$work/presents.log" >"$work/window.log"
        count=$(wc -l <"$work/window.log")
        rate=$(awk -v n="$count" -v ns="$((w2 - w1))" 'BEGIN {printf "%.1f", n / (ns / 1e9)}')
        pct() { sort -n | awk -v p="$1" '{v[NR] = $1} END {i = int(NR * p); if (i < 1) i = 1; printf "%.2f", v[i] / 1e6}'; }
        p50=$(awk '{print $2}' "$work/window.log" | pct 0.50)
        p99=$(awk '{print $2}' "$work/window.log" | pct 0.99)
        gap99=$(awk 'NR > 1 {print $1 - prev} {prev = $1}' "$work/window.log" | pct 0.99)
        printf '%-10s %-5s %8s %10s %9s %9s %9.1f %8s %8s %8s\n' "$size" "$scene" "$rate" "$gap99" \
            "$(share "$((c2 - c1))" "$((w2 - w1))")" "$(share "$((x2 - x1))" "$((w2 - w1))")" \
            "$(awk -v k="$peak_kib" 'BEGIN {print k / 1024}')" "$p50" "$p99" "$first_ms"
        rm -f "$work/presents.log"
    done
    paths+="  $size: $path"$'\n'
done
printf 'present path:\n%s' "$paths"
echo "goals at 1920x1080: idle program and X server at most 3 % each, busy at most 3 % and 2 %;"
echo "  first picture under 40 ms, peak at most 24 MiB, 60 presents a second with p99 gaps under 20 ms"
