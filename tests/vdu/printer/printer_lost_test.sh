#!/usr/bin/env bash
# Pages that cannot be written are reported, never dropped: at the next printer call and as the run
# ends (a missing directory, a full disk). With no printer, printing does nothing; cairo and
# libcups are loaded only by a program that prints, libcups only for a CUPS destination.
# Given the bin directory.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../headless_lib.sh"
. "$here/printer_lib.sh"

# A page that cannot be written is reported: at the next printer call, which an error handler can
# catch, and at the end of the run, with a non-zero exit. The directory is missing here.
export ZORB_PRINT_DIR="$work/missing"
print_run lost_next '10 ON ERROR VDU 3:PRINT "error ";ERR;" at ";ERL:END
20 VDU 2:PRINT "A":VDU 12
30 PRINT "B"'
[ "$(cat lost_next.out)" = "$(printf 'A\nerror 214 at 30\n>')" ] ||
    fail "lost page, next call: [$(cat lost_next.out)] $(cat lost_next.err)"
# Here the error's own report is the next printer call: that error is reported in its place.
print_run lost_in_report 'VDU 2:FOR I%=1 TO 69:PRINT I%:NEXT
X=1/0'
[ "$rc" = 1 ] || fail "lost page while reporting an error: exit code $rc"
[ "$(tail -2 lost_in_report.out)" = "$(printf 'File or path not found\n>')" ] ||
    fail "lost page while reporting an error: [$(tail -3 lost_in_report.out)]"
print_run lost_end 'VDU 2:PRINT "A":VDU 3'
[ "$rc" != 0 ] || fail "lost page at the end: exit code 0"
grep -q "File or path not found" lost_end.err || fail "lost page at the end: [$(cat lost_end.err)]"

# A full disk: a tmpfs of 4 KB in a mount namespace of our own, where it can be made. The partial
# file is removed.
cat >full.sh <<'SH'
mount -t tmpfs -o size=4k tmpfs "$1" || exit 99
ZORB_PRINT_DIR="$1" "$2/zorb" run full.bas </dev/null >full.out 2>full.err
rc=$?
ls "$1" >full.ls
exit $rc
SH
printf 'VDU 2:PRINT "A":VDU 3\n' >full.bas
mkdir -p small
unshare -rm sh full.sh "$work/small" "$bin" 2>unshare.err
rc=$?
if [ "$rc" = 99 ] || grep -q . unshare.err; then
    echo "SKIP: disk full: no tmpfs in a mount namespace here: $(head -1 unshare.err)"
else
    [ "$rc" != 0 ] || fail "disk full: exit code 0"
    grep -q "Disk full" full.err || fail "disk full: [$(cat full.err)]"
    [ -s full.ls ] && fail "disk full: left behind: $(cat full.ls)"
fi

# With no printer (no print directory, no CUPS server) @prthdc% is 0 and printing does nothing;
# neither cairo nor libcups is loaded, nor by a program with a printer that never prints. The
# first job loads cairo, and a directory printer never loads libcups.
unset ZORB_PRINT_DIR
export CUPS_SERVER="$work/no-server.sock"
print_run none 'PRINT @prthdc%:VDU 2:PRINT "A":VDU 12,3:*MARGINS 1,2,3,4
PRINT !808'
[ "$(cat none.out)" = "$(printf '         0\nA\n         0\n>')" ] || fail "no printer: [$(cat none.out)]"
[ -z "$(find . -name '*.pdf')" ] || fail "no printer: something was written"
loaded() { # loaded NAME PROGRAM: the libraries the loader opened for the bound program, in NAME.log
    printf '%s\n' "$2" >"$1.bas"
    "$bin/zorb" tokenize "$1.bas" -o "$1.zorb" && "$bin/zorb" bind "$1.zorb" -o "$1" || exit 1
    LD_DEBUG=files "./$1" </dev/null >"$1.out" 2>"$1.log"
}
loaded none_bound 'VDU 2:PRINT "A":VDU 12,3'
ZORB_PRINT_DIR=$work/pages loaded quiet 'PRINT "no printing"'
for log in none_bound quiet; do
    grep -q -E 'file=lib(cairo|cups)' $log.log && fail "$log: loaded $(grep -o -E 'file=lib(cairo|cups)[^ ]*' $log.log)"
done
rm -rf pages && mkdir pages
ZORB_PRINT_DIR=$work/pages loaded printing 'VDU 2:PRINT "A":VDU 3'
grep -q 'file=libcairo.*dynamically loaded' printing.log || fail "printing: cairo was not loaded"
grep -q 'file=libcups' printing.log && fail "printing: libcups loaded for a directory printer"
[ "$(count)" = 1 ] || fail "printing: $(count) documents"
finish
