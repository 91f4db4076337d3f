#!/usr/bin/env bash
# Print jobs as PDF files in ZORB_PRINT_DIR: a job comes out at the next form feed or when the run
# ends (however it ends), a form feed with no job is a blank page, lines beyond the page go on in a
# job per page, VDU 1 and VDU 21 with printer echo, and the printer font's face in the document.
# Given the bin directory.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../headless_lib.sh"
. "$here/printer_lib.sh"

# A job opened by PRINT comes out only when the run ends; its "A" sits at the top-left margin
# (10 mm, 28.35 points) of an A4 page titled with the job's name.
print_run kept 'VDU 2:PRINT "A":VDU 3
*ls pages >during.txt'
expect_jobs kept "A"
[ -s during.txt ] && fail "kept: the page came out before the end: $(cat during.txt)"
pdfinfo "$(pdfs)" | grep -q '^Title: *Zorb BASIC output$' || fail "kept: not titled as the job"
pdfinfo "$(pdfs)" | grep -q '^Page size: *595.27.* x 841.89 pts (A4)' || fail "kept: not A4"
pdftotext -bbox "$(pdfs)" - | grep '>A</word>' |
    awk -F'"' '{ if ($2 < 28.2 || $2 > 28.5 || $4 < 27.5 || $4 > 29.2) exit 1 }' ||
    fail "kept: A is not at the top-left margin: $(pdftotext -bbox "$(pdfs)" - | grep word)"

# A form feed ends the job at once (VDU 2,12 and VDU 1,12 alike); nothing is left for the end.
for ff in "VDU 2,12,3" "VDU 2,1,12,3"; do
    print_run formfeed "VDU 2:PRINT \"A\":VDU 3
$ff
*ls pages >during.txt"
    expect_jobs formfeed "A"
    [ "$(wc -l <during.txt)" = 1 ] || fail "$ff: the page did not come out at the form feed"
done

# A form feed with no job open is one blank page.
print_run blank 'VDU 2,12,3'
expect_jobs blank ""

# 150 lines: 69 on a page, each page a job of its own; a form feed, VDU 1 and VDU 3 in between.
print_run lines 'VDU 2:FOR I%=1 TO 150:PRINT "line ";I%:NEXT:VDU 3'
expect_jobs lines "$(seq -f 'line %g' 1 69)" "$(seq -f 'line %g' 70 138)" \
    "$(seq -f 'line %g' 139 150)"

# VDU 1,65 with echo off prints nothing; with echo on B goes to the printer and not the screen.
# With VDU 21 and VDU 2 the printer gets the text and the line ends; the screen stays as it was.
print_run vdu1 'VDU 1,65:VDU 2,1,66,3'
expect_jobs vdu1 "B"
[ "$(cat vdu1.out)" = ">" ] || fail "vdu1: the screen got [$(cat vdu1.out)]"
ZORB_SCREEN=screen.txt print_run disabled 'PRINT "shown":VDU 2,21:PRINT "one":PRINT "two":VDU 6,3'
expect_jobs disabled "one
two"
[ "$(cat disabled.out)" = "$(printf 'shown\n>')" ] || fail "disabled: transcript [$(cat disabled.out)]"
[ "$(head -2 screen.txt)" = "$(printf 'shown\n>')" ] || fail "disabled: screen $(head -3 screen.txt)"

# The printer font's face draws the text after it; the page's earlier text keeps its own.
print_run fonts 'VDU 2:PRINT "mono":VDU 3
*PRINTERFONT "Liberation Serif",14,B
VDU 2:PRINT "serif":VDU 3'
expect_jobs fonts "mono
serif"
fonts=$(pdffonts "$(pdfs)")
for face in LiberationMono LiberationSerif-Bold; do
    grep -q "$face" <<<"$fonts" || fail "fonts: no $face in the document: $fonts"
done

# However the run ends, the open job comes out: END, an untrapped error, QUIT, the window closed
# while the program waits for a key, SIGTERM and SIGHUP.
for ending in "END" "X=1/0" "QUIT" "A=GET"; do
    print_run ending "VDU 2:PRINT \"by $ending\":VDU 3
$ending"
    [ "$(count)" = 1 ] && [ "$(text 1)" = "by $ending" ] || fail "$ending: documents: $(pdfs)"
done
for sig in TERM HUP; do
    rm -rf pages ready.txt && mkdir pages
    printf 'VDU 2:PRINT "by %s":VDU 3\nCLOSE#OPENOUT "ready.txt"\nREPEAT UNTIL FALSE\n' "$sig" >sig.bas
    "$bin/zorb" run sig.bas </dev/null >sig.out 2>&1 &
    pid=$!
    for _ in $(seq 300); do [ -f ready.txt ] && break; sleep 0.1; done
    kill -s "$sig" "$pid"
    wait "$pid"
    rc=$?
    expect_jobs "SIG$sig" "by $sig"
done

finish
