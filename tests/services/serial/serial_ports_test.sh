#!/usr/bin/env bash
# Serial ports over a pseudo-terminal pair: the program on one end through ZORB_COM1, the test on
# the other. Opening with both forms of the device string, bytes both ways, EXT#, the channel
# numbers, refusals, exclusivity, *INPUT, Escape, and a port whose other end goes away.
set -u
bin=$1
work=$(mktemp -d)
. "$(dirname "$0")/serial_lib.sh"

pair A B
exec 3<>"$work/B"
port=$(readlink -f "$work/A")

# Bytes both ways with every channel operation; the far end answers each signal byte.
cat > ways.bas <<'BAS'
c% = OPENIN "COM1:115200,n,8,1" : PRINT ;c%
BPUT#c%, ASC("R")
T% = TIME : REPEAT UNTIL EXT#c% = 3 OR TIME - T% > 3000
PRINT ;EXT#c%
A% = BGET#c% : B% = BGET#c% : C% = BGET#c%
PRINT ;A%; " "; B%; " "; C%; " "; EXT#c%
BPUT#c%, ASC("S")
PRINT GET$#c%
INPUT#c%, N, S$ : PRINT ;N; " "; S$
PRINT#c%, 42, "abc"
BPUT#c%, "xy"
BPUT#c%, "z";
CLOSE#c%
BAS
start ways ZORB_COM1="$work/A"
far_expect ways 52
far_send 01 02 03
far_expect ways 53
far_send 68 65 6c 6c 6f 0d 02 01 00 00 00 73 74 72 0d
far_expect ways 2a 00 00 00 00 61 62 63 0d 78 79 0a 7a
finish ways
check ways "$(printf '1\n3\n1 2 3 0\nhello\n258 str')"

# The keyword form and the channel numbers: OPENIN, OPENOUT and OPENUP each give channel 1 when
# it is free; a second open of an open port, 'COM9:', bad settings and settings the line cannot
# carry (a pty is always 8 bits without parity) give 0.
cat > numbers.bas <<'BAS'
c% = OPENIN "COM1:baud=9600 parity=N data=8 stop=1" : PRINT ;c%; " "; OPENIN "COM1:"
BPUT#c%, ASC("K") : X% = BGET#c% : CLOSE#c%
c% = OPENOUT "COM1:baud=9600 parity=N data=8 stop=1" : PRINT ;c% : CLOSE#c%
c% = OPENUP "com1:19200,n,8,2,x" : PRINT ;c% : CLOSE#c%
PRINT ;OPENIN "COM9:"; " "; OPENIN "LPT1:"; " "; OPENIN "COM1:garbage"; " "; OPENIN "COM1:9600,n,8,1.5"; " "; OPENIN "COM1:9600,e,7,1"
c% = OPENIN "COM1:" : PRINT ;c%
ON ERROR LOCAL PRINT REPORT$ : GOTO 100
X = PTR#c%
100 ON ERROR LOCAL PRINT REPORT$ : GOTO 110
X = EOF#c%
110 ON ERROR LOCAL PRINT REPORT$ : GOTO 120
PTR#c% = 0
120 ON ERROR LOCAL PRINT REPORT$ : GOTO 130
X = EXT#5
130 ON ERROR OFF
CLOSE#0
ON ERROR LOCAL PRINT REPORT$ : GOTO 140
CLOSE#c%
140 ON ERROR LOCAL PRINT REPORT$ : GOTO 150
X = BGET#2
150 ON ERROR OFF
BAS
start numbers ZORB_COM1="$work/A"
far_expect numbers 4b
far_send 2e
finish numbers
check numbers "$(printf '1 0\n1\n1\n0 0 0 0 0\n1\nInvalid channel\nInvalid channel\nInvalid channel\nInvalid channel\nInvalid channel\nInvalid channel')"

# ports that are no terminal give 0, as does a missing one
mkdir dir
echo "keep" > plain.txt
printf 'PRINT ;OPENIN "COM1:"; " "; OPENIN "COM2:"; " "; OPENIN "COM3:"; " "; OPENIN "COM4:"\n' > odd.bas
start odd ZORB_COM1="$work/dir" ZORB_COM2="$work/plain.txt" ZORB_COM3=/dev/null ZORB_COM4="$work/none"
finish odd
check odd "0 0 0 0"
[ "$(cat plain.txt)" = keep ] || { echo "FAIL: the regular file changed"; fail=1; }

# Four devices take channels 1-4 in order, a fifth is "Too many open files", CLOSE#0 frees them.
pair C D
cat > five.bas <<'BAS'
PRINT ;OPENIN "COM1:"; " "; OPENIN "COM2:"; " "; OPENIN "COM3:"; " "; OPENIN "COM4:"
ON ERROR LOCAL PRINT REPORT$ : GOTO 100
X% = OPENIN "COM1:"
100 ON ERROR OFF
CLOSE#0 : PRINT ;OPENIN "COM4:"
BAS
start five ZORB_COM1="$work/A" ZORB_COM2="$work/C" ZORB_COM3="$work/D" ZORB_COM4="$work/B"
finish five
check five "$(printf '1 2 3 4\nToo many open files\n1')"

# Exclusivity: while the program holds the port, another process cannot open it; once it has
# closed it (or failed to configure it), it can. As root the exclusive open does not apply, so
# the other process runs as nobody.
other_open() {
    if [ "$(id -u)" = 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups sh -c "exec 4<>$port" 2>&1
    else
        sh -c "exec 4<>$port" 2>&1
    fi
}
cat > excl.bas <<'BAS'
X% = OPENIN "COM1:garbage"
c% = OPENIN "COM1:" : BPUT#c%, ASC("H")
X% = BGET#c% : CLOSE#c% : PRINT "closed"
BAS
start excl ZORB_COM1="$work/A"
far_expect excl 48
case $(other_open) in
*busy*) ;;
*) echo "FAIL: another process opened the port while the program held it"; fail=1 ;;
esac
far_send 2e
finish excl
check excl closed
[ -z "$(other_open)" ] || { echo "FAIL: the port stayed exclusive after CLOSE#: $(other_open)"; fail=1; }
printf 'PRINT ;OPENIN "COM1:9600,n,9,1"\n' > refused.bas
start refused ZORB_COM1="$work/A"
finish refused
check refused 0
[ -z "$(other_open)" ] || { echo "FAIL: a refused open left the port exclusive"; fail=1; }

# *INPUT of a device channel: INKEY polls without waiting, GET waits for a byte.
cat > input.bas <<'BAS'
c% = OPENIN "COM1:"
*INPUT 1
A% = INKEY(0)
BPUT#c%, ASC("I")
T% = TIME : REPEAT B% = INKEY(1) : UNTIL B% <> -1 OR TIME - T% > 3000
C% = GET
*INPUT 0
PRINT ;A%; " "; B%; " "; C%
BAS
start input ZORB_COM1="$work/A"
far_expect input 49
far_send 5a
sleep 0.3
far_send 59
finish input
check input "-1 90 89"

# Escape ends a blocked BGET# (and a BPUT# the far end does not take) within 200 ms: from the
# signal to the report on the transcript, which is written out when the program has ended.
printf 'c%%=OPENIN "COM1:"\nBPUT#c%%,87\nX%%=BGET#c%%\n' > escape_read.bas
printf 'c%%=OPENIN "COM1:"\nBPUT#c%%,87\nREPEAT BPUT#c%%,65:UNTIL FALSE\n' > escape_write.bas
for name in escape_read escape_write; do
    mkfifo $name.fifo
    env ZORB_COM1="$work/A" "$bin/zorb" run $name.bas </dev/null >$name.fifo 2>&1 &
    pid=$!
    exec 5<$name.fifo
    far_expect $name 57
    sleep 0.5
    t0=$EPOCHREALTIME
    kill -INT "$pid"
    report=""
    while IFS= read -r -t 5 line <&5; do
        report+=$line
        [[ $line == *Escape* ]] && break
    done
    t1=$EPOCHREALTIME
    cat <&5 >/dev/null
    exec 5<&-
    finish $name
    ms=$(((${t1/./} - ${t0/./}) / 1000))
    [[ $report == Escape* ]] || { echo "FAIL: $name: [$report]"; fail=1; }
    [ "$ms" -le 200 ] || { echo "FAIL: $name: Escape took $ms ms"; fail=1; }
    echo "$name: Escape after $ms ms"
done

# The far end goes away mid-transfer: the read and the write fail with "Device fault".
exec 3>&-
for op in "X%=BGET#c%" "BPUT#c%,65"; do
    pair E F
    printf 'c%%=OPENIN "COM1:"\nBPUT#c%%,ASC("G")\nREPEAT %s:UNTIL FALSE\n' "$op" > gone.bas
    start gone ZORB_COM1="$work/E"
    timeout 30 dd bs=1 count=1 status=none <"$work/F" >/dev/null
    kill "$socat"
    finish gone
    grep -q "^Device fault" gone.txt || { echo "FAIL: $op after hang-up: $(cat gone.txt)"; fail=1; }
    rm -f "$work/E" "$work/F"
done
exit $fail
