#!/usr/bin/env bash
# Many jobs, none lost: 1,000 pages ended by form feeds come out as 1,000 one-page documents in
# order, each with its own text; and a long random stream of control codes and characters with
# printer echo on leaves a document for every job it opened (numbered without a gap), each a valid
# one-page PDF. Given the bin directory.
. "$(dirname "$0")/../../headless_lib.sh"
export ZORB_PRINT_DIR="$work/pages"
mkdir pages

printf 'VDU 2:FOR P%%=1 TO 1000:PRINT "page ";P%%:VDU 12:NEXT:VDU 3\n' >thousand.bas
start=$(date +%s.%N)
"$bin/zorb" run thousand.bas </dev/null >thousand.out 2>&1 || fail "1,000 pages: exit code $?"
echo "1,000 pages in $(echo "$(date +%s.%N) - $start" | bc) s"
[ "$(ls pages | wc -l)" = 1000 ] || fail "1,000 pages: $(ls pages | wc -l) documents"
pdfunite pages/*.pdf all.pdf || fail "1,000 pages: the documents do not unite"
[ "$(pdfinfo all.pdf | awk '/^Pages:/ {print $2}')" = 1000 ] || fail "1,000 pages: not one page each"
pdftotext -layout all.pdf - | grep -v '^[[:space:]]*$' | tr -d '\f' >all.txt
seq -f 'page %g' 1 1000 | diff - all.txt >/dev/null || fail "1,000 pages: $(seq -f 'page %g' 1 1000 | diff - all.txt | head -5)"

# Codes 3 (echo off) and 14 (paged mode, which would wait for keys) are left out; the modes that
# random bytes ask for and do not exist are caught. Nine zeros complete a sequence left open.
rm -rf pages && mkdir pages
cat >random.bas <<'PROG'
10 X=RND(-24):VDU 2:I%=0
20 ON ERROR IF ERR=25 THEN GOTO 30 ELSE VDU 3,6:PRINT REPORT$:END
30 I%=I%+1:IF I%>5000 THEN GOTO 60
40 IF RND(4)=1 THEN B%=RND(224)+31 ELSE B%=RND(32)-1
50 IF B%=3 OR B%=14 THEN VDU 2 ELSE VDU B%
55 GOTO 30
60 VDU 0,0,0,0,0,0,0,0,0,6,3,4,26:PRINT "done"
PROG
"$bin/zorb" run random.bas </dev/null >random.out 2>&1 || fail "random: exit code $?"
grep -a -q done random.out || fail "random: did not finish: $(tail -c 300 random.out)"
jobs=$(ls pages | wc -l)
echo "random: $jobs jobs"
[ "$jobs" -gt 10 ] || fail "random: only $jobs documents"
for n in $(seq "$jobs"); do
    doc=$(ls pages/job-$(printf %06d "$n")-*.pdf 2>/dev/null)
    [ -n "$doc" ] || { fail "random: no document for job $n of $jobs"; continue; }
    [ "$(pdfinfo "$doc" 2>/dev/null | awk '/^Pages:/ {print $2}')" = 1 ] ||
        fail "random: $doc is not a one-page document"
done
finish
