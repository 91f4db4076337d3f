"""The window tests' picture of a known screen, computed from the console font and the default
palette without the runtime's canvas, and the comparison of a screenshot with it.

    screen_pixels.py expect OUT.rgb WIDTH HEIGHT          the known screen of window_screen_test
    screen_pixels.py caret OUT.rgb WIDTH HEIGHT on|off     "AB" on red with the caret after it
    screen_pixels.py compare GOT.rgb WANT.rgb WIDTH        exit 1 and a message on a difference
    screen_pixels.py png IN.png OUT.rgb WIDTH HEIGHT        the top-left part of an 8-bit RGB PNG
"""
import gzip
import struct
import sys
import zlib

FONT = "/usr/share/consolefonts/Lat15-VGA16.psf.gz"


def palette(i):
    c = [200 if i & bit else 0 for bit in (1, 2, 4)]
    return tuple(v | 56 if i & 8 else v for v in c)


def glyphs():
    """Glyph rows by character: a PSF1 font, each glyph taken for its first listed code point."""
    d = gzip.open(FONT).read()
    assert d[:2] == b"\x36\x04"
    mode, height = d[2], d[3]
    count = 512 if mode & 1 else 256
    table = d[4 + count * height:]
    owner, pos = {}, 0
    for g in range(count):
        first = True
        while True:
            cp = table[pos] | table[pos + 1] << 8
            pos += 2
            if cp == 0xFFFF:
                break
            if first:
                owner.setdefault(cp, g)
            first = False
    return lambda ch: d[4 + owner[ord(ch)] * height:4 + (owner[ord(ch)] + 1) * height]


def expect(width, height):
    """Yellow on red, cleared; at column 2 of row 1 a user character, 'Zorb', the user character;
    the prompt '>' at the start of row 2."""
    fg, bg = palette(3), palette(1)
    img = [[bg] * width for _ in range(height)]
    font = glyphs()
    user = [0xFF, 0x81, 0xBD, 0xA5, 0xA5, 0xBD, 0x81, 0xFF]

    def put(col, row, rows):
        for y, bits in enumerate(rows):
            for x in range(8):
                if bits & (0x80 >> x):
                    img[row * 16 + y][col * 8 + x] = fg

    put(2, 1, user)
    for i, ch in enumerate("Zorb"):
        put(3 + i, 1, font(ch))
    put(7, 1, user)
    put(0, 2, font(">"))
    return b"".join(bytes(p) for line in img for p in line)


def caret(width, height, on):
    """Black on red, 'AB' at the top left, and the caret on or off after it: the two bottom rows of
    the third cell, inverted."""
    bg = palette(1)
    img = [[bg] * width for _ in range(height)]
    font = glyphs()
    for i, ch in enumerate("AB"):
        for y, bits in enumerate(font(ch)):
            for x in range(8):
                if bits & (0x80 >> x):
                    img[y][i * 8 + x] = (0, 0, 0)
    if on:
        for y in (14, 15):
            for x in range(16, 24):
                img[y][x] = tuple(255 - c for c in img[y][x])
    return b"".join(bytes(p) for line in img for p in line)


def compare(got, want, width):
    if got == want:
        return 0
    if len(got) != len(want):
        print("screenshot has %d bytes, expected %d" % (len(got), len(want)))
        return 1
    diffs = [i // 3 for i in range(0, len(got), 3) if got[i:i + 3] != want[i:i + 3]]
    first = diffs[0]
    print("%d pixels differ; first at (%d, %d): %s, expected %s" % (
        len(diffs), first % width, first // width, tuple(got[first * 3:first * 3 + 3]),
        tuple(want[first * 3:first * 3 + 3])))
    return 1


def png_part(data, width, height):
    """The top-left width x height pixels of a non-interlaced 8-bit RGB or RGBA PNG."""
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = {2: 3, 6: 4}[colour]
    assert depth == 8 and w >= width and h >= height
    raw, stride, prev, out = zlib.decompress(idat), w * bpp, bytearray(w * bpp), b""
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            p = a + b - c
            nearest = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else (
                b if abs(p - b) <= abs(p - c) else c)
            line[i] = (line[i] + (0, a, b, (a + b) // 2, nearest)[kind]) & 255
        prev = line
        out += b"".join(bytes(line[x * bpp:x * bpp + 3]) for x in range(width))
    return out


if __name__ == "__main__":
    if sys.argv[1] == "expect":
        open(sys.argv[2], "wb").write(expect(int(sys.argv[3]), int(sys.argv[4])))
    elif sys.argv[1] == "caret":
        open(sys.argv[2], "wb").write(caret(int(sys.argv[3]), int(sys.argv[4]), sys.argv[5] == "on"))
    elif sys.argv[1] == "png":
        open(sys.argv[3], "wb").write(png_part(open(sys.argv[2], "rb").read(),
                                               int(sys.argv[4]), int(sys.argv[5])))
    else:
        sys.exit(compare(open(sys.argv[2], "rb").read(), open(sys.argv[3], "rb").read(),
                         int(sys.argv[4])))
