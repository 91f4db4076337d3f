#!/usr/bin/env bash
# SIGTERM and SIGHUP end a run as QUIT does in every host: a channel's buffered bytes reach the
# file, and the headless transcript is complete. The program writes 1,000 bytes (232 of them still
# in the channel's buffer), says so with a marker file and loops; it has an ON CLOSE handler, which
# a signal does not ask. Given the bin directory.
set -u
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
socket="zorb-signals-test-$$"
xvfb_pid=
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1
cat > prog.bas <<'PROG'
ON CLOSE PRINT "asked":RETURN
c=OPENOUT "data.txt"
FOR I%=1 TO 1000:BPUT#c,ASC("x"):NEXT
FOR I%=1 TO 200:PRINT "line ";I%:NEXT
m=OPENOUT "ready.txt":CLOSE#m
REPEAT UNTIL FALSE
PROG
fail=0

# wait_ready: true once the program has written its marker (20 s at most).
wait_ready() {
    for _ in $(seq 200); do [ -f ready.txt ] && return 0; sleep 0.1; done
    return 1
}
# check HOST SIGNAL: the data file is whole.
check() {
    local size
    size=$(stat -c %s data.txt 2>/dev/null || echo none)
    [ "$size" = 1000 ] || { echo "FAIL: $1 $2: data.txt has $size bytes"; fail=1; }
}
# wait_gone PID: the process ends within 20 s.
wait_gone() {
    for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}

# signalled HOST SIGNAL: runs the program in that host (a child of this shell), ends it with the
# signal once it is ready and checks that it exits with 0 and leaves its data whole.
signalled() {
    rm -f ready.txt data.txt
    ZORB_HOST=$1 "$bin/zorb" run prog.bas < /dev/null > transcript.out 2>&1 &
    local pid=$! rc
    wait_ready || { echo "FAIL: $1 never got ready"; kill "$pid"; exit 1; }
    kill -s "$2" "$pid"
    wait "$pid"
    rc=$?
    [ "$rc" = 0 ] || { echo "FAIL: $1 $2: exit code $rc"; fail=1; }
    check "$1" "$2"
}

for sig in TERM HUP; do
    signalled headless "$sig"
    [ "$(tail -1 transcript.out)" = "line 200" ] && [ "$(wc -l < transcript.out)" = 200 ] ||
        { echo "FAIL: headless $sig: transcript ends '$(tail -1 transcript.out)'"; fail=1; }

    rm -f ready.txt data.txt pid
    tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 24 \
        "cd '$work' && unset DISPLAY WAYLAND_DISPLAY && echo \$\$ > pid && ZORB_HOST=tty exec '$bin/zorb' run prog.bas"
    if wait_ready; then
        pid=$(cat pid)
        kill -s "$sig" "$pid"
        wait_gone "$pid" || { echo "FAIL: tty $sig: still running"; kill -9 "$pid"; fail=1; }
        check tty "$sig"
    else
        echo "FAIL: tty never got ready"
        fail=1
    fi
    tmux -L "$socket" kill-server 2>/dev/null
done

# The window host, where an X server can start.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>display 2>xvfb.log &
xvfb_pid=$!
for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
if [ -s display ]; then
    export DISPLAY=":$(head -1 display)"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus" # see window_lib.sh
    for sig in TERM HUP; do signalled window "$sig"; done
else
    echo "SKIP: window host (Xvfb cannot start)"
fi
exit $fail
