#!/usr/bin/env bash
# Under a display, with the host chosen as a user's would be: `uosat2 --help` and `uosat2 --csv`
# never show a window, while a capture shown on screen does (the check can see one).
. "$(dirname "$0")/../host/window_lib.sh"
start_xvfb
cp "$(cd "$(dirname "$0")" && pwd)/../../src/app/data/capture_sample.dat" "$work/"
cd "$work"

# runs uosat2 ARGS... in the background, with no keys, and sets $seen to 1 when the process ever
# has a window while it runs (watched for 10 s; $pid is the program's own, for xdotool)
watch_windows() {
    "$bin/uosat2" "$@" </dev/null >out.txt 2>err.txt &
    pid=$!
    seen=0
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        xdotool search --pid "$pid" >/dev/null 2>&1 && { seen=1; break; }
        sleep 0.05
    done
}

for args in "--help" "--csv capture_sample.dat out.csv"; do
    watch_windows $args
    kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "uosat2 $args: still running after 10 s"; }
    wait "$pid" || fail "uosat2 $args: exit code $?"
    [ "$seen" = 0 ] || fail "uosat2 $args: a window appeared"
done
[ -s out.csv ] || fail "--csv wrote no file"

watch_windows capture_sample.dat
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[ "$seen" = 1 ] || fail "uosat2 CAPTURE: no window was seen, so the checks above prove nothing"
finish
