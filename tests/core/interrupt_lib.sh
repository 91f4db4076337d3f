# Sourced by script tests: run_and_interrupt SOURCE runs a program headless, presses Escape
# (SIGINT) once the program has created the file ready.txt (just before its loop), and prints the
# transcript. $bin is the bin directory; the caller is in its scratch directory.
run_and_interrupt() {
    mkfifo keys
    "$bin/zorb" run "$1" <keys >out.txt & pid=$!
    exec 3>keys
    for _ in $(seq 600); do
        [ -e ready.txt ] && break
        sleep 0.1
    done
    sleep 0.3
    kill -INT "$pid"
    sleep 0.5
    exec 3>&-
    wait "$pid"
    rm -f keys ready.txt
    cat out.txt
}
