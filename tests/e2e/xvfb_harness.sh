# Shared by the end-to-end scripts (sourced, not run): a work folder, an Xvfb display of their own,
# failure reports with the program's stderr, polling, and cleaning up after themselves.
#
# Before sourcing, a script sets `work_name`. Afterwards: $work (kept when the test fails),
# $xvfb_pid and $prog_pid (killed at exit), `failed=0` at the end marks success, and
#   need_tools SKIP|FAIL TOOL...   a missing tool skips (exit 77) or fails the test
#   fail MESSAGE                   prints it and every *.err of $work, exits 1
#   wait_for SECONDS COMMAND...    polls COMMAND every 0.1 s until it succeeds; 1 at the time-out
#   start_xvfb [WIDTHxHEIGHT]      an Xvfb on a free display number, exported as DISPLAY
#   wait_window [WHAT]             the program's window shown and drawn, its id in $window_id
#   shot NAME, differ A B [CROP]   a screenshot $work/NAME.png; how many pixels two shots differ in
#   expect_shot SECONDS NAME MESSAGE COMMAND...   shot NAME again until COMMAND holds
# Nothing here waits a fixed time: every wait polls for what it waits for, bounded by a time-out
# generous enough for a loaded machine and the sanitizer build, and fails saying what was awaited.

need_tools() {
    local mode=$1 tool; shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null && continue
        if [[ $mode == SKIP ]]; then echo "SKIP: $tool is not installed"; exit 77; fi
        echo "FAIL: $tool is not installed"
        exit 1
    done
}

work=$(mktemp -d "/tmp/vorbelline-e2e-${work_name:?}.XXXXXX")
# The program remembers settings (window choice, volumes): each script starts from none, and
# the user's own stay untouched.
export XDG_CONFIG_HOME="$work/config"
# X clients read no cookie file but this test's own (there is none: the test's Xvfb is started
# without -auth and takes local clients). The program's temporary files (the clear check's) land
# in a folder of the test's own.
export XAUTHORITY="$work/Xauthority"
TMPDIR=$(mktemp -d /tmp/vbl-tmp.XXXXXX)
export TMPDIR
xvfb_pid=""
prog_pid=""
failed=1

stop_xvfb() {
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    xvfb_pid=""
}

cleanup() {
    if [[ -n $prog_pid ]] && kill -0 "$prog_pid" 2>/dev/null; then kill -9 "$prog_pid" 2>/dev/null || true; fi
    stop_xvfb
    rm -rf "$TMPDIR"
    if [[ $failed == 0 ]]; then rm -rf "$work"; else echo "files kept in $work"; fi
}
trap cleanup EXIT

program_alive() { kill -0 "$prog_pid" 2>/dev/null; }
window_id=""
# Whether the program's window is shown (its id in $window_id); fails when the program ended
# before it appeared.
window_shown() {
    program_alive || fail "the program ended before its window appeared"
    window_id=$(xdotool search --onlyvisible --name '^Vorbelline$' 2>/dev/null | head -n 1) || true
    [[ -n $window_id ]]
}
# Whether the screen shows a picture: anything but black in it.
screen_drawn() {
    import -window root "$work/drawn.png" 2>/dev/null || return 1
    [[ $(convert "$work/drawn.png" -colorspace gray -format '%[max]' info:) != 0 ]]
}
# wait_window [WHAT]: the program's window shown and its first picture on the screen.
wait_window() {
    local what=${1:+ ($1)}
    wait_for 60 window_shown || fail "no visible window named Vorbelline after 60 s$what"
    wait_for 30 screen_drawn || fail "the window shows no picture after 30 s$what"
}
shot() { import -window root "$work/$1.png" || fail "cannot take a screenshot ($1)"; }
# differ A B [CROP]: how many pixels two shots differ in (within the region WxH+X+Y when given).
differ() {
    local crop=${3:-} n
    if [[ -n $crop ]]; then
        convert "$work/$1.png" -crop "$crop" +repage "$work/crop_a.png"
        convert "$work/$2.png" -crop "$crop" +repage "$work/crop_b.png"
    else
        cp "$work/$1.png" "$work/crop_a.png"; cp "$work/$2.png" "$work/crop_b.png"
    fi
    n=$(compare -metric AE "$work/crop_a.png" "$work/crop_b.png" null: 2>&1) || true
    n=${n%% *}
    [[ $n =~ ^[0-9]+$ ]] || fail "cannot compare $1 and $2: $n"
    echo "$n"
}
# expect_shot SECONDS NAME MESSAGE COMMAND...: takes the shot NAME again and again until COMMAND
# (which compares it with earlier shots) holds; fails with MESSAGE at the time-out.
expect_shot() {
    local seconds=$1 name=$2 message=$3 end
    shift 3
    end=$((SECONDS + seconds))
    while :; do
        shot "$name"
        "$@" && return 0
        ((SECONDS < end)) || fail "$message (waited $seconds s)"
        sleep 0.1
    done
}
# expect_exit_0 WHAT: after WHAT the program ends within 60 s, with exit code 0.
expect_exit_0() {
    local rc=0
    wait_for 60 bash -c "! kill -0 $prog_pid 2>/dev/null" || fail "$1 did not end the program within 60 s"
    wait "$prog_pid" || rc=$?
    prog_pid=""
    [[ $rc == 0 ]] || fail "$1 ended the program with exit code $rc"
}
# After F12: the program ends within 60 s, with exit code 0. An argument says which run it was.
expect_f12_ending() { expect_exit_0 "F12${1:+ ($1)}"; }

fail() {
    echo "FAIL: $*"
    local f
    for f in "$work"/*.err; do [[ -s $f ]] && { echo "--- $f"; cat "$f"; }; done
    exit 1
}

wait_for() {
    local tries=$(($1 * 10)); shift
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Xvfb picks a free display number itself and tells it through a file (-displayfd): several
# scripts starting at once (another checkout's tests, say) never share one server.
# -noreset: an X server resets when its last client leaves, and a client that connects during
# the reset is dropped, so the program's first connection could fail while the readiness check
# or a window poll (each a client of its own) was leaving.
# start_xvfb [SIZE [XVFB_OPTION...]]
start_xvfb() {
    local size=${1:-1280x1024} n
    shift || true
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -ardelay 5000 -arinterval 1000 -nolisten tcp -noreset "$@" \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_for 30 test -s "$work/display" || fail "could not start Xvfb: $(cat "$work/xvfb.log")"
    n=$(head -n 1 "$work/display")
    export DISPLAY=":$n"
    wait_for 30 xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
}
