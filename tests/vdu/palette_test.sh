#!/usr/bin/env bash
# Colours as the headless snapshot shows them: a text colour set on the start-up screen keeps the
# window's white background; the three forms of VDU 19 and COLOUR's palette forms give the RGB
# values they must; a palette change affects later drawing only; VDU 20 brings the defaults back.
pixels=$(cd "$(dirname "$0")/../host" && pwd)/screen_pixels.py
. "$(dirname "$0")/../headless_lib.sh"

# Each colour under test is the background of one space: entry L at column 2L of row 2 (from the
# second form onwards, row 3 after VDU 20).
cat >palette.bas <<'BAS'
COLOUR 1:PRINT "X"
COLOUR 129:PRINT " "
VDU 19,1,16,255,128,0
VDU 19,2,255,63,0,0
VDU 19,3,1,0,0,0
COLOUR 4,16
COLOUR 5,255
COLOUR 6,10,20,30
COLOUR 7,272
FOR L%=1 TO 7: PRINT TAB(2*L%,2);: COLOUR 128+L%: PRINT " ";: NEXT
VDU 20
PRINT TAB(2,3);: COLOUR 129: PRINT " ";
BAS
ZORB_HOST=headless ZORB_SNAPSHOT="$work/shot.png" "$bin/zorb" run palette.bas </dev/null >/dev/null 2>"$work/err"
[ -s "$work/err" ] && fail "$(head -5 "$work/err")"
python3 "$pixels" png "$work/shot.png" "$work/shot.rgb" 640 512 || exit 1

at() { # at X Y: the pixel's red, green and blue
    od -An -v -tu1 -j $((($2 * 640 + $1) * 3)) -N3 "$work/shot.rgb" | tr -s ' ' | sed 's/^ //;s/ $//'
}
check() { # check WHAT X Y "R G B"
    local got
    got=$(at "$2" "$3")
    [ "$got" = "$4" ] || fail "$1: ($2, $3) is [$got], expected [$4]"
}

check "start-up background behind coloured text" 7 0 "255 255 255"
check "entry 1 before VDU 19" 4 20 "200 0 0"
check "VDU 19,1,16,255,128,0" 20 36 "255 128 0"
check "VDU 19,2,255,63,0,0" 36 36 "252 0 0"
check "VDU 19,3,1,0,0,0" 52 36 "200 8 0"
check "COLOUR 4,16" 68 36 "0 16 0"
check "COLOUR 5,255" 84 36 "0 252 3"
check "COLOUR 6,10,20,30" 100 36 "10 20 30"
check "COLOUR 7,272" 116 36 "0 16 1"
check "entry 1 after VDU 20" 20 52 "200 0 0"
finish
