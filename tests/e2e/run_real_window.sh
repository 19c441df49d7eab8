#!/usr/bin/env bash
# End-to-end test of the real executable under Xvfb: the window covers the screen and shows the
# program's picture letterboxed; focus loss shows and frees the pointer; Alt+Enter switches to a
# window and back; F12, Left Alt + F4 and SIGTERM each end it with exit code 0; --help, --version
# and a wrong option never open a window; without a display, or when the display goes away, it
# ends with a non-zero exit code and one line saying why.
# Usage: run_real_window.sh VORBELLINE_EXE REPLAY_EXE X11_PROBE_EXE
set -euo pipefail

usage="usage: run_real_window.sh VORBELLINE_EXE REPLAY_EXE X11_PROBE_EXE"
exe=$(realpath "${1:?$usage}")
replay=$(realpath "${2:?$usage}")
probe=$(realpath "${3:?$usage}")

# The screen, and where a 640 x 480 picture lands on it: scaled by 2 to 1280 x 960, 32 rows of
# black above and below.
readonly screen_w=1280 screen_h=1024 pic_y=32 pic_h=960

work_name=window
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool
need_tools FAIL xdpyinfo import convert compare

# Starts the program in $work (level files land there), audio into a file; options follow the name.
start_program() {
    local name=$1; shift
    (cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.raw" \
        "$exe" "$@" >"$work/$name.out" 2>"$work/$name.err") &
    prog_pid=$!
}

program_ended() { ! program_alive; }

window_id=""
find_window() {
    program_alive || fail "the program ended before its window appeared"
    window_id=$(xdotool search --onlyvisible --name '^Vorbelline$' 2>/dev/null | head -n 1) || true
    [[ -n $window_id ]]
}

# The program ends with exit code 0 (the harness's check), said on the output.
ends_with_0() {
    expect_exit_0 "$1"
    echo "ok: $1 ends the program with exit code 0"
}

# The picture the program draws at start-up, from the headless run of the same program.
make_expected() {
    printf 'frames 5\nshot %s/expected.png\n' "$work" >"$work/shot.script"
    (cd "$work" && "$replay" "$work/shot.script" >"$work/replay.out" 2>"$work/replay.err") ||
        fail "the replay tool could not make the expected picture"
}

matched_differing=""
mismatch="no screenshot"
# The screen shows the expected picture scaled into the middle rows, black bars above and below.
# The editor's cursor flickers through tiles from frame to frame, so one cell's worth of pixels
# (33 x 30) may differ.
screen_matches() {
    import -window root "$work/screen.png" 2>/dev/null || return 1
    local top bottom differing
    top=$(convert "$work/screen.png" -crop "${screen_w}x${pic_y}+0+0" +repage -colorspace gray -format '%[max]' info:)
    bottom=$(convert "$work/screen.png" -crop "${screen_w}x${pic_y}+0+$((pic_y + pic_h))" +repage \
        -colorspace gray -format '%[max]' info:)
    [[ $top == 0 && $bottom == 0 ]] || { mismatch="letterbox bars not black ($top, $bottom)"; return 1; }
    convert "$work/screen.png" -crop "${screen_w}x${pic_h}+0+${pic_y}" +repage -sample 640x480! "$work/actual.png"
    differing=$(compare -metric AE -fuzz 2% "$work/actual.png" "$work/expected.png" null: 2>&1) || true
    differing=${differing%% *}
    [[ $differing =~ ^[0-9]+$ ]] || { mismatch="compare: $differing"; return 1; }
    ((differing <= 33 * 30)) || { mismatch="$differing pixels differ from the expected picture"; return 1; }
    matched_differing=$differing
}

start_xvfb "${screen_w}x${screen_h}"
make_expected

# 1. F12: the window covers the screen, shows the picture, and F12 ends the program.
start_program f12
wait_for 60 find_window || fail "no visible window named Vorbelline"
geometry=$(xdotool getwindowgeometry --shell "$window_id")
grep -q "^WIDTH=$screen_w$" <<<"$geometry" && grep -q "^HEIGHT=$screen_h$" <<<"$geometry" ||
    fail "the window does not cover the screen: $geometry"
wait_for 30 screen_matches || fail "the screen does not show the program's picture: $mismatch (see $work/actual.png)"
echo "ok: the window covers the screen with the picture letterboxed ($matched_differing pixels differ)"
xdotool keydown F12; sleep 0.1; xdotool keyup F12
ends_with_0 "F12"

# 2. Left Alt + F4, held until the program has polled them.
start_program altf4
wait_for 60 find_window || fail "no visible window (Alt+F4 run)"
xdotool keydown Alt_L; xdotool keydown F4
wait_for 30 program_ended || true
xdotool keyup F4; xdotool keyup Alt_L
ends_with_0 "Left Alt + F4"

# 3. SIGTERM reaches SDL as a quit request: the window manager's close takes the same path.
start_program term
wait_for 60 find_window || fail "no visible window (SIGTERM run)"
kill -TERM "$prog_pid"
ends_with_0 "SIGTERM (a close request)"

# 4. Focus: lost, the pointer is shown and free; back, hidden and held again.
start_program focus
wait_for 60 find_window || fail "no visible window (focus run)"
pointer_is() { [[ $("$probe" pointer) == "$1" ]]; }
wait_for 10 pointer_is "hidden held" || fail "full screen with the focus: pointer $("$probe" pointer)"
"$probe" unfocus
wait_for 10 pointer_is "shown free" || fail "focus lost: pointer $("$probe" pointer), not shown and free"
"$probe" focus "$window_id"
wait_for 10 pointer_is "hidden held" || fail "focus back: pointer $("$probe" pointer), not hidden and held"
echo "ok: focus loss shows and frees the pointer, focus back hides and takes it"

# 5. Alt+Enter: a window of twice the picture with the pointer free, then full screen again.
geometry_is() { xdotool getwindowgeometry --shell "$window_id" | grep -q "^WIDTH=$1$" &&
    xdotool getwindowgeometry --shell "$window_id" | grep -q "^HEIGHT=$2$"; }
alt_enter() { xdotool keydown Alt_L keydown Return; sleep 0.2; xdotool keyup Return keyup Alt_L; }
alt_enter
wait_for 10 geometry_is 1280 960 || fail "Alt+Enter: no 1280 x 960 window: $(xdotool getwindowgeometry "$window_id")"
wait_for 10 pointer_is "hidden free" || fail "in a window: pointer $("$probe" pointer), not free"
alt_enter
wait_for 10 geometry_is "$screen_w" "$screen_h" || fail "Alt+Enter again: not full screen"
wait_for 10 pointer_is "hidden held" || fail "full screen again: pointer $("$probe" pointer)"
program_alive || fail "Alt+Enter ended the program"
kill -TERM "$prog_pid"
ends_with_0 "SIGTERM after Alt+Enter"
echo "ok: Alt+Enter switches to a window and back"

# 6. --window starts in a window; --levels makes its folder and keeps the level files there.
start_program windowed --window --levels "$work/levels/mine"
wait_for 60 find_window || fail "no visible window (--window run)"
wait_for 10 geometry_is 1280 960 || fail "--window: $(xdotool getwindowgeometry "$window_id")"
[[ -d $work/levels/mine ]] || fail "--levels did not make its folder"
[[ $(readlink "/proc/$prog_pid/cwd") == "$work/levels/mine" ]] || fail "--levels: not working in the folder"
kill -TERM "$prog_pid"
ends_with_0 "SIGTERM in a window"
echo "ok: --window opens a 1280 x 960 window, --levels works in its folder"

# 7. Options that print and end, and wrong ones: never a window (a display that does not exist
# would make any attempt fail).
run_option() {
    local rc=0
    env DISPLAY=:999 timeout 10 "$exe" "$@" >"$work/opt.out" 2>"$work/opt.err" || rc=$?
    echo "$rc"
}
[[ $(run_option --help) == 0 ]] && grep -q "^usage: vorbelline" "$work/opt.out" && [[ ! -s $work/opt.err ]] ||
    fail "--help: $(cat "$work/opt.out" "$work/opt.err")"
[[ $(run_option --version) == 0 ]] && grep -qE "^vorbelline [0-9]+\.[0-9]+" "$work/opt.out" ||
    fail "--version: $(cat "$work/opt.out" "$work/opt.err")"
# One level may be named (level_argument_test.cpp tests that); a second argument is stray.
sample=$(realpath "$(dirname "$0")/../../levels/level_001.lvl")
for wrong in --bogus "--scale sideways" "$sample stray"; do
    # shellcheck disable=SC2086
    [[ $(run_option $wrong) == 2 ]] && grep -q "^usage: vorbelline" "$work/opt.err" && [[ ! -s $work/opt.out ]] ||
        fail "$wrong: not an error with the usage line: $(cat "$work/opt.err")"
done
echo "ok: --help and --version print and end, wrong options are errors with the usage line"

# 8. No display at all: the program ends at once with a non-zero exit code and one line on stderr.
rc=0
(cd "$work" && exec env -u DISPLAY -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY timeout 30 "$exe" \
    >"$work/nodisplay.out" 2>"$work/nodisplay.err") || rc=$?
[[ $rc != 0 && $rc != 124 ]] || fail "without a display: exit code $rc"
[[ $(wc -l <"$work/nodisplay.err") == 1 ]] || fail "without a display: not one line: $(cat "$work/nodisplay.err")"
reason=$(grep "^vorbelline:.*display" "$work/nodisplay.err") || fail "without a display: no reason on stderr"
grep -qi "SDL_VIDEODRIVER\|dummy" "$work/nodisplay.err" && fail "without a display: suggests an invisible run"
echo "ok: without a display the program ends with exit code $rc: $reason"

# 9. The display goes away under the program: exit code 1 and one line of its own (last: it ends Xvfb).
start_program lost
wait_for 60 find_window || fail "no visible window (display-loss run)"
stop_xvfb
wait_for 30 program_ended || fail "the display went away, the program did not end"
rc=0; wait "$prog_pid" || rc=$?; prog_pid=""
[[ $rc != 0 ]] || fail "the display went away: exit code 0"
# (SDL's disk audio driver announces itself on stderr; the sound device may be open by now.)
grep -v "^vorbelline: no sound\|^CRITICAL: .*disk i/o audio driver\|^CRITICAL: *Writing to file" "$work/lost.err" \
    >"$work/lost.lines" || true
[[ $(wc -l <"$work/lost.lines") == 1 ]] && grep -q "^vorbelline: the display went away" "$work/lost.lines" ||
    fail "the display went away: not one line of ours: $(cat "$work/lost.err")"
echo "ok: when the display goes away the program ends with exit code $rc: $(cat "$work/lost.lines")"

failed=0
