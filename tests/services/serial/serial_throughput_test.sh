#!/usr/bin/env bash
# 1 MB each way through BPUT# and BGET# at 115200 baud settings on a pty pair, against the C
# loop of serial_loop doing the same one-byte transfers with the same waits over the same pair:
# every byte arrives in order, and the program is within 2x of the loop. Prints both figures.
set -u
bin=$1
work=$(mktemp -d)
. "$(dirname "$0")/serial_lib.sh"
loop=$bin/../tests/services/serial/serial_loop
[ -x "$loop" ] || { echo "FAIL: no $loop"; exit 1; }
n=1048576
pair A B

cat > send.bas <<'BAS'
c% = OPENOUT "COM1:115200,n,8,1"
BPUT#c%, ASC("G")
T% = TIME
FOR I% = 0 TO 1048575 : BPUT#c%, I% MOD 251 : NEXT
PRINT ;TIME - T%
CLOSE#c%
BAS
cat > recv.bas <<'BAS'
c% = OPENIN "COM1:115200,n,8,1"
BPUT#c%, ASC("G")
T% = TIME : E% = 0
FOR I% = 0 TO 1048575 : IF BGET#c% <> I% MOD 251 THEN E% += 1
NEXT
PRINT ;TIME - T%; " "; E%
CLOSE#c%
BAS

rate() { echo $((n * 1000000 / ($1 > 0 ? $1 : 1))); } # microseconds -> bytes per second

for way in send recv; do
    far=$([ $way = send ] && echo recv || echo send)
    # The C loop on the near end.
    "$loop" $far follow "$work/B" $n >far.txt &
    far_pid=$!
    c_us=$("$loop" $way lead "$work/A" $n) || { echo "FAIL: the C loop ($way) failed"; fail=1; }
    wait $far_pid || { echo "FAIL: the far end of the C loop ($way) failed"; fail=1; }
    # The program on the near end.
    "$loop" $far follow "$work/B" $n >far.txt &
    far_pid=$!
    start $way ZORB_COM1="$work/A"
    for _ in $(seq 1200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    finish $way
    wait $far_pid || { echo "FAIL: the far end of BPUT#/BGET# ($way) failed"; fail=1; }
    read -r cs errors < <(sed 's/>$//' $way.txt)
    [ "${errors:-0}" = 0 ] || { echo "FAIL: $errors bytes out of place ($way)"; fail=1; }
    c_rate=$(rate "${c_us:-0}")
    basic_rate=$(rate $((${cs:-0} * 10000)))
    echo "$way: BASIC $basic_rate bytes/s, C loop $c_rate bytes/s"
    [ $((basic_rate * 2)) -ge "$c_rate" ] || { echo "FAIL: $way is more than 2x slower"; fail=1; }
done
exit $fail
