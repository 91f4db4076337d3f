#!/usr/bin/env bash
# QUIT with a number gives the process its exit status, after the output and with files written
# back; plain QUIT, *BYE and the end of input exit 0.
. "$(dirname "$0")/../headless_lib.sh"
check() { # PROGRAM_TEXT WANT_STATUS WANT_OUTPUT
    printf '%s\n' "$1" > p.bas
    got=$("$bin/zorb" run p.bas </dev/null)
    rc=$?
    [ "$rc" = "$2" ] || fail "[$1]: exit status $rc, want $2"
    [ "$got" = "$3" ] || fail "[$1]: output [$got], want [$3]"
}
check 'QUIT 3' 3 ''
check 'PRINT "a";:QUIT 2+5:PRINT "b"' 7 'a'
check 'X%=OPENOUT "kept.txt":BPUT#X%,"data":QUIT 1' 1 ''
[ "$(cat kept.txt 2>/dev/null)" = data ] || fail "the file open at QUIT 1 was not written back"
check 'QUIT 256+4' 4 ''
check 'IF TRUE THEN QUIT 9 ELSE QUIT 8' 9 ''
check 'QUIT' 0 ''
check '*BYE' 0 ''
check 'END' 0 '>'
finish
