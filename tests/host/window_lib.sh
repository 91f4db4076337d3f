# Sourced by the window tests (given the bin directory as $1): a private Xvfb, programs run in
# the window host, their windows, screenshots and waiting. A test script defines its checks and
# ends with `finish`.
set -u
bin=$(cd "$1" && pwd)
helper=$bin/../tests/host/x_helper
work=$(mktemp -d)
failures=0
xvfb_pid=
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
cleanup() {
    jobs -p | xargs -r kill 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, kept as it is when a program disconnects (a server that resets when its
# last client goes can lose the next program's window), with no auto-repeat (a key sender slowed
# down by a loaded machine must not type a key twice); the test is skipped only when no X server
# can start at all.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1920x1400x24 -nolisten tcp -noreset -ardelay 30000 \
        3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        echo "SKIP: Xvfb cannot start: $(tail -1 "$work/xvfb.log")"
        exit 0
    fi
    export DISPLAY=":$(head -1 "$work/display")"
    # With no session bus named, SDL's video start has D-Bus fork a launcher for one from our
    # multithreaded process; under the sanitizer that child can hang on an allocator lock another
    # thread held at the fork, leaving the window thread waiting on its pipe for ever (seen on a
    # loaded machine: no window, and a program that outlived its test). An address that cannot
    # connect makes D-Bus give up at once, as on a desktop whose bus is simply absent.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
}

# until SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; false on time-out.
until_true() {
    local end=$((SECONDS + $1))
    shift
    while ! "$@"; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.05
    done
}

# run_window NAME [COMMAND...]: runs COMMAND (default: zorb run NAME.bas) in the window host, in
# $work, in the background; sets $pid, and $wid to the window titled NAME or NAME.bas once shown
# (with `visible=` before the call, also when it stays hidden).
run_window() {
    local name=$1 title=$1.bas
    shift
    [ $# -eq 0 ] && set -- "$bin/zorb" run "$name.bas" || title=$name
    # An earlier program's window of the same name lingers until the server has seen it go.
    local pattern="^${title//./\\.}\$"
    gone() { ! xdotool search --name "$pattern" >/dev/null 2>&1; }
    until_true 10 gone || fail "$name: an earlier window of that name is still there"
    (cd "$work" && ZORB_HOST=window exec timeout 60 "$@" >"$work/$name.stdout" \
        2>"$work/$name.stderr") &
    pid=$!
    wid=
    # (A search fails when another window vanishes under it: it is simply tried again.)
    find_window() {
        wid=$(xdotool search ${visible---onlyvisible} --name "$pattern" 2>/dev/null | head -1)
        [ -n "$wid" ]
    }
    until_true 15 find_window || fail "$name: no window appeared ($(cat "$work/$name.stderr"))"
    # The keyboard focus goes to the new window, as a user's click would give it: keys are typed
    # with XTest into the focused window (sent to a window by its number, a key whose window has
    # gone meanwhile could be left held down for the next program).
    [ -n "${visible-x}" ] && [ -n "$wid" ] && xdotool windowfocus --sync "$wid" 2>/dev/null
}

# expect_exit NAME SECONDS: the program ends by itself within SECONDS with exit code 0 and nothing
# on stderr but the sanitizer's list of suppressions; a program that hangs is killed.
expect_exit() {
    local end=$((SECONDS + $2)) rc
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.05; done
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid" 2>/dev/null
        fail "$1: still running after $2 s"
    fi
    wait "$pid"
    rc=$?
    [ "$rc" = 0 ] || fail "$1: exit code $rc"
    if grep -q "ERROR: \|runtime error" "$work/$1.stderr"; then
        fail "$1: $(head -20 "$work/$1.stderr")"
    fi
}

# Bytes of a file as decimal numbers on one line.
bytes() { od -An -v -tu1 "$1" 2>/dev/null | tr -s ' \n' ' ' | sed 's/^ //;s/ $//'; }

close_box() { "$helper" close "$wid"; }

# Screenshots of the window against images of screen_pixels.py.
pixels=$(dirname "${BASH_SOURCE[0]}")/screen_pixels.py
shot() { "$helper" shot "$wid" 0 0 "$1" "$2" "$work/got.rgb"; }
shows() { # shows WIDTH HEIGHT EXPECTED.rgb: the window's picture is that image
    shot "$1" "$2" && python3 "$pixels" compare "$work/got.rgb" "$3" "$1" >"$work/diff.txt"
}

# listen_bells SECONDS FILE [ENOUGH]: counts the display's bells in the background; FILE then
# holds "listening" and, after SECONDS or once the bell rang ENOUGH times, the count.
listen_bells() {
    "$helper" bells 0 "$1" ${3:-} >"$2" &
    until_true 5 grep -q listening "$2" || fail "the bell listener did not start"
}
lines_at_least() { [ "$(wc -l <"$2")" -ge "$1" ]; }
bell_count() { # bell_count FILE: waits for the listener's count
    until_true 30 lines_at_least 2 "$1" && tail -1 "$1"
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failure(s)"
        exit 1
    fi
    echo "all passed"
    exit 0
}
