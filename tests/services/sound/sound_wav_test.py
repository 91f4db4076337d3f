"""Runs BASIC programs headless with ZORB_AUDIO and checks the samples they leave in the WAV file:
pitch and note lengths measured from the file, the first buffer of a note compared byte for byte
with sound_model.py."""
import os
import signal
import subprocess
import sys
import tempfile
import time

from sound_model import BUFFER, PREFILL, buffers, frequency, model, read_wav, runs, varying

BIN = sys.argv[1]
WORK = tempfile.TemporaryDirectory()
failures = []


def run(source, name, setup=None):
    """Runs the program; returns (transcript lines, buffers of the WAV)."""
    work = tempfile.mkdtemp(dir=WORK.name)
    if setup:
        setup(work)
    bas = os.path.join(work, name + ".bas")
    wav = os.path.join(work, name + ".wav")
    with open(bas, "w") as f:
        f.write(source)
    env = dict(os.environ, ZORB_HOST="headless", ZORB_AUDIO=wav)
    out = subprocess.run([os.path.join(BIN, "zorb"), "run", bas], env=env, cwd=work,
                         stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    errors = out.stderr.decode("latin-1")
    check(f"{name}: exit code", out.returncode == 0, str(out.returncode))
    check(f"{name}: sanitizers", "ERROR: " not in errors and "runtime error" not in errors, errors[:2000])
    return out.stdout.decode("latin-1").split(), buffers(read_wav(wav))


def check(name, condition, detail=""):
    if not condition:
        failures.append(f"{name}: {detail}")


def first_note(bufs):
    return next(i for i, b in enumerate(bufs) if varying(b))


def note_frequency(bufs, start, length):
    return frequency(b"".join(bufs[start:start + length]))


# One channel: 440 Hz for 20 buffers, 220 Hz for 20, pitch 0 silent for 10, duration 0 (nothing),
# duration 1 (one buffer). The fifth SOUND waits for the first note to end.
out, bufs = run("""SOUND 1,-15,136,20
SOUND 1,-15,88,20
SOUND 1,-15,0,10
SOUND 1,-15,136,0
PRINT ADVAL(-6)
T%=TIME
SOUND 1,-15,136,1
PRINT TIME-T%
REPEAT K%=INKEY(5):UNTIL ADVAL(-6)=16
K%=INKEY(20)
""", "tones")
k = first_note(bufs)
check("tones: silence before the first note", k >= PREFILL and all(b == b"\x80" * BUFFER for b in bufs[:k]))
check("tones: first buffer of the note", bufs[k] == model({1: (-15, 136)}, k - PREFILL)[0])
f440, f220 = note_frequency(bufs, k, 20), note_frequency(bufs, k + 20, 20)
check("tones: 440 Hz", abs(f440 - 440) <= 1, f"{f440:.2f} Hz")
check("tones: 220 Hz", abs(f220 - 220) <= 1, f"{f220:.2f} Hz")
check("tones: two notes then silence", runs(bufs) == [(k, 40), (k + 50, 1)], f"runs {runs(bufs)} from {k}")
check("tones: pitch 0 is silent", all(not varying(b) for b in bufs[k + 40:k + 50]))
check("tones: one buffer at 440 Hz", abs(frequency(bufs[k + 50]) - 440) < 10)
check("tones: queue full", out[0] == "0", f"ADVAL(-6) {out[0]}")
# (The upper bound leaves room for a loaded machine.)
check("tones: fifth SOUND waits for the first note", 80 <= int(out[1]) <= 300, f"waited {out[1]} cs")
check("tones: constant after the last note", len(set(b"".join(bufs[k + 51:]))) == 1)

# Duration 255 holds until &11 empties the queue; the new note starts at once.
out, bufs = run("""SOUND 1,-15,136,255
K%=INKEY(100)
SOUND &11,-15,88,10
REPEAT K%=INKEY(5):UNTIL ADVAL(-6)=16
K%=INKEY(20)
""", "flush")
k = first_note(bufs)
(start, length), = runs(bufs) or [(0, 0)]
tail = next(i for i in range(k, len(bufs)) if abs(frequency(bufs[i]) - 220) < 10)
check("flush: held note lasts until the flush", 17 <= tail - k <= 40, f"{tail - k} buffers")
check("flush: 220 Hz note of 10 buffers after it", start + length - tail == 10, f"{start + length - tail}")
check("flush: no gap", length == tail - k + 10)

# &101 alone waits; with &102 both start in the same buffer.
out, bufs = run("""SOUND &101,-15,136,10
K%=INKEY(50)
PRINT ADVAL(-6)
SOUND &102,-15,100,10
REPEAT K%=INKEY(5):UNTIL ADVAL(-6)=16 AND ADVAL(-7)=16
K%=INKEY(20)
""", "sync")
k = first_note(bufs)
check("sync: the lone note waits", out[0] == "12" and k >= PREFILL + 8, f"ADVAL {out[0]}, first sound {k}")
check("sync: both start in one buffer", bufs[k] == model({1: (-15, 136), 2: (-15, 100)}, k - PREFILL)[0])
check("sync: both last 10 buffers", runs(bufs) == [(k, 10)], f"{runs(bufs)}")

# Sync count 3: all four channels start together. Four loud channels peak above 255 (kept at
# 255), and an amplitude beyond -15 plays as -15.
out, bufs = run("""SOUND &300,-15,6,5
SOUND &301,-15,136,5
SOUND &302,-15,136,5
SOUND &303,-20,136,5
REPEAT K%=INKEY(5):UNTIL ADVAL(-8)=16
K%=INKEY(10)
""", "four")
k = first_note(bufs)
expected, over = model({0: (-15, 6), 1: (-15, 136), 2: (-15, 136), 3: (-15, 136)}, k - PREFILL)
check("four: first buffer", bufs[k] == expected)
check("four: the sum does pass 255", over > 0 and max(bufs[k]) == 255)

# The envelope example: volume 126 from the first tick, held, released to silence in one step
# when the note ends. Envelope 17 is record 1.
out, bufs = run("""ENVELOPE 17,1,0,0,0,0,0,0,127,0,0,-127,126,0
SOUND 1,1,136,10
REPEAT K%=INKEY(5):UNTIL ADVAL(-6)=16
K%=INKEY(20)
""", "envelope")
k = first_note(bufs)
check("envelope: rises in one step", bufs[k] == model({1: (-15, 136)}, k - PREFILL)[0])
check("envelope: held for the note, silent after", runs(bufs) == [(k, 10)], f"{runs(bufs)}")
check("envelope: full volume to the end", min(bufs[k + 9]) == 96 and max(bufs[k + 9]) == 160)
check("envelope: released to the centre", set(b"".join(bufs[k + 10:])) == {128})

# *FX 15,1 leaves the sound playing; *FX 15,0 stops it and empties the queues; a later SOUND
# opens the output again.
out, bufs = run("""SOUND 1,-15,136,255
K%=INKEY(50)
*FX 15,1
K%=INKEY(50)
PRINT ADVAL(-6)
*FX 15,0
PRINT ADVAL(-6)
SOUND 2,-15,88,10
REPEAT K%=INKEY(5):UNTIL ADVAL(-7)=16
K%=INKEY(20)
""", "fx15")
r = runs(bufs)
check("fx15: counts", out[:2] == ["12", "16"], f"{out}")
check("fx15: plays through *FX 15,1, then stops", len(r) == 2 and r[0][1] >= 17, f"{r}")
if len(r) == 2:
    check("fx15: only the new note after", abs(note_frequency(bufs, *r[1]) - 220) <= 1 and r[1][1] == 10)
    check("fx15: silence between", r[1][0] - (r[0][0] + r[0][1]) >= PREFILL)

# MIDI: a file written here plays into the same output; @midi% is non-zero while it plays and 0
# after; SOUND OFF stops a second play; a missing file and one that is not MIDI are clean errors.
def midi_file(path):
    track = bytes([0, 0xC0, 0])  # piano
    for note in (60, 64, 67):
        track += bytes([0, 0x90, note, 110, 48, 0x80, note, 0])  # an eighth note each
    track += bytes([0, 0xFF, 0x2F, 0])
    with open(path, "wb") as f:
        f.write(b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") +
                (96).to_bytes(2, "big"))
        f.write(b"MTrk" + len(track).to_bytes(4, "big") + track)


out, bufs = run("""*PLAY "tune"
PRINT @midi%<>0
T%=TIME:REPEAT K%=INKEY(5):UNTIL @midi%=0 OR TIME>T%+500
PRINT @midi%;" ";TIME-T%<500
*PLAY tune.mid
K%=INKEY(20)
PRINT @midi%<>0
SOUND OFF
PRINT @midi%
PROCplay("missing"):PROCplay("notmidi.mid")
END
DEF PROCplay(F$)
ON ERROR LOCAL PRINT ERR:ENDPROC
OSCLI "PLAY "+F$
ENDPROC
""", "midi", setup=lambda work: (midi_file(os.path.join(work, "tune.mid")),
                                  open(os.path.join(work, "notmidi.mid"), "w").write("text")))
check("midi: @midi% while playing, 0 after, SOUND OFF stops", out[:7] == ["-1", "0", "-1", "-1", "0", "214", "245"], f"{out}")
r = runs(bufs)
check("midi: heard in the output", r and r[0][1] >= 10, f"{r}")

# Escape ends the wait on a full queue at once.
work = tempfile.mkdtemp(dir=WORK.name)
with open(os.path.join(work, "esc.bas"), "w") as f:
    f.write("FOR I%=1 TO 5:SOUND 1,-15,136,255:NEXT\n")
env = dict(os.environ, ZORB_HOST="headless", ZORB_AUDIO=os.path.join(work, "esc.wav"))
proc = subprocess.Popen([os.path.join(BIN, "zorb"), "run", "esc.bas"], cwd=work, env=env,
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)
deadline = time.time() + 20
# Escape comes once a second of output (20 buffers) is in the file, however slowly the run started.
esc_wav = os.path.join(work, "esc.wav")
while time.time() < deadline and not (os.path.exists(esc_wav) and
                                      os.path.getsize(esc_wav) >= 44 + BUFFER * 20):
    time.sleep(0.05)
sent = time.time()
proc.send_signal(signal.SIGINT)
proc.stdin.close()
transcript = proc.stdout.read().decode("latin-1")
proc.wait()
elapsed = time.time() - sent
check("escape: reported", transcript.split() == ["Escape", ">"], transcript)
# The wait ended, and Escape closed the output, when the file stopped growing (the file grows in
# steps of 50 ms, one of which may be under way when the signal comes).
stopped = os.stat(os.path.join(work, "esc.wav")).st_mtime - sent
check("escape: the wait ends within 100 ms", stopped < 0.15, f"output stopped {stopped:.3f} s after")
check("escape: the run ends", elapsed < 2, f"{elapsed:.3f} s to exit")
check("escape: the WAV is whole", len(read_wav(os.path.join(work, "esc.wav"))) >= BUFFER * 20)

print(f"escape: output stopped after {stopped:.3f} s, exit after {elapsed:.3f} s")
for f in failures:
    print("FAIL", f)
sys.exit(1 if failures else 0)
