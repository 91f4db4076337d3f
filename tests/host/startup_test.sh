#!/usr/bin/env bash
# Start-up of zorbwrun: bound programs, program files named on the command line and their name
# rules, @cmd$, damaged programs and trailers, exit codes.
. "$(dirname "$0")/../headless_lib.sh"
fail=0
check() { # check NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL $1: expected [$2], got [$3]"
        fail=1
    fi
}

printf 'PRINT "hi ";@cmd$\n' > hi.bas
"$bin/zorb" tokenize hi.bas -o hi.zorb || exit 1
"$bin/zorb" bind hi.zorb -o hiapp || exit 1

check "bound program" "hi x y" "$(./hiapp x y </dev/null | tr -d '\r' | head -1)"
check "program file" "hi hi" "$("$bin/zorbwrun" hi </dev/null | head -1)"
check "zorb run arguments" "hi a b" "$("$bin/zorb" run hi.bas a b </dev/null | head -1)"

# Name rules: no dot adds .zorb; a dot in a directory name does not count; quotes go.
mkdir -p dir.x && cp hi.zorb dir.x/prog.zorb && cp hi.zorb prog.dat && cp hi.zorb "my prog.zorb"
check "dot in directory" "hi dir.x/prog" "$("$bin/zorbwrun" dir.x/prog </dev/null | head -1)"
check "backslash path" "hi dir.x\\prog" "$("$bin/zorbwrun" 'dir.x\prog' </dev/null | head -1)"
check "extension kept" "hi prog.dat" "$("$bin/zorbwrun" prog.dat </dev/null | head -1)"
check "quoted name" 'hi "my prog"' "$("$bin/zorbwrun" "my prog" </dev/null | head -1)"

# No program: exit 1 at once, nothing written.
out=$("$bin/zorbwrun" missing </dev/null); rc=$?
check "missing file exit code" 1 "$rc"
check "missing file output" "" "$out"
out=$("$bin/zorbwrun" </dev/null); rc=$?
check "empty command line" 1 "$rc"

# An empty program stops at once; a damaged one says so.
printf '\0\377\377' > empty.zorb
check "empty program" ">" "$("$bin/zorbwrun" empty </dev/null)"
printf '\005\012\000\361\014\000\377\377' > bad.zorb
check "damaged program" "Bad program
>" "$("$bin/zorbwrun" bad </dev/null)"
head -c 4000 /dev/urandom > noise.zorb
out=$("$bin/zorbwrun" noise </dev/null); rc=$?
check "random bytes end cleanly" 0 "$rc"

# A trailer whose offset lies outside the file: the program comes from the command line.
cp hiapp broken && printf '\0\0\0\x80\0\0\0\x80\1\0\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\x7f' >> broken
check "trailer outside the file" "hi hi" "$(./broken hi </dev/null | head -1)"

# Escape (SIGINT) in the stopped state ends the process with exit code 0.
mkfifo keys
./hiapp < keys > out.txt & pid=$!
exec 3>keys
sleep 1.5 # time to start up on a loaded machine
kill -INT "$pid"
wait "$pid"; rc=$?
exec 3>&-
check "escape quits" 0 "$rc"
exit $fail
