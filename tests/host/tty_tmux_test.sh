#!/usr/bin/env bash
# The terminal host under tmux: with stdin and stdout on a terminal and no display, `zorb run`
# picks it by itself, shows the screen, takes typed keys (editing keys, a function key, Ctrl+C as
# Escape) and puts the terminal back at exit; a mode change lays the view out again. Given the bin
# directory.
set -u
bin=$1
command -v tmux >/dev/null || { echo "tmux is missing (scripts/install-deps.sh installs it)"; exit 1; }
work=$(mktemp -d)
socket="zorb-tty-test-$$"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT

cat >"$work/prog.bas" <<'EOF'
COLOUR 1:PRINT "Red line":COLOUR 0
INPUT "Your name", N$
PRINT "Hello ";N$;"!"
PRINT "Key? ";
K$=GET$:PRINT "got ";K$
PRINT "code ";GET
ON ERROR PRINT "trapped ";REPORT$:END
PRINT "waiting":K=GET
EOF

pane=t
screen() { tmx capture-pane -p -t "$pane"; }
# Waits up to 20 s for the pane to show the text.
wait_for() {
    for _ in $(seq 200); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    echo "never saw: $1"
    screen
    exit 1
}

tmx new-session -d -s t -x 90 -y 30 \
    "cd '$work' && unset ZORB_HOST DISPLAY WAYLAND_DISPLAY && '$bin/zorb' run prog.bas; echo \"rc=\$?\" > rc; sleep 60"
wait_for "Your name?"
tmx capture-pane -p -e -t t | grep -q $'\e\\[31m[^ ]*Red' || { echo "no red text"; screen; exit 1; }

# Amn, Left, Backspace (An), Home, J (JAn), End, e: the line editor's keys reach it as on a window.
tmx send-keys -t t 'Amn' Left BSpace Home 'J' End 'e' Enter
wait_for "Hello JAne!"
wait_for "Key?"
tmx send-keys -t t 'x'
wait_for "got x"
tmx send-keys -t t F1
wait_for "code 145"
wait_for "waiting"
tmx send-keys -t t C-c
wait_for "trapped Escape"
wait_for ">"
tmx send-keys -t t Escape
for _ in $(seq 100); do [ -f "$work/rc" ] && break; sleep 0.1; done
[ "$(cat "$work/rc" 2>/dev/null)" = "rc=0" ] || { echo "exit: $(cat "$work/rc" 2>/dev/null)"; screen; exit 1; }
# Back on the terminal's own screen, which keeps the final screen's text.
[ "$(tmx display -p -t t '#{alternate_on}')" = 0 ] || { echo "the full-screen view was not left"; exit 1; }
screen | grep -qF "Hello JAne!" || { echo "the final screen was not left in the terminal"; screen; exit 1; }
tmx kill-session -t t

# MODE 1 after a line of 80 characters: the view is the mode's 40 columns, nothing of the old
# line is left beside it.
cat >"$work/mode.bas" <<'EOF'
PRINT STRING$(80,"a")
K=GET
MODE 1
PRINT STRING$(45,"b")
PRINT "mode 1"
K=GET
EOF
pane=m
tmx new-session -d -s m -x 90 -y 30 \
    "cd '$work' && unset ZORB_HOST DISPLAY WAYLAND_DISPLAY && '$bin/zorb' run mode.bas; sleep 60"
wait_for "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
tmx send-keys -t m 'x'
wait_for "mode 1"
if [ "$(screen | head -2)" != "$(printf 'b%.0s' $(seq 40))"$'\n'"bbbbb" ] || screen | grep -q a; then
    echo "MODE 1 did not lay the view out again for 40 columns"
    screen
    exit 1
fi
tmx send-keys -t m 'x' Escape

# A terminal narrower than the screen pans sideways to keep the text cursor in view.
printf '%s\n' 'PRINT TAB(60);"far right";' 'K=GET' >"$work/wide.bas"
tmx new-session -d -s w -x 40 -y 30 \
    "cd '$work' && unset ZORB_HOST DISPLAY WAYLAND_DISPLAY && '$bin/zorb' run wide.bas; sleep 60"
for _ in $(seq 200); do tmx capture-pane -p -t w | grep -qF "far right" && break; sleep 0.1; done
tmx capture-pane -p -t w | grep -qF "far right" || { echo "no panning"; tmx capture-pane -p -t w; exit 1; }
echo "tty host: ok"
