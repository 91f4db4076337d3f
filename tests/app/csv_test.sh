#!/usr/bin/env bash
# uosat2 --csv: the sample capture's CSV file holds, for every frame, the time and every channel's
# value that the display shows (the display run through every section and status channel and
# both parsed here); then a large generated capture (CSV_MB megabytes, 2 by default) exports all
# its frames, within CSV_SECONDS when that is set (20 and 10 for the optimised build).
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../headless_lib.sh"
cp "$here/../../src/app/data/capture_sample.dat" .

timeout 60 "$bin/uosat2" --csv capture_sample.dat out.csv </dev/null >progress.txt 2>err.txt
rc=$?
[ "$rc" = 0 ] || fail "export: exit status $rc: $(cat err.txt)"
[ -s err.txt ] && fail "export wrote to standard error: $(cat err.txt)"
# Standard output is a file here: the summary alone, without the terminal's progress line.
[ "$(cat progress.txt)" = "Exported 3 frames to out.csv" ] || fail "summary: $(cat -v progress.txt)"

keys=$'YYYYYY YYYYYYYYYY'  # a frame: every analogue section, every status channel, another frame
timeout 60 "$bin/uosat2" capture_sample.dat <<<"$keys$keys$keys"$'\n' >display.txt 2>&1 ||
    fail "display: exit status $?"

python3 - out.csv display.txt <<'PY' || fail "the CSV file and the display disagree"
import csv, re, sys
rows = list(csv.reader(open(sys.argv[1], newline="")))
text = open(sys.argv[2], encoding="latin-1").read()
header, rows = rows[0], rows[1:]
bad = []
def check(ok, what):
    if not ok: bad.append(what)
check(header[0] == "time" and len(header) == 48, "header %r" % header[:3])
units = {}
for h in header[1:]:
    m = re.fullmatch(r"ch(\d+) .+ \((C|mA|V|mW|uT|hex)\)", h)
    check(m, "column %r" % h)
    if m: units[int(m.group(1))] = m.group(2)
column = {int(re.match(r"ch(\d+)", h).group(1)): k for k, h in enumerate(header) if k}
# The display's lines, by section heading and label, and the channel each one shows.
SECTIONS = {
    "EXTERNAL TEMPERATURES 'C": {"+X": 17, "-X": 27, "+Y": 18, "-Y": 28, "+Z": 19, "-Z": 29,
                                 "Nav mag (wing)": 11},
    "EQUIPMENT TEMPERATURES 'C": {"Battery": 57, "Telemetry": 39, "145 MHz Beacon": 37,
                                  "435 MHz Beacon": 47, "2.4 GHz Beacon": 58, "P/W (-Y)": 48,
                                  "BCR (-Y)": 49, "CCD Imager": 59, "Cmd deoder": 38},
    "SOLAR ARRAY CURRENTS": {"+X": 30, "-X": 20, "+Y": 10, "-Y": 0, "Array Voltage": 40},
    "POWER SUPPLIES": {"Battery voltage": 52, "Cell voltage": 53, "Charge current": 50,
                       "+14V line current": 51, "+10V line current": 21, "+5V line current": 41,
                       "-10V line current": 31, "Telmetry current": 54, "Command RX current": 44},
    "145 MHz BEACON": {"Current": 36, "Power": 35},
    "435 Mhz BEACON": {"Current": 46, "Power": 45},
    "2.4 Ghz BEACON": {"Current": 56, "Power": 55},
    "NAVIGATION MAGNETOMETER": {"X-axis": 1, "Y-axis": 3, "Z-axis": 2},
}
frames = text.split("Telemetry block found")[1:]
check(len(frames) == len(rows) == 3, "%d frames shown, %d rows" % (len(frames), len(rows)))
for frame, row in zip(frames, rows):
    date, time = re.search(r"Date  (\S+)   Time  (\S+)", frame).groups()
    check(row[0] == date + " " + time, "time %r, display %s %s" % (row[0], date, time))
    seen, section = set(), None
    for line in frame.splitlines():
        if line in SECTIONS:
            section = SECTIONS[line]
            continue
        m = re.fullmatch(r"(\S.*?)\s+(-?\d+(?:\.(\d+))?)( \?)?", line)
        if section and m and m.group(1).strip() in section:
            ch = section[m.group(1).strip()]
            shown, places = float(m.group(2)), len(m.group(3) or "")
            value = float(row[column[ch]])
            check(abs(value - shown) <= 0.5 * 10 ** -places + 1e-9,
                  "channel %d: csv %s, display %s" % (ch, row[column[ch]], m.group(2)))
            seen.add(ch)
        m = re.match(r"Channel no =  (\d+)     Status word =  ([0-9A-F]+)$", line)
        if m:
            ch = int(m.group(1))
            check(row[column[ch]] == m.group(2), "status %d: csv %s, display %s" % (ch, row[column[ch]], m.group(2)))
            seen.add(ch)
    # The cell voltage line is left out from 450 up (2.385 V): its column still holds the value.
    missing = set(column) - seen
    check(missing <= {53} and (not missing or float(row[column[53]]) >= 2.385),
          "channels not compared: %s" % sorted(missing))
for b in bad:
    print(b)
sys.exit(1 if bad else 0)
PY

mb=${CSV_MB:-2}
python3 "$here/gen_big_capture.py" capture_sample.dat big.dat "$mb" >gen.txt || fail "no big capture"
frames=$(sed -n 's/.*, \([0-9]*\) frames$/\1/p' gen.txt)
start=$(date +%s.%N)
timeout 600 "$bin/uosat2" --csv big.dat big.csv </dev/null >progress.txt 2>err.txt
rc=$?
seconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
[ "$rc" = 0 ] || fail "big export: exit status $rc: $(cat err.txt)"
[ "$(($(wc -l <big.csv) - 1))" = "$frames" ] || fail "big export: $(wc -l <big.csv) lines for $frames frames"
echo "$mb MB, $frames frames exported in $seconds s"
if [ -n "${CSV_SECONDS:-}" ] && awk -v s="$seconds" -v l="$CSV_SECONDS" 'BEGIN { exit !(s > l) }'; then
    fail "$mb MB took $seconds s, more than $CSV_SECONDS"
fi
finish
