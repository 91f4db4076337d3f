#!/usr/bin/env bash
# The window host's close box, ON CLOSE, ON TIME, ON MOUSE and ON MOVE, and message boxes: a
# close ends the program cleanly wherever it is, and files it wrote are complete.
. "$(dirname "$0")/window_lib.sh"
start_xvfb
ready='R%=OPENOUT "ready.txt": CLOSE#R%'
is_ready() { [ -e "$work/ready.txt" ]; }

# Closing while the program waits for a key, reads a line, prints, writes a file, or runs an
# endless loop in machine code (JMP to itself).
declare -A closing=(
    [at_get]="F%=OPENOUT \"data.bin\": FOR I%=0 TO 9999: BPUT#F%,I% AND 255: NEXT: $ready: K%=GET"
    [in_input]="$ready: INPUT A\$"
    [in_print]="$ready: REPEAT PRINT \"busy \";: UNTIL FALSE"
    [in_machine_code]="DIM C% 3: ?C%=&EB: C%?1=&FE: PRINT \"looping\": $ready: CALL C%"
    [in_file]="F%=OPENOUT \"data.bin\": PRINT \"writing\": $ready: I%=0: REPEAT BPUT#F%,I% AND 255: I%=I%+1: UNTIL FALSE"
)
sequential() { # the file holds 0, 1, 2, ... modulo 256, and at least $2 bytes
    python3 -c 'import sys; d=open(sys.argv[1],"rb").read(); sys.exit(not (len(d)>=int(sys.argv[2]) and all(b==i%256 for i,b in enumerate(d))))' "$1" "$2"
}
for name in "${!closing[@]}"; do
    rm -f "$work/ready.txt" "$work/data.bin"
    echo "${closing[$name]}" >"$work/$name.bas"
    run_window "$name"
    until_true 10 is_ready || fail "$name: the program did not start"
    sleep 0.3
    close_box
    expect_exit "$name" 10
    case $name in
    at_get) sequential "$work/data.bin" 10000 && [ "$(stat -c %s "$work/data.bin")" = 10000 ] ||
        fail "at_get: the file is incomplete ($(stat -c %s "$work/data.bin") bytes)" ;;
    in_file) sequential "$work/data.bin" 1 || fail "in_file: the file is damaged" ;;
    esac
done

# ON CLOSE keeps the window and queues the close message; Alt+F4 does the same and types 196.
# QUIT still ends the program.
cat >"$work/on_close.bas" <<'BAS'
ON CLOSE N%=N%+1: M%=@msg%: RETURN
K%=OPENOUT "keys.txt"
R%=OPENOUT "ready.txt": CLOSE#R%
REPEAT G%=GET: BPUT#K%,G%: UNTIL G%=126
BPUT#K%,STR$N%+" "+STR$M%
CLOSE#K%
QUIT
BAS
rm -f "$work/ready.txt"
run_window on_close
until_true 10 is_ready || fail "on_close: the program did not start"
close_box
sleep 0.5
kill -0 "$pid" 2>/dev/null && xdotool search --onlyvisible --name '^on_close\.bas$' >/dev/null ||
    fail "on_close: the window closed in spite of ON CLOSE"
xdotool key alt+F4 asciitilde
expect_exit on_close 10
[ "$(bytes "$work/keys.txt")" = "196 126 50 32 49 54 10" ] ||
    fail "on_close: keys and events were: $(bytes "$work/keys.txt") (expected 196, 126, \"2 16\")"

# ON TIME: four ticks in about a second, with the timer message and identifier.
cat >"$work/on_time.bas" <<'BAS'
ON TIME N%=N%+1: M%=@msg%: W%=@wparam%: RETURN
PRINT "ticking"
REPEAT SYS "Sleep", 10: G%=OPENIN "go.txt": UNTIL G%: CLOSE#G%
N%=0: REPEAT UNTIL N%: N%=0: T%=TIME
REPEAT UNTIL N%>=4 OR TIME>T%+1000
F%=OPENOUT "time.txt": BPUT#F%,STR$N%+" "+STR$M%+" "+STR$W%+" "+STR$(TIME-T%): CLOSE#F%
QUIT
BAS
# The window opens at the first output; the ticks are counted from the first once it is there.
run_window on_time
touch "$work/go.txt"
expect_exit on_time 15
read -r n msg wparam elapsed <"$work/time.txt"
[ "$n $msg $wparam" = "4 275 101" ] && [ "$elapsed" -ge 75 ] && [ "$elapsed" -le 150 ] ||
    fail "on_time: ticks, message, timer and centiseconds were: $(cat "$work/time.txt")"

# ON MOUSE: button presses and double clicks with their messages, key bits and position; ON MOVE:
# the size message with the new client size.
cat >"$work/on_mouse.bas" <<'BAS'
ON MOUSE E$=E$+STR$@msg%+" "+STR$@wparam%+" "+STR$@lparam%+",": RETURN
ON MOVE S$=S$+STR$@msg%+" "+STR$@wparam%+" "+STR$@lparam%+",": RETURN
R%=OPENOUT "ready.txt": CLOSE#R%
REPEAT G%=GET: UNTIL G%=126
F%=OPENOUT "mouse.txt": BPUT#F%,E$: BPUT#F%,S$: CLOSE#F%
QUIT
BAS
rm -f "$work/ready.txt"
run_window on_mouse
until_true 10 is_ready || fail "on_mouse: the program did not start"
xdotool mousemove --window "$wid" 30 40 click 1 click 3
sleep 0.6 # too late for a double click
xdotool mousemove --window "$wid" 100 7 click --repeat 2 --delay 50 1
xdotool keydown shift click 2 keyup shift
xdotool windowsize "$wid" 500 300
sleep 0.5
xdotool key asciitilde
expect_exit on_mouse 10
{ read -r mouse; read -r moves; } <"$work/mouse.txt"
# Left and right at (30, 40); left and its double click at (100, 7); middle with Shift.
expected="513 1 2621470,516 2 2621470,513 1 458852,515 1 458852,519 20 458852,"
[ "$mouse" = "$expected" ] || fail "on_mouse: events were $mouse, expected $expected"
case ",$moves" in
*",5 0 $((300 << 16 | 500)),"*) ;;
*) fail "on_mouse: no size message for 500 x 300 among the ON MOVE events $moves" ;;
esac

# Error 0 is shown in a message box (on standard error where none can be shown), then the
# program stops as for any untrapped error.
cat >"$work/fatal.bas" <<'BAS'
ON ERROR PRINT "trapped": END
ERROR 0, "Bye now"
BAS
run_window fatal
box=$(until_true 10 sh -c 'xwininfo -root -tree | grep -q "\"Error\"" || grep -q "Bye now" "$0"' \
    "$work/fatal.stderr" && xwininfo -root -tree | awk '/"Error"/ {print $1; exit}')
if [ -n "$box" ]; then
    xdotool windowfocus --sync "$box" key Return
elif ! grep -q "Bye now" "$work/fatal.stderr"; then
    fail "fatal: the message was neither shown nor written to stderr"
fi
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "fatal: the program ended instead of stopping"
xdotool windowfocus --sync "$wid" key Escape
expect_exit fatal 10

# The window goes on while the box is up: closing it then ends the run, box and all.
run_window fatal
if until_true 10 sh -c 'xwininfo -root -tree | grep -q "\"Error\""'; then
    close_box
    expect_exit fatal 10
else
    echo "fatal: no message box could be shown here; the close under a box is not tried"
    kill "$pid"
fi

finish
