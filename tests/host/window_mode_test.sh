#!/usr/bin/env bash
# MODE in the window host: the window's client area takes the mode's size and shows the same
# pixels as the headless snapshot; a mode too large for where the window stands moves it left and
# up so that it stays on the display (this Xvfb's 1920 x 1400, no window manager, no frame).
. "$(dirname "$0")/window_lib.sh"
start_xvfb
pixels=$(dirname "$0")/screen_pixels.py
geometry() { xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
position() { xwininfo -id "$wid" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x "," y}'; }
is_geometry() { [ "$(geometry)" = "$1" ]; }
shows() { # shows WIDTH HEIGHT EXPECTED.rgb
    "$helper" shot "$wid" 0 0 "$1" "$2" "$work/got.rgb" &&
        python3 "$pixels" compare "$work/got.rgb" "$3" "$1" >"$work/diff.txt"
}

# MODE 20 (800 x 600, 16 colours) with text in the emboldened scaled font of MODE 21 too.
cat >"$work/mode.bas" <<'BAS'
MODE 21
MODE 20
VDU 23,1,0;0;0;0;
COLOUR 3: PRINT "Mode 20: 800 x 600"
COLOUR 129: PRINT "on red"
BAS
(cd "$work" && ZORB_HOST=headless ZORB_SNAPSHOT="$work/snap.png" timeout 20 "$bin/zorb" run \
    mode.bas </dev/null >/dev/null 2>&1)
python3 "$pixels" png "$work/snap.png" "$work/snap.rgb" 800 600 || fail "mode: no headless snapshot"
run_window mode
until_true 10 is_geometry 800x600 || fail "mode: the window is $(geometry), not 800x600"
until_true 10 shows 800 600 "$work/snap.rgb" || fail "mode: differs from the headless snapshot: $(cat "$work/diff.txt")"
xdotool key Escape
expect_exit mode 10

# The window near the display's bottom-right corner, then MODE 31 (1600 x 1200): it moves to
# touch the right and bottom edges.
cat >"$work/corner.bas" <<'BAS'
K%=GET
MODE 31
PRINT "moved"
R%=OPENOUT "ready.txt": CLOSE#R%
K%=GET
BAS
run_window corner
xdotool windowmove --sync "$wid" 1000 500
[ "$(position)" = "1000,500" ] || fail "corner: the window did not move to 1000,500 but $(position)"
xdotool key space
until_true 10 test -e "$work/ready.txt" || fail "corner: MODE 31 did not finish"
until_true 10 is_geometry 1600x1200 || fail "corner: the window is $(geometry), not 1600x1200"
[ "$(position)" = "320,200" ] || fail "corner: the window is at $(position), not 320,200"
xdotool key space Escape
expect_exit corner 10

finish
