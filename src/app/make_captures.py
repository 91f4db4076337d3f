#!/usr/bin/env python3
"""Builds the sample capture files in src/app/data/ from the real UOSAT-2 frames.

    make_captures.py [--frames DIR] [--out DIR]

DIR defaults: the frames folder of the shared UOSAT-2 data beside the repository, and data/
beside this script. The files are committed; run this only to change them.

Capture layout: a header line "UOSAT-2", spaces and the 13-character time stamp ended by
CR LF LF, then 7 rows of 10 six-character fields (channel, 3 value digits, check digit)
ended by CR LF, with received-noise text between frames.

  TEMP.DAT   the three real frames, oldest first, noise before, between and after
  EDGES.DAT  two frames of our own made from the 1984 data-sheet frame:
             A: after a stray "U" (so "UUOSAT-2") and one space; A-F digits in analogue values; cell voltage
                channel at 450; 145 MHz power channel at 199; 435 MHz power channel at 176;
                all four array currents at 516 (nothing to divide by); a bad check digit
                on channel 19; channel 29's field numbered 39; every status bit set
             B: thirty spaces before the stamp; the other side of each threshold (449, 200,
                175); the file ends 11 bytes after it, with a marker in its last 9 bytes
  TRUNC.DAT  a real frame, then a header cut short before its CR LF LF at the end of the file
  CUT.DAT    a real frame, then the data-sheet frame cut off by the end of the file in the field
             of channel 34 (channels 0-33 whole)
  CRLF.DAT   the two 1984 frames received in the USA with headers ended by CR LF alone, as some
             published copies have them
  STAMPS.DAT thirteen frames whose time stamps hold every byte 0-31 and 127-255, in order, then
             the data-sheet frame with its own stamp
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
DEFAULT_FRAMES = os.path.join(os.path.dirname(REPO), "shared", "data", "uosat2", "frames")

# Text received between frames; none of it holds the marker, some of it starts one.
NOISE = [
    ["~~ 0x8#@ UOSA?T ^dK pass 1 AOS 47 deg EL +++", "r^%&^ Ha UOSAT-1 @@ zzv"],
    ["7CxkrUUOS:/_`'{ }]fm 7Fj", "LOS, noise between passes, no telemetry here"],
    ["qQ<>.., UOSAT- 9 -- noise after the last frame"],
]


def check_digit(five):
    x = 0
    for c in five:
        x ^= int(c, 16)
    return "%X" % (x & 0xF)


def field(channel, value):
    head = "%02d%s" % (channel, value)
    return head + check_digit(head)


def load_frame(frames_dir, name):
    """(time stamp, list of 70 fields) of a published frame; 5-character fields get their check."""
    with open(os.path.join(frames_dir, name + ".txt"), encoding="ascii") as f:
        lines = [ln.rstrip("\r\n") for ln in f if ln.strip()]
    stamp = lines[0].split()[-1]
    fields = []
    for row in lines[1:]:
        if " " in row:
            fields += [f + check_digit(f) for f in row.split()]
        else:
            fields += [row[i:i + 6] for i in range(0, 60, 6)]
    assert len(stamp) == 13 and len(fields) == 70, name
    for ch, f in enumerate(fields):
        assert int(f[:2]) == ch and check_digit(f[:5]) == f[5], (name, f)
    return stamp, fields


def frame_bytes(stamp, fields, spaces=11, before="", header_end="\r\n\n"):
    out = before + "UOSAT-2" + " " * spaces + stamp + header_end
    for r in range(7):
        out += "".join(fields[10 * r:10 * r + 10]) + "\r\n"
    return out


def modified(fields, values=None, raw=None):
    """A copy of fields with new 3-digit values (check digit recomputed) or raw 6-char fields."""
    fields = list(fields)
    for ch, v in (values or {}).items():
        fields[ch] = field(ch, v)
    for ch, f in (raw or {}).items():
        fields[ch] = f
    return fields


def noise(k):
    return "".join(ln + "\r\n" for ln in NOISE[k])


def build(frames_dir):
    karn1 = load_frame(frames_dir, "karn1984_1")
    karn2 = load_frame(frames_dir, "karn1984_2")
    sheet = load_frame(frames_dir, "surrey1984_datasheet")

    temp = noise(0) + frame_bytes(*karn1) + noise(1) + frame_bytes(*karn2) + noise(1)
    temp += frame_bytes(*sheet) + noise(2)

    a = modified(sheet[1],
                 values={17: "4A0", 27: "F0B", 53: "450", 35: "199", 45: "176",
                         30: "516", 20: "516", 10: "516", 0: "516",
                         **{ch: "FFF" for ch in range(60, 68)}},
                 raw={19: "195720", 29: field(39, "544")})
    b = modified(sheet[1], values={53: "449", 35: "200", 45: "175"})
    edges = noise(0) + frame_bytes("8405174112923", a, spaces=1, before="U")
    edges += noise(1) + frame_bytes("8405174113001", b, spaces=30) + "\r\nUOSAT-2 8"

    trunc = noise(0) + frame_bytes(*karn1) + noise(1)
    trunc += "UOSAT-2           8405174112923\r\n"

    whole = frame_bytes(*sheet)
    cut = noise(0) + frame_bytes(*karn1) + noise(1)
    cut += whole[:whole.index("\n\n") + 2 + 3 * 62 + 4 * 6 + 3]

    crlf = noise(0) + frame_bytes(*karn1, header_end="\r\n") + noise(1)
    crlf += frame_bytes(*karn2, header_end="\r\n") + noise(2)

    odd = "".join(map(chr, list(range(32)) + list(range(127, 256))))
    odd += odd[:13 - len(odd) % 13]
    stamps = noise(0)
    for k in range(0, len(odd), 13):
        stamps += frame_bytes(odd[k:k + 13], karn1[1]) + noise(1)
    stamps += frame_bytes(*sheet) + noise(2)
    return {"TEMP.DAT": temp, "EDGES.DAT": edges, "TRUNC.DAT": trunc, "CUT.DAT": cut,
            "CRLF.DAT": crlf, "STAMPS.DAT": stamps}


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--frames", default=DEFAULT_FRAMES)
    ap.add_argument("--out", default=os.path.join(HERE, "data"))
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for name, text in build(args.frames).items():
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(text.encode("latin-1"))
        print("%s: %d bytes" % (name, len(text)))


if __name__ == "__main__":
    main(sys.argv[1:])
