#!/usr/bin/env bash
# Two runtime processes share a file as two channels of one process do: while the first holds it
# for writing, the second cannot open it for writing, delete it, rename it or copy onto it, but can
# read it; the first one's data reaches the file intact.
set -u
bin=$1
work=$(mktemp -d)
holder=
cleanup() { [ -n "$holder" ] && kill "$holder" 2>/dev/null; exec 3>&-; rm -rf "$work"; }
trap cleanup EXIT
cd "$work" || exit 1
export ZORB_HOST=headless
echo 'W%=OPENOUT "f.txt":BPUT#W%,"first";:PRINT "holding":K%=GET:CLOSE#W%' > holder.bas
cat > other.bas <<'PROG'
PRINT "open ";OPENOUT "f.txt";" ";OPENUP "f.txt";" ";OPENIN "f.txt"<>0
PROCtry("DELETE f.txt"):PROCtry("RENAME f.txt g.txt"):PROCtry("COPY e.txt f.txt")
END
DEF PROCtry(c$)
ON ERROR LOCAL PRINT REPORT$:ENDPROC
OSCLI c$:PRINT "done"
ENDPROC
PROG
echo e > e.txt
mkfifo keys
"$bin/zorb" run holder.bas < keys > holder.out 2>&1 &
holder=$!
exec 3> keys
for _ in $(seq 100); do grep -q holding holder.out && break; sleep 0.1; done
grep -q holding holder.out || { echo "FAIL: the holder did not start"; exit 1; }

got=$("$bin/zorb" run other.bas < /dev/null 2>&1)
expected=$'open 0 0 -1\nAccess denied\nAccess denied\nAccess denied\n>'
fail=0
[ "$got" = "$expected" ] || { echo "FAIL: second process saw:"; echo "$got"; fail=1; }

echo >&3
exec 3>&-
wait "$holder"
holder=
[ "$(cat f.txt)" = first ] || { echo "FAIL: the file holds '$(cat f.txt)'"; fail=1; }
got=$("$bin/zorb" run other.bas < /dev/null 2>&1 | head -1)
[ "$got" = "open 5 0 -1" ] || { echo "FAIL: once released, the second process saw '$got'"; fail=1; }
exit $fail
