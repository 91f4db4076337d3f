#!/usr/bin/env bash
# uosat2 --help and --csv run in a terminal (no display: the terminal host would be chosen) write
# to the terminal itself and leave it as it was: the text stays on its screen after the exit,
# which the host's full-screen view would have taken away with it.
set -u
bin=$(cd "$1" && pwd)
command -v tmux >/dev/null || { echo "tmux is missing (scripts/install-deps.sh installs it)"; exit 1; }
work=$(mktemp -d)
socket="zorb-help-test-$$"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmx kill-server 2>/dev/null; rm -rf "$work"' EXIT
cp "$(cd "$(dirname "$0")" && pwd)/../../src/app/data/capture_sample.dat" "$work/"

tmx new-session -d -s t -x 100 -y 30 \
    "cd '$work' && unset ZORB_HOST DISPLAY WAYLAND_DISPLAY && '$bin/uosat2' --help; echo \"rc=\$?\" > rc1;
     '$bin/uosat2' --csv capture_sample.dat out.csv; echo \"rc=\$?\" > rc2; sleep 60"
for _ in $(seq 300); do [ -f "$work/rc2" ] && break; sleep 0.1; done
status=0
screen=$(tmx capture-pane -p -t t)
for f in rc1 rc2; do
    [ "$(cat "$work/$f" 2>/dev/null)" = rc=0 ] || { echo "$f: $(cat "$work/$f" 2>/dev/null)"; status=1; }
done
for want in "Usage: uosat2 [CAPTURE]" "Q at any one-key question quits." "Exported 3 frames to out.csv"; do
    grep -qF -- "$want" <<<"$screen" || { echo "not on the terminal: $want"; status=1; }
done
[ "$(tmx display -p -t t '#{alternate_on}')" = 0 ] || { echo "left in a full-screen view"; status=1; }
[ "$status" = 0 ] || echo "$screen"
exit $status
