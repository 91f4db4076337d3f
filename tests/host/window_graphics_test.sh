#!/usr/bin/env bash
# The window shows graphics as they are drawn: the gallery program's window is, pixel for pixel,
# the committed picture that its headless snapshot is compared with.
. "$(dirname "$0")/window_lib.sh"
start_xvfb
root=$(cd "$(dirname "$0")/../.." && pwd)
cp "$root/examples/gallery.bas" "$work/gallery.bas"
python3 "$pixels" png "$root/examples/gallery.png" "$work/gallery.rgb" 640 512
run_window gallery
until_true 20 shows 640 512 "$work/gallery.rgb" || fail "gallery: $(cat "$work/diff.txt")"
xdotool key Escape
expect_exit gallery 10
finish
