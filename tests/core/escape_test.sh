#!/usr/bin/env bash
# Escape (SIGINT headless) stops a running loop with "Escape", and ON ERROR can catch it.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export ZORB_HOST=headless
fail=0

run_and_interrupt() { # SOURCE -> transcript on stdout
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

printf '10 PRINT "go"\n20 GOTO 20\n' > loop.bas
got=$(run_and_interrupt loop.bas)
want=$(printf 'go\n\nEscape at line 20\n>')
[ "$got" = "$want" ] || { echo "untrapped Escape: got [$got]"; fail=1; }

printf '10 ON ERROR PRINT "caught ";ERR:END\n20 REPEAT UNTIL FALSE\n' > trapped.bas
got=$(run_and_interrupt trapped.bas)
want=$(printf 'caught 17\n>')
[ "$got" = "$want" ] || { echo "trapped Escape: got [$got]"; fail=1; }
exit $fail
