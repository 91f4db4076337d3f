#!/usr/bin/env bash
# The window opens when the program first needs it: a program that draws nothing and quits never
# shows one, whichever way the window host was chosen; one that waits before its first output has
# no window while it waits, and one as soon as it prints.
. "$(dirname "$0")/window_lib.sh"
start_xvfb

# windows_of PID: the windows of that process (SDL names its process on each window).
windows_of() { xdotool search --pid "$1" 2>/dev/null; }
# no_window_while_running NAME: watches the program until it ends; fails if it ever has a window.
no_window_while_running() {
    local seen=
    while kill -0 "$pid" 2>/dev/null && [ -z "$seen" ]; do
        seen=$(windows_of "$pid")
        sleep 0.05
    done
    [ -z "$seen" ] || fail "$1: a window appeared (window $seen)"
}

cat >"$work/quiet.bas" <<'BAS'
F%=OPENOUT "ran.txt": PRINT#F%,@cmd$: CLOSE#F%
T%=TIME: REPEAT UNTIL TIME>T%+150
QUIT
BAS
"$bin/zorb" tokenize "$work/quiet.bas" -o "$work/quiet.zorb" && "$bin/zorb" bind "$work/quiet.zorb" \
    -o "$work/quiet" || fail "bind failed"

for how in window chosen; do
    rm -f "$work/ran.txt"
    if [ $how = window ]; then
        (cd "$work" && ZORB_HOST=window exec ./quiet --help </dev/null >quiet.out 2>quiet.err) &
    else
        (cd "$work" && exec env -u ZORB_HOST ./quiet --help </dev/null >quiet.out 2>quiet.err) &
    fi
    pid=$!
    no_window_while_running "quiet ($how)"
    wait "$pid" || fail "quiet ($how): exit code $? ($(cat "$work/quiet.err"))"
    [ "$(tr -d '\r' <"$work/ran.txt" 2>/dev/null)" = "--help" ] || fail "quiet ($how): it did not run"
done

# A program that prints after a wait: no window during the wait, one at the print.
cat >"$work/late.bas" <<'BAS'
F%=OPENOUT "waiting.txt": CLOSE#F%
T%=TIME: REPEAT UNTIL TIME>T%+150
PRINT "now"
REPEAT UNTIL GET=126
QUIT
BAS
(cd "$work" && ZORB_HOST=window exec "$bin/zorb" run late.bas </dev/null >late.stdout \
    2>late.stderr) &
pid=$!
until_true 15 test -e "$work/waiting.txt" || fail "late: the program did not start"
[ -z "$(windows_of "$pid")" ] || fail "late: a window before the first output"
wid=
late_window() { wid=$(windows_of "$pid" | head -1); [ -n "$wid" ]; }
until_true 15 late_window || fail "late: no window after the output ($(cat "$work/late.stderr"))"
[ -n "$wid" ] && close_box
expect_exit late 10
finish
