#!/usr/bin/env bash
# A write-back that fails as the run ends (END, an untrapped error, QUIT) is reported with the
# error's message, and the process exits non-zero: the data file is a symbolic link to /dev/full,
# whose writes fail with "no space". Given the bin directory.
. "$(dirname "$0")/../../headless_lib.sh"
[ -w /dev/full ] || { echo "SKIP: no /dev/full"; exit 0; }
ln -s /dev/full data.txt
fail=0
for ending in END "X=1/0" QUIT; do
    printf 'c=OPENOUT "data.txt":PRINT c\nBPUT#c,"lost"\n%s\n' "$ending" > prog.bas
    "$bin/zorb" run prog.bas < /dev/null > out.txt 2> err.txt
    rc=$?
    [ "$rc" != 0 ] || { echo "FAIL: $ending: exit code 0"; fail=1; }
    grep -q "Disk full" out.txt err.txt || {
        echo "FAIL: $ending: no message"; cat out.txt err.txt; fail=1
    }
    head -1 out.txt | grep -q '^ *5$' || { echo "FAIL: $ending: the file did not open"; fail=1; }
done
# Nothing lost: exit code 0.
printf 'c=OPENOUT "kept.txt":BPUT#c,"kept"\nEND\n' > prog.bas
"$bin/zorb" run prog.bas < /dev/null > /dev/null 2>&1 || { echo "FAIL: a clean run exits $?"; fail=1; }
exit $fail
