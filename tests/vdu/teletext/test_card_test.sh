#!/usr/bin/env bash
# The teletext test card of examples/ renders as its committed picture: headless (the snapshot
# written at exit) and in the window under Xvfb (a screenshot), pixel for pixel.
root=$(cd "$(dirname "$0")/../../.." && pwd)
. "$root/tests/host/window_lib.sh"
pixels=$root/tests/host/screen_pixels.py
card=$root/examples/teletext_card
python3 "$pixels" png "$card.png" "$work/want.rgb" 640 500 || fail "the golden picture cannot be read"

cp "$card.bas" "$work/"
(cd "$work" && ZORB_HOST=headless ZORB_SNAPSHOT="$work/snap.png" timeout 30 "$bin/zorb" run \
    teletext_card.bas </dev/null >/dev/null 2>"$work/headless.stderr")
if [ -s "$work/snap.png" ]; then
    python3 "$pixels" png "$work/snap.png" "$work/snap.rgb" 640 500 &&
        python3 "$pixels" compare "$work/snap.rgb" "$work/want.rgb" 640 >"$work/diff.txt" ||
        fail "headless: $(cat "$work/diff.txt")"
else
    fail "headless: no snapshot ($(head -5 "$work/headless.stderr"))"
fi

start_xvfb
shows() {
    "$helper" shot "$wid" 0 0 640 500 "$work/got.rgb" &&
        python3 "$pixels" compare "$work/got.rgb" "$work/want.rgb" 640 >"$work/diff.txt"
}
run_window teletext_card
until_true 20 shows || fail "window: $(cat "$work/diff.txt")"
close_box
expect_exit teletext_card 30
finish
