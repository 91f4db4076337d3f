#!/usr/bin/env bash
# Escape (SIGINT headless) stops a running loop with "Escape", and ON ERROR can catch it.
. "$(dirname "$0")/../headless_lib.sh"
fail=0

. "$(dirname "$0")/interrupt_lib.sh"

printf '10 PRINT "go":CLOSE#OPENOUT "ready.txt"\n20 GOTO 20\n' > loop.bas
got=$(run_and_interrupt loop.bas)
want=$(printf 'go\n\nEscape at line 20\n>')
[ "$got" = "$want" ] || { echo "untrapped Escape: got [$got]"; fail=1; }

printf '10 ON ERROR PRINT "caught ";ERR:END\n15 CLOSE#OPENOUT "ready.txt"\n20 REPEAT UNTIL FALSE\n' > trapped.bas
got=$(run_and_interrupt trapped.bas)
want=$(printf 'caught 17\n>')
[ "$got" = "$want" ] || { echo "trapped Escape: got [$got]"; fail=1; }
exit $fail
