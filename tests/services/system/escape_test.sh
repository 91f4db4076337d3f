#!/usr/bin/env bash
# Escape (SIGINT headless) ends an endless loop in machine code; ON ERROR traps it and the next
# call into machine code runs as usual.
. "$(dirname "$0")/../../headless_lib.sh"
. "$(dirname "$0")/../../core/interrupt_lib.sh"

cat > loop.bas <<'BAS'
DIM code% 15
code%?0 = &EB : code%?1 = &FE : REM JMP $
code%?2 = &01 : code%?3 = &D8 : code%?4 = &C3 : REM ADD EAX,EBX : RET
ON ERROR PRINT "caught "; ERR : A% = 20 : B% = 22 : PRINT USR(code% + 2) : END
PRINT "go"
CLOSE#OPENOUT "ready.txt"
CALL code%
PRINT "not here"
BAS
got=$(run_and_interrupt loop.bas)
want=$(printf 'go\ncaught 17\n        42\n>')
[ "$got" = "$want" ] && exit 0
echo "got [$got]"
exit 1
