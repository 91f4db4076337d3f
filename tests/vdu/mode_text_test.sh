#!/usr/bin/env bash
# Text in the modes whose cells are not 8 pixels wide (MODE 1, 2, 6 and 9): the headless snapshot
# shows each glyph of the console font scaled to the cell and emboldened (every dot also inks the
# pixel to its right), computed here from the font file, not by the runtime's canvas.
pixels=$(cd "$(dirname "$0")/../host" && pwd)/screen_pixels.py
. "$(dirname "$0")/../headless_lib.sh"
text='Zorb £½'
for mode in "1 16 16" "2 32 16" "6 16 20" "9 16 16"; do
    read -r n cw ch <<<"$mode"
    printf 'MODE %s\nCOLOUR 2\nPRINT "%s"\n' "$n" "$text" >text.bas
    ZORB_HOST=headless ZORB_SNAPSHOT="$work/shot.png" "$bin/zorb" run text.bas </dev/null >/dev/null 2>err
    [ -s err ] && { fail "MODE $n: $(head -5 err)"; continue; }
    python3 - "$pixels" "$work/shot.png" "$cw" "$ch" "$text" <<'PY' || fail "MODE $n"
import importlib.util, sys
spec = importlib.util.spec_from_file_location("screen_pixels", sys.argv[1])
sp = importlib.util.module_from_spec(spec)
spec.loader.exec_module(sp)
cw, ch, text = int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
width = cw * len(text)
got = sp.png_part(open(sys.argv[2], "rb").read(), width, ch)
font = sp.glyphs()
ink, paper = (0, 200, 0), (0, 0, 0)
for i, c in enumerate(text):
    rows = font(c)
    for y in range(ch):
        bits = rows[y * 16 // ch]
        dot = lambda x: x >= 0 and bits & (0x80 >> (x * 8 // cw))
        for x in range(cw):
            want = ink if dot(x) or (x > 0 and dot(x - 1)) else paper
            at = (y * width + i * cw + x) * 3
            if tuple(got[at:at + 3]) != want:
                print("character %r pixel (%d, %d) is %s, expected %s" % (c, x, y, tuple(got[at:at + 3]), want))
                sys.exit(1)
PY
done
finish
