#!/usr/bin/env bash
# Every row of the mode table: after MODE n the headless snapshot has the mode's size, the saved
# text screen its rows, and the text cursor reaches the mode's last column (VDU 8 from home) and
# last row (line feeds until it stays); the colours are the mode's.
. "$(dirname "$0")/../headless_lib.sh"

# MODE width height columns rows colours, typed from the table.
table="0 640 512 80 32 2
1 640 512 40 32 4
2 640 512 20 32 16
3 640 500 80 25 16
4 640 512 40 32 2
5 640 512 20 32 4
6 640 500 40 25 16
7 640 500 40 25 8
8 640 512 80 32 16
9 640 512 40 32 16
10 720 576 90 36 16
11 720 576 45 36 16
12 960 768 120 48 16
13 960 768 60 48 16
14 1280 1024 160 64 16
15 1280 1024 80 64 16
16 640 400 80 25 16
17 640 400 40 25 16
18 640 480 80 30 16
19 640 480 40 30 16
20 800 600 100 30 16
21 800 600 50 30 16
22 1024 768 128 48 16
23 1024 768 64 48 16
24 1152 864 144 54 16
25 1152 864 72 54 16
26 1280 960 160 60 16
27 1280 960 80 60 16
28 1440 1080 180 54 16
29 1440 1080 90 54 16
30 1600 1200 200 75 16
31 1600 1200 100 75 16
32 640 400 80 25 2
33 640 400 40 25 4"

png_size() { # the width and height in a PNG's header
    od -An -v -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}

# One program, bound once, given the mode on its command line.
cat >geometry.bas <<'BAS'
MODE VAL(@cmd$)
VDU 30,8
C%=POS
FOR I%=1 TO 80: VDU 10: NEXT
R%=VPOS
VDU 30
PRINT C%+1;" ";R%+1;" ";?(@vdu%+73)+1
BAS
"$bin/zorb" tokenize geometry.bas -o geometry.zorb && "$bin/zorb" bind geometry.zorb -o geometry || exit 1

while read -r mode width height columns rows colours; do
    got=$(ZORB_SNAPSHOT="$work/shot.png" ZORB_SCREEN="$work/screen.txt" ./geometry "$mode" \
        </dev/null 2>"$work/err" | grep '[0-9]' | tr -s ' ' | sed 's/^ //')
    want="$columns $rows $colours"
    [ "$got" = "$want" ] || fail "MODE $mode: columns rows colours [$got], expected [$want]"
    size=$(png_size "$work/shot.png")
    [ "$size" = "$width $height" ] || fail "MODE $mode: snapshot $size, expected $width $height"
    lines=$(wc -l <"$work/screen.txt")
    [ "$lines" = "$rows" ] || fail "MODE $mode: $lines screen rows, expected $rows"
    [ -s "$work/err" ] && fail "MODE $mode: $(head -5 "$work/err")"
done <<<"$table"
finish
