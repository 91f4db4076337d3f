#!/usr/bin/env bash
# Under a window manager: the trailer's show command maximises or minimises the window, and moving
# the window reports its client area's new place to ON MOVE.
. "$(dirname "$0")/window_lib.sh"
start_xvfb
if ! command -v openbox >/dev/null; then
    echo "FAIL: openbox is not installed (scripts/install-deps.sh installs it)"
    exit 1
fi
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
until_true 10 wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"

cat >"$work/moves.bas" <<'BAS'
ON MOVE M$=STR$@msg%+" "+STR$@wparam%+" "+STR$@lparam%: RETURN
R%=OPENOUT "ready.txt": CLOSE#R%
REPEAT UNTIL GET=126
F%=OPENOUT "moves.txt": BPUT#F%,M$: CLOSE#F%
QUIT
BAS
"$bin/zorb" tokenize "$work/moves.bas" -o "$work/moves.zorb" || fail "tokenize failed"
for show in 3 2; do
    "$bin/zorb" bind "$work/moves.zorb" -o "$work/show$show" --show $show || fail "bind failed"
done

# Show command 3: maximised.
visible= run_window show3 "$work/show3"
maximised() { xprop -id "$wid" _NET_WM_STATE | grep -q MAXIMIZED_VERT.*MAXIMIZED_HORZ; }
until_true 10 maximised || fail "show 3: the window is not maximised: $(xprop -id "$wid" _NET_WM_STATE)"
close_box
expect_exit show3 10

# Show command 2: minimised; restored and moved, it reports its client area's new place (the
# frame's corner plus the frame's border and title).
rm -f "$work/ready.txt"
visible= run_window show2 "$work/show2"
iconic() { xprop -id "$wid" WM_STATE | grep -q Iconic; }
until_true 10 iconic || fail "show 2: the window is not minimised: $(xprop -id "$wid" WM_STATE)"
until_true 10 test -e "$work/ready.txt" || fail "show 2: the program did not start"
xdotool windowmap --sync "$wid" windowactivate --sync "$wid" windowmove --sync "$wid" 200 150
sleep 0.5
xdotool key --window "$wid" asciitilde
expect_exit show2 10
read -r msg wparam lparam <"$work/moves.txt"
[ "$msg $wparam" = "3 0" ] && [ $((lparam & 0xFFFF)) -ge 200 ] && [ $((lparam >> 16)) -ge 150 ] ||
    fail "show 2: the last ON MOVE event was $(cat "$work/moves.txt"), expected a move to about 200, 150"

finish
