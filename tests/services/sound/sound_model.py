"""An independent model of the synthesiser's sample generator for fixed-volume notes, written from
the published tables, and WAV measurements (buffers, pitch) for the sound tests."""
import math
import struct

RATE = 22050
BUFFER = 1100
PREFILL = 3  # silent buffers every output starts with

EDGES = [
    [32],
    [32] * 9 + [33],
    [32] * 7 + [33],
    [32] * 6 + [33] * 8 + [34],
    [32] * 4 + [33] * 5 + [34],
    [32, 32, 32, 32, 33, 33, 33, 34, 34, 34, 34, 34, 35],
    [32, 32, 32, 33, 33, 33, 34, 34, 34, 35, 35, 35, 35, 35, 36],
    [32, 32, 33, 33, 34, 34, 34, 35, 35, 36, 36, 36, 36, 37],
    [32, 32, 33, 33, 34, 35, 35, 36, 36, 37, 37, 37, 38],
    [32, 32, 33, 34, 35, 35, 36, 37, 37, 38, 38, 39, 39, 39, 40],
    [32, 33, 34, 35, 35, 36, 37, 38, 39, 40, 40, 41, 41, 41, 42],
    [32, 33, 34, 35, 37, 38, 39, 40, 41, 42, 42, 43, 44, 44, 44, 45],
    [32, 33, 35, 36, 38, 39, 41, 42, 43, 44, 45, 46, 47, 47, 48],
    [32, 34, 36, 38, 39, 41, 43, 45, 46, 48, 49, 50, 51, 51, 52],
    [32, 34, 37, 39, 42, 44, 46, 48, 50, 52, 53, 55, 56, 57, 57, 58],
    [32, 35, 38, 41, 44, 47, 50, 52, 55, 57, 59, 61, 62, 63, 64],
]


def row(r):
    edge = EDGES[r]
    half = [edge[min(p, len(edge) - 1)] for p in range(65)]
    first = half + [half[128 - p] for p in range(65, 128)]
    return first + [64 - v for v in first]


TABLE = [row(r) for r in range(16)]
INCREMENT = [0] + [math.floor(65536 * 440 * 2 ** ((p - 136) / 48) / RATE + 0.5) for p in range(1, 256)]
TAPS = [84, 3, 85, 3, 6, 6, 6, 6]


def model(notes, silent_before=0):
    """Samples of the buffer in which fixed-volume notes start on a synthesiser fresh from reset,
    after `silent_before` buffers of silence. notes: {channel: (amplitude, pitch)}. Returns the
    buffer and how many raw sums exceeded 255 (clipped to 255)."""
    volume = [0, 0, 0, 0]
    pitch = [0, 0, 0, 0]
    phase = [0, 0, 0, 0]
    noise = 0
    over = 0
    out = []
    for b in range(silent_before + 1):
        if b == silent_before:
            for ch, (amp, p) in notes.items():
                volume[ch] = min(-amp, 15) * 8
                pitch[ch] = p
        out = []
        for _tick in range(5):
            if noise == 0xFFFF:
                noise = 0
            taps = TAPS[pitch[0] & 7]
            for _ in range(220):
                bit = 0 if bin(noise & taps).count("1") % 2 else 1
                noise = (noise >> 1) | (bit << 15)
                total = TABLE[volume[0] // 8][noise >> 8]
                for ch in (1, 2, 3):
                    phase[ch] = (phase[ch] + INCREMENT[pitch[ch]]) & 0xFFFF
                    total += TABLE[volume[ch] // 8][phase[ch] >> 8]
                if total > 255:
                    over += 1
                out.append(min(total, 255))
    return bytes(out), over


def read_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"RIFF" and data[8:16] == b"WAVEfmt ", "not a WAV file"
    fmt, channels, rate, byte_rate, align, bits = struct.unpack("<HHIIHH", data[20:36])
    assert (fmt, channels, rate, byte_rate, align, bits) == (1, 1, RATE, RATE, 1, 8), "format"
    assert data[36:40] == b"data"
    size = struct.unpack("<I", data[40:44])[0]
    riff = struct.unpack("<I", data[4:8])[0]
    samples = data[44:]
    assert size == len(samples) and riff == 36 + size, "header sizes do not match the data"
    assert size % BUFFER == 0, "not whole buffers"
    return samples


def buffers(samples):
    return [samples[i:i + BUFFER] for i in range(0, len(samples), BUFFER)]


def varying(buf):
    return min(buf) != max(buf)


def frequency(samples):
    """Frequency from upward crossings of the mid level, measured over whole periods."""
    mid = (min(samples) + max(samples)) / 2
    ups = [i for i in range(1, len(samples)) if samples[i - 1] < mid <= samples[i]]
    if len(ups) < 2:
        return 0.0
    return (len(ups) - 1) * RATE / (ups[-1] - ups[0])


def runs(bufs):
    """(first buffer, length) of each run of varying buffers."""
    out = []
    start = None
    for i, b in enumerate(bufs + [b"\x80"]):
        if varying(b) and start is None:
            start = i
        elif not varying(b) and start is not None:
            out.append((start, i - start))
            start = None
    return out
