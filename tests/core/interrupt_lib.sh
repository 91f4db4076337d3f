# Sourced by script tests: run_and_interrupt SOURCE runs a program headless, presses Escape
# (SIGINT) once it has had time to start, and prints the transcript. $bin is the bin directory;
# the caller is in its scratch directory.
run_and_interrupt() {
    mkfifo keys
    "$bin/zorb" run "$1" <keys >out.txt & pid=$!
    exec 3>keys
    # Wait until the runtime itself runs (zorb execs it from memory), then give it time to set up.
    for _ in $(seq 100); do
        readlink "/proc/$pid/exe" 2>/dev/null | grep -q memfd && break
        sleep 0.1
    done
    sleep 1
    kill -INT "$pid"
    sleep 0.5
    exec 3>&-
    wait "$pid"
    rm -f keys
    cat out.txt
}
