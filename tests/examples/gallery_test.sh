#!/usr/bin/env bash
# The gallery program (examples/gallery.bas) draws, headless, exactly the committed picture
# examples/gallery.png, and writes its POINT and TINT readings.
set -u
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
pixels=$root/tests/host/screen_pixels.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ZORB_HOST=headless ZORB_SNAPSHOT="$work/got.png" timeout 60 "$bin/zorb" run \
    "$root/examples/gallery.bas" </dev/null >"$work/transcript" 2>"$work/stderr"
rc=$?
[ "$rc" = 0 ] || { echo "gallery: exit code $rc: $(head -5 "$work/stderr")"; exit 1; }
python3 "$pixels" png "$work/got.png" "$work/got.rgb" 640 512 &&
    python3 "$pixels" png "$root/examples/gallery.png" "$work/want.rgb" 640 512 &&
    python3 "$pixels" compare "$work/got.rgb" "$work/want.rgb" 640 || exit 1
grep -q "POINT 6 TINT C8" "$work/transcript" || { echo "transcript: $(cat "$work/transcript")"; exit 1; }
