#!/usr/bin/env bash
# Every byte written through a channel reaches the file however the program ends: CLOSE#, END,
# the end of the program, an untrapped error, QUIT, *QUIT, and the window closing (end of input
# while the program waits for a key).
. "$(dirname "$0")/../../headless_lib.sh"
fail=0
expected=$(printf '%300s' '' | tr ' ' 'x')

for ending in "CLOSE#c" "END" "" "X=1/0" "QUIT" "*QUIT" "K=GET"; do
    rm -f data.txt
    {
        echo 'c=OPENOUT "data.txt"'
        echo 'FOR I%=1 TO 300:BPUT#c,ASC("x"):NEXT'
        [ -n "$ending" ] && echo "$ending"
    } > prog.bas
    "$bin/zorb" run prog.bas </dev/null >/dev/null 2>&1
    got=$(cat data.txt 2>/dev/null)
    if [ "$got" != "$expected" ]; then
        echo "FAIL: ending '$ending' left ${#got} bytes"
        fail=1
    fi
done
exit $fail
