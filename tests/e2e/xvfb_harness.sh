# Shared by the end-to-end scripts (sourced, not run): a work folder, an Xvfb display of their own,
# failure reports with the program's stderr, polling, and cleaning up after themselves.
#
# Before sourcing, a script sets `work_name`. Afterwards: $work (kept when the test fails),
# $xvfb_pid and $prog_pid (killed at exit), `failed=0` at the end marks success, and
#   need_tools SKIP|FAIL TOOL...   a missing tool skips (exit 77) or fails the test
#   fail MESSAGE                   prints it and every *.err of $work, exits 1
#   wait_for SECONDS COMMAND...    polls COMMAND every 0.1 s
#   start_xvfb [WIDTHxHEIGHT]      an Xvfb on a free display number, exported as DISPLAY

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
    if [[ $failed == 0 ]]; then rm -rf "$work"; else echo "files kept in $work"; fi
}
trap cleanup EXIT

program_alive() { kill -0 "$prog_pid" 2>/dev/null; }
# Whether the program's window is shown; fails when the program ended before it appeared.
window_shown() {
    program_alive || fail "the program ended before its window appeared"
    [[ -n $(xdotool search --onlyvisible --name '^Vorbelline$' 2>/dev/null | head -n 1) ]]
}
# After F12: the program ends within 60 s, with exit code 0. An argument says which run it was.
expect_f12_ending() {
    local what=${1:+ ($1)} rc=0
    wait_for 60 bash -c "! kill -0 $prog_pid 2>/dev/null" || fail "F12 did not end the program$what"
    wait "$prog_pid" || rc=$?
    prog_pid=""
    [[ $rc == 0 ]] || fail "F12 ended the program with exit code $rc$what"
}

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
# start_xvfb [SIZE [XVFB_OPTION...]]
start_xvfb() {
    local size=${1:-1280x1024} n
    shift || true
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -ardelay 5000 -arinterval 1000 -nolisten tcp "$@" \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_for 30 test -s "$work/display" || fail "could not start Xvfb: $(cat "$work/xvfb.log")"
    n=$(head -n 1 "$work/display")
    export DISPLAY=":$n"
    wait_for 30 xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
}
