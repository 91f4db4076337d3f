#!/usr/bin/env bash
# FreeType and fontconfig are loaded only when a program names a font: a headless run that never
# uses *FONT does not load them (the dynamic loader's own log says what it loaded).
. "$(dirname "$0")/../../headless_lib.sh"
run() { # run NAME PROGRAM: the loader's log of the bound program's run, in NAME.log
    printf '%s\n' "$2" >"$1.bas"
    "$bin/zorb" tokenize "$1.bas" -o "$1.zorb" && "$bin/zorb" bind "$1.zorb" -o "$1" || exit 1
    LD_DEBUG=files "./$1" </dev/null >"$1.out" 2>"$1.log"
}
run plain 'MODE 1: PRINT "no font named"'
for lib in libfreetype libfontconfig; do
    grep -q "file=$lib" plain.log && fail "$lib loaded by a program that names no font"
done
run named 'PRINT "before": *FONT Arial,12'
for lib in libfreetype libfontconfig; do
    grep -q "file=$lib.*dynamically loaded" named.log || fail "$lib not loaded for *FONT"
done
grep -q before named.out && grep -q "no font named" plain.out || fail "the programs did not run"
finish
