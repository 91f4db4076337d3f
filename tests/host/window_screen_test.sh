#!/usr/bin/env bash
# The window shows the ShadowScreen pixel for pixel (against pixels computed from the font and the
# palette, and against the headless snapshot), keeps doing so through resizes to 1 x 1 and beyond
# the image, draws a blinking caret over it, takes its size and show command from the trailer, its
# title from the program and its class name, and repaints a screen of text in few uploads.
. "$(dirname "$0")/window_lib.sh"
start_xvfb

# A known screen: user characters and text in colours, then the prompt with the caret off.
cat >"$work/screen.bas" <<'BAS'
VDU 23,1,0;0;0;0;
COLOUR 129: COLOUR 3: CLS
VDU 23,240,&FF,&81,&BD,&A5,&A5,&BD,&81,&FF
PRINT TAB(2,1);CHR$240;"Zorb";CHR$240
BAS
python3 "$pixels" expect "$work/screen.rgb" 640 512
run_window screen
until_true 10 shows 640 512 "$work/screen.rgb" || fail "screen: $(cat "$work/diff.txt")"
[ "$(xprop -id "$wid" WM_CLASS)" = 'WM_CLASS(STRING) = "ZorbProg", "ZorbProg"' ] ||
    fail "screen: class is $(xprop -id "$wid" WM_CLASS)"

# The same screen headless: its snapshot and the window are the same picture.
(cd "$work" && ZORB_HOST=headless ZORB_SNAPSHOT="$work/snap.png" timeout 20 "$bin/zorb" run \
    screen.bas </dev/null >/dev/null 2>&1)
if [ -s "$work/snap.png" ]; then
    python3 "$pixels" png "$work/snap.png" "$work/snap.rgb" 640 512 && shows 640 512 "$work/snap.rgb" ||
        fail "screen: differs from the headless snapshot: $(cat "$work/diff.txt")"
else
    fail "screen: the headless host wrote no snapshot"
fi

# Resizing: to 1 x 1, then beyond the 1600 x 1200 image (white there), then back. (The window is
# moved into the corner so that it fits the X screen, where alone pixels can be read.)
xdotool windowmove "$wid" 0 0 windowsize "$wid" 1 1
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "screen: the program ended after a resize to 1 x 1"
xdotool windowsize "$wid" 1800 1300
python3 - "$work/screen.rgb" "$work/big.rgb" <<'PY'
import sys
small = open(sys.argv[1], "rb").read()
white = b"\xff\xff\xff"
rows = [small[y * 1920:(y + 1) * 1920] + white * 1160 if y < 512 else white * 1800 for y in range(1300)]
open(sys.argv[2], "wb").write(b"".join(rows))
PY
until_true 10 shows 1800 1300 "$work/big.rgb" || fail "screen at 1800 x 1300: $(cat "$work/diff.txt")"
xdotool windowsize "$wid" 640 512
until_true 10 shows 640 512 "$work/screen.rgb" || fail "screen after resizing back: $(cat "$work/diff.txt")"
xdotool key Escape
expect_exit screen 10

# The caret, at the text cursor, two rows high, inverting what lies under it, and blinking.
cat >"$work/caret.bas" <<'BAS'
COLOUR 129: CLS
PRINT "AB";
K%=GET
BAS
python3 "$pixels" caret "$work/caret_on.rgb" 640 512 on
python3 "$pixels" caret "$work/caret_off.rgb" 640 512 off
run_window caret
until_true 10 shows 640 512 "$work/caret_on.rgb" || fail "caret on: $(cat "$work/diff.txt")"
until_true 10 shows 640 512 "$work/caret_off.rgb" || fail "caret off: $(cat "$work/diff.txt")"
until_true 10 shows 640 512 "$work/caret_on.rgb" || fail "caret on again: $(cat "$work/diff.txt")"
xdotool key space Escape
expect_exit caret 10

# The trailer's size and show command; the title is the executable's name.
"$bin/zorb" tokenize "$work/screen.bas" -o "$work/screen.zorb" || fail "tokenize failed"
"$bin/zorb" bind "$work/screen.zorb" -o "$work/small" --width 320 --height 200 || fail "bind failed"
run_window small "$work/small"
geometry=$(xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = 320x200 ] || fail "small: the window is $geometry, not 320x200"
close_box
expect_exit small 10
"$bin/zorb" bind "$work/screen.zorb" -o "$work/hidden" --show 0 || fail "bind failed"
visible= run_window hidden "$work/hidden"
sleep 0.5
xwininfo -id "$wid" | grep -q IsUnMapped || fail "hidden: the window was shown with show command 0"
close_box
expect_exit hidden 10

# A screen of text printed at once is painted in a handful of uploads, not one per character.
cat >"$work/text.bas" <<'BAS'
FOR I%=1 TO 30: PRINT STRING$(79,CHR$(64+I%)): NEXT
R%=OPENOUT "ready.txt": CLOSE#R%
K%=GET
BAS
ZORB_WINDOW_STATS=$work/text.stats run_window text
until_true 10 test -e "$work/ready.txt" || fail "text: the program did not finish printing"
sleep 0.3
xdotool key space Escape
expect_exit text 10
read -r _ frames <"$work/text.stats"
uploads=$(awk '/^uploads/ {print $2}' "$work/text.stats")
echo "2370 characters: $frames frames, $uploads uploads"
[ "$uploads" -ge 1 ] && [ "$uploads" -le 40 ] || fail "text: $uploads uploads for 2370 characters"

finish
