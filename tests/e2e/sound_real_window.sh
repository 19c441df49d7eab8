#!/usr/bin/env bash
# End-to-end test of the sound of the real executable under Xvfb, recorded by SDL's disk audio
# driver and measured with sox: menu bleeps and bounces are heard and never pass -1 dBFS; the
# sound keys and Alt+Enter are written to the settings file, which the next start reads (it
# starts in a window); a damaged file is reported and the program runs on; --classic leaves the
# file alone.
# Usage: sound_real_window.sh VORBELLINE_EXE
set -euo pipefail

exe=$(realpath "${1:?usage: sound_real_window.sh VORBELLINE_EXE}")

work_name=sound
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool
need_tools FAIL xdpyinfo sox import convert
tap() { xdotool keydown "$1"; sleep 0.2; xdotool keyup "$1"; sleep 0.2; }
settings=$XDG_CONFIG_HOME/vorbelline/settings.ini

start_xvfb
screen=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p')

start_program() {  # NAME ARGS...: the program in $work, its sound in NAME.raw
    local name=$1; shift
    (cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.raw" \
        "$exe" "$@" >"$work/$name.out" 2>"$work/$name.err") &
    prog_pid=$!
    wait_window "$name"
}
end_program() {
    tap F12
    expect_f12_ending
}
window_size() { xdotool getwindowgeometry "$window_id" | sed -n 's/^ *Geometry: *//p'; }
# sox's peak level of a recording in dBFS (-inf for silence).
measure() {
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$1" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }'
}
clipped() {  # samples at full scale in a recording
    od -An -v -td2 -w2 "$1" | awk '$1 == 32767 || $1 == -32768 { n++ } END { print n + 0 }'
}

# 1. Menu bleeps in the editor and bounces in play, at full volume.
start_program full
tap Escape; tap Down; tap Down; tap Up; tap Escape
tap Tab; sleep 0.3; tap space
xdotool keydown Left; sleep 2.5; xdotool keyup Left
end_program
peak=$(measure "$work/full.raw")
echo "full volume: peak $peak dBFS, $(clipped "$work/full.raw") samples at full scale"
awk -v p="$peak" 'BEGIN { exit !(p > -30 && p <= -1.0) }' || fail "peak $peak dBFS: not heard, or above -1 dBFS"
[[ $(clipped "$work/full.raw") == 0 ]] || fail "clipped samples in the recording"
[[ ! -e $settings ]] || fail "a settings file was written though nothing changed"

# 2. The sound keys and Alt+Enter are remembered; the next start comes up in a window and quieter.
start_program keys
[[ $(window_size) == "$screen" ]] || fail "not full screen at the first start: $(window_size)"
for _ in 1 2 3 4 5; do tap minus; done
tap m
xdotool keydown Alt_L keydown Return; sleep 0.2; xdotool keyup Return keyup Alt_L
windowed() { [[ $(window_size) != "$screen" ]]; }
wait_for 30 windowed || fail "Alt+Enter did not switch to a window in 30 s"
end_program
grep -qx "effects_volume=5" "$settings" && grep -qx "music_volume=5" "$settings" && grep -qx "music=off" "$settings" &&
    grep -qx "fullscreen=off" "$settings" || fail "settings file: $(cat "$settings" 2>&1)"
echo "ok: the volume, the music switch and the window are written: $(grep -v '^#' "$settings" | tr '\n' ' ')"
start_program quiet
[[ $(window_size) != "$screen" ]] || fail "the remembered window was not used: $(window_size)"
tap Escape; tap Down; tap Down; tap Up; tap Escape
end_program
quiet=$(measure "$work/quiet.raw")
echo "five steps down: peak $quiet dBFS"
awk -v a="$peak" -v b="$quiet" 'BEGIN { exit !(b < a - 10) }' || fail "five steps down: $quiet dBFS against $peak"

# 3. A damaged file: reported, ignored, the program runs; --classic leaves the file as it was.
printf 'effects_volume=loud\n' >"$settings"
start_program damaged
[[ $(window_size) == "$screen" ]] || fail "a damaged file should give the default full screen: $(window_size)"
end_program
grep -q "settings file .* is damaged" "$work/damaged.err" || fail "no word of the damaged file on stderr"
cp "$settings" "$work/before_classic.ini"
start_program classic --classic
tap minus
end_program
cmp -s "$settings" "$work/before_classic.ini" || fail "--classic changed the settings file"
echo "ok: a damaged settings file is reported and ignored; --classic leaves it alone"
failed=0
