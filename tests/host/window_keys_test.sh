#!/usr/bin/env bash
# Keys typed into the window reach GET with their key codes (every special key with Shift, Ctrl
# and Alt, characters in the Western code page, Escape, the wheel); keys and buttons held down are
# seen by key scans and MOUSE; Ctrl+Tab copies the screen's text; the key buffer holds 255 keys
# through a flood; a key is in the buffer soon after it is sent.
. "$(dirname "$0")/window_lib.sh"
start_xvfb
is_ready() { [ -e "$work/ready.txt" ]; }
has() { [ -s "$work/$1" ]; }

# Each xdotool key and the codes GET returns for it (none: the key does nothing).
table=(
    "a 97" "shift+a 65" "Return 13" "KP_Enter 13" "ctrl+Return 10" "BackSpace 8"
    "ctrl+BackSpace 127" "Tab 9" "shift+Tab 155" "ctrl+shift+Tab 155" "alt+Tab" "ctrl+a 1"
    "ctrl+z 26" "ctrl+bracketright 29" "ctrl+space 32" "alt+a" "ctrl+1"
    "F1 145" "shift+F1 161" "ctrl+F1 177" "ctrl+shift+F1 193" "alt+F1 193"
    "F9 153" "shift+F9 169" "ctrl+F9 185" "ctrl+shift+F9 201" "alt+F9 201"
    "F10 154" "shift+F10 170" "ctrl+F10 186" "ctrl+shift+F10 170" "alt+F10 202"
    "F11 155" "shift+F11 171" "ctrl+F11 187" "ctrl+shift+F11 203" "alt+F11 203"
    "F12 156" "shift+F12 172" "ctrl+F12 188" "ctrl+shift+F12 204" "alt+F12 204"
    "XF86Tools 157" "shift+XF86Tools 173" "alt+XF86Tools 205"
    "Home 130" "shift+Home 130" "ctrl+Home 156" "ctrl+shift+Home 156" "alt+Home"
    "End 131" "shift+End 131" "ctrl+End 157" "ctrl+shift+End 157"
    "Prior 132" "shift+Prior 132" "ctrl+Prior 158" "ctrl+shift+Prior 158"
    "Next 133" "shift+Next 133" "ctrl+Next 159" "ctrl+shift+Next 159"
    "Insert 134" "shift+Insert 134" "ctrl+Insert 134" "ctrl+shift+Insert 134"
    "Delete 135" "shift+Delete 135" "ctrl+Delete 135" "ctrl+shift+Delete 135"
    "Left 136" "shift+Left 136" "ctrl+Left 128" "ctrl+shift+Left 128" "alt+Left"
    "Right 137" "shift+Right 137" "ctrl+Right 129" "ctrl+shift+Right 129"
    "Down 138" "shift+Down 138" "ctrl+Down 138" "ctrl+shift+Down 138"
    "Up 139" "shift+Up 139" "ctrl+Up 139" "ctrl+shift+Up 139"
    "KP_Home 130" "KP_Left 136" "ctrl+KP_Left 128"
)
cat >"$work/keys.bas" <<'BAS'
ON ERROR BPUT#F%,200+ERR: GOTO 20
F%=OPENOUT "keys.bin"
R%=OPENOUT "ready.txt": CLOSE#R%
20 REPEAT K%=GET: BPUT#F%,K%: UNTIL K%=126
CLOSE#F%
QUIT
BAS
run_window keys
until_true 10 is_ready || fail "keys: the program did not start"
listen_bells 4 "$work/keys.bells"
keys=() expected=()
for row in "${table[@]}"; do
    read -r key codes <<<"$row"
    keys+=("$key")
    expected+=($codes)
done
xdotool key --delay 5 "${keys[@]}"
# Escape stops GET with error 17 (and empties the buffer, so it goes alone); characters outside
# ASCII arrive as text; wheel notches away from and towards the user.
sleep 0.3
xdotool key Escape
sleep 0.3
"$helper" type 0 'x£é€' || fail "keys: the text could not be typed"
xdotool mousemove --window "$wid" 50 50 click 4 click 4 click 5
xdotool key asciitilde
expected+=(217 120 163 233 128 141 141 140 126)
expect_exit keys 10
[ "$(bell_count "$work/keys.bells")" = 0 ] || fail "keys: the bell rang while keys were read"
[ "$(bytes "$work/keys.bin")" = "${expected[*]}" ] || {
    got=($(bytes "$work/keys.bin"))
    for i in "${!expected[@]}"; do
        [ "${got[$i]:-}" = "${expected[$i]}" ] && continue
        fail "keys: code $i is ${got[$i]:-missing}, expected ${expected[$i]} (keys: ${keys[*]})"
        break
    done
}

# Key scans and MOUSE while Shift (the left one), Space and the left button are held at (100, 200),
# then after they are let go (Space last).
cat >"$work/held.bas" <<'BAS'
R%=OPENOUT "ready.txt": CLOSE#R%
REPEAT UNTIL INKEY(-99)
MOUSE X%,Y%,B%
F%=OPENOUT "held.txt"
BPUT#F%,STR$INKEY(-1)+" "+STR$INKEY(-4)+" "+STR$INKEY(-7)+" "+STR$INKEY(-2)+" "+STR$X%+" "+STR$Y%+" "+STR$B%
R%=OPENOUT "seen.txt": CLOSE#R%
REPEAT UNTIL NOT INKEY(-99)
MOUSE X%,Y%,B%
BPUT#F%,STR$INKEY(-1)+" "+STR$B%
CLOSE#F%
QUIT
BAS
rm -f "$work/ready.txt"
run_window held
until_true 10 is_ready || fail "held: the program did not start"
xdotool mousemove --window "$wid" 100 200 mousedown 1 keydown shift keydown space
until_true 10 test -e "$work/seen.txt" || fail "held: Space held down was not seen"
xdotool keyup shift mouseup 1 keyup space
expect_exit held 10
printf -- '-1 -1 0 0 200 622 4\n0 0\n' | cmp -s - "$work/held.txt" ||
    fail "held: Shift, left Shift, right Shift, Ctrl, x, y, buttons were $(cat "$work/held.txt")"

# copy_holds TEXT: Ctrl+Tab, then the clipboard holds TEXT (printf escapes); it is left in clip.got.
copy_holds() {
    xdotool key ctrl+Tab
    sleep 0.3
    printf "$1" >"$work/clip.expected"
    timeout 5 xclip -o -selection clipboard >"$work/clip.got" 2>&1
    cmp -s "$work/clip.expected" "$work/clip.got"
}

# Ctrl+Tab: nothing on an empty screen, then each row up to the last that is not blank, without
# its trailing spaces, ended by CR LF, in UTF-8; the copy key itself types nothing.
cat >"$work/clip.bas" <<'BAS'
R%=OPENOUT "ready.txt": CLOSE#R%
K%=GET
PRINT "Line one   "
PRINT
PRINT "  third £"
R%=OPENOUT "printed.txt": CLOSE#R%
K%=GET
F%=OPENOUT "key.txt": BPUT#F%,K%: CLOSE#F%
QUIT
BAS
rm -f "$work/ready.txt"
run_window clip
until_true 10 is_ready || fail "clip: the program did not start"
xdotool key ctrl+Tab
sleep 0.3
[ -z "$(xclip -o -selection clipboard 2>/dev/null)" ] || fail "clip: an empty screen copied text"
xdotool key space
until_true 10 test -e "$work/printed.txt" || fail "clip: the lines were not printed"
copy_holds 'Line one\r\n\r\n  third \xc2\xa3\r\n' || fail "clip: the clipboard holds $(od -c "$work/clip.got" | head -5)"
xdotool key x
expect_exit clip 10
[ "$(bytes "$work/key.txt")" = 120 ] || fail "clip: after Ctrl+Tab GET returned $(bytes "$work/key.txt")"

# Ctrl+Tab is held desktop-wide: with another window focused (a second program, whose own claim
# on the shortcut is refused without harm), it copies the first program's screen.
for p in hot_a hot_b; do
    cat >"$work/$p.bas" <<BAS
PRINT "Screen of $p"
R%=OPENOUT "$p.ready": CLOSE#R%
K%=GET
QUIT
BAS
done
run_window hot_a
pid_a=$pid wid_a=$wid
until_true 10 test -e "$work/hot_a.ready" || fail "hot key: the first program did not start"
run_window hot_b
until_true 10 test -e "$work/hot_b.ready" || fail "hot key: the second program did not start"
copy_holds 'Screen of hot_a\r\n' ||
    fail "hot key: with the second window focused the clipboard holds $(od -c "$work/clip.got" | head -5)"
xdotool key x
expect_exit hot_b 10
pid=$pid_a wid=$wid_a
xdotool windowfocus --sync "$wid" key x
expect_exit hot_a 10

# A flood of 10,000 keys while the program reads none: 255 stay queued, the rest are refused
# with the bell, and the window goes on answering. The left button, pressed after the flood, tells
# the program that the window has taken every key in: it reaches the window after them.
cat >"$work/flood.bas" <<'BAS'
R%=OPENOUT "ready.txt": CLOSE#R%
REPEAT MOUSE X%,Y%,B%: UNTIL B%<>0
REPEAT K%=INKEY(0): IF K%>=0 THEN N%=N%+1
UNTIL K%<0
F%=OPENOUT "count.txt": BPUT#F%,STR$N%: CLOSE#F%
REPEAT UNTIL GET=126
QUIT
BAS
rm -f "$work/ready.txt"
run_window flood
until_true 10 is_ready || fail "flood: the program did not start"
listen_bells 30 "$work/flood.bells" 1
"$helper" keys "$wid" 10000 0 a "$work/flood.sent" || fail "flood: the keys could not be sent"
xdotool mousemove --window "$wid" 50 50 mousedown 1
until_true 60 has count.txt || fail "flood: the program did not count the keys"
[ "$(cat "$work/count.txt")" = 255 ] || fail "flood: $(cat "$work/count.txt") keys were queued, not 255"
xdotool mouseup 1 key asciitilde
expect_exit flood 20
[ "$(bell_count "$work/flood.bells")" -ge 1 ] || fail "flood: refused keys rang no bell"

# Latency: from the moment a key is sent to the X server to the moment it is in the key buffer,
# median over 50 keys.
cat >"$work/latency.bas" <<'BAS'
R%=OPENOUT "ready.txt": CLOSE#R%
REPEAT UNTIL GET=126
QUIT
BAS
rm -f "$work/ready.txt"
ZORB_WINDOW_STATS=$work/latency.stats run_window latency
until_true 10 is_ready || fail "latency: the program did not start"
"$helper" keys "$wid" 50 20 a "$work/latency.sent" || fail "latency: the keys could not be sent"
xdotool key asciitilde
expect_exit latency 10
median=$(python3 - "$work/latency.sent" "$work/latency.stats" <<'PY'
import sys
sent = [int(l) for l in open(sys.argv[1])]
got = [int(l.split()[1]) for l in open(sys.argv[2]) if l.startswith("key ")][:len(sent)]
if len(got) < len(sent):
    print("missing"); sys.exit()
d = sorted(g - s for s, g in zip(sent, got))
print("%.3f" % (d[len(d) // 2] / 1e6))
PY
)
echo "key latency median: $median ms"
python3 -c "import sys; sys.exit(not float(sys.argv[1]) < 2.0)" "$median" 2>/dev/null ||
    fail "latency: median $median ms, expected under 2 ms"

finish
