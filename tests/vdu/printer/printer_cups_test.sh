#!/usr/bin/env bash
# Print jobs reach a CUPS queue as PDF documents. The test runs a scheduler of its own (cupsd -f
# with a private configuration, spool and socket, which CUPS_SERVER points libcups at), adds a
# stopped queue with the PDF printer's driver at A5 and 150 dots per inch, and ends the scheduler by
# its process id. Where no scheduler can run here, it says why and is skipped (exit code 77).
# Given the bin directory.
. "$(dirname "$0")/../../headless_lib.sh"
skip() {
    echo "SKIP: $*"
    exit 77
}
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
for tool in cupsd lpadmin cupsdisable lpstat pdfinfo pdftotext; do
    command -v $tool >/dev/null || skip "$tool is not installed"
done
[ -f $ppd ] || skip "the PDF printer's driver ($ppd) is not installed"

cups=$work/cups
mkdir -p "$cups"/{spool,tmp,cache,state,log}
cat >"$cups/cupsd.conf" <<CONF
Listen $cups/cups.sock
LogLevel warn
DefaultAuthType None
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$cups/cups-files.conf" <<CONF
ServerRoot $cups
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
SystemGroup $(id -gn)
CONF
cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/stdout" 2>&1 &
cupsd_pid=$!
trap 'kill $cupsd_pid 2>/dev/null; wait $cupsd_pid 2>/dev/null; rm -rf "$work"' EXIT
export CUPS_SERVER=$cups/cups.sock
for _ in $(seq 100); do
    lpstat -r >/dev/null 2>&1 && break
    kill -0 $cupsd_pid 2>/dev/null || break
    sleep 0.1
done
lpstat -r >/dev/null 2>&1 ||
    skip "cupsd does not run here: $(cat "$cups"/log/stdout "$cups"/log/error_log 2>/dev/null | head -3)"
lpadmin -p ZorbTest -E -v cups-pdf:/ -P $ppd -o media-default=iso_a5_148x210mm \
    -o printer-resolution-default=150dpi 2>/dev/null &&
    lpadmin -d ZorbTest && cupsdisable ZorbTest ||
    skip "no queue can be added: $(head -3 "$cups/log/error_log")"
unset ZORB_PRINT_DIR

# documents: the spooled documents of the queue's jobs, in job order.
documents() { ls "$cups"/spool/d*-001 2>/dev/null; }
# document N: the Nth spooled document.
document() { documents | sed -n "${1}p"; }
queued() { lpstat -o ZorbTest | wc -l; }

# The default destination: its own resolution and paper (150 dots per inch, the driver's A5 of
# 421 x 595 points: 877 x 1239 printer pixels, 1 cm margins of 59), and a job that waits in its
# queue as a one-page PDF of that size.
printf 'PRINT @prthdc%%:VDU 2:PRINT "to the queue":VDU 3\nPRINT ;!800;" ";!804;" ";!808;" ";!812;" ";!816;" ";!820\n' >default.bas
"$bin/zorb" run default.bas </dev/null >default.out 2>default.err || fail "default: exit code $?"
[ "$(sed -n 2p default.out)" = "to the queue" ] || fail "default: transcript $(cat default.out)"
read -r handle <default.out
[ "$handle" != 0 ] || fail "default: @prthdc% is 0"
metrics=$(sed -n 3p default.out)
[ "$metrics" = "12 23 59 818 59 1180" ] || fail "default: metrics $metrics, expected 12 23 59 818 59 1180"
[ "$(queued)" = 1 ] || fail "default: $(queued) jobs in the queue"
doc=$(document 1)
if [ -z "$doc" ]; then
    fail "default: no document spooled"
else
    info=$(pdfinfo "$doc")
    grep -q '^Pages: *1$' <<<"$info" || fail "default: $info"
    grep -q '^Title: *Zorb BASIC output$' <<<"$info" || fail "default: not titled as the job"
    grep -q '^Page size: *421[.0-9]* x 59[0-9.]* pts (A5)' <<<"$info" || fail "default: not A5: $(grep 'Page size' <<<"$info")"
    [ "$(pdftotext -layout "$doc" - | grep -v '^[[:space:]]*$')" = "to the queue" ] ||
        fail "default: the document says $(pdftotext -layout "$doc" -)"
fi
if command -v ipptool >/dev/null; then
    cat >jobs.test <<'IPP'
{
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR keyword which-jobs all
  ATTR keyword requested-attributes document-format
}
IPP
    formats=$(ipptool -tv "ipp://$(sed 's|/|%2F|g' <<<"$CUPS_SERVER")/printers/ZorbTest" jobs.test |
        grep -c 'document-format (mimeMediaType) = application/pdf')
    [ "$formats" = 1 ] || fail "default: the queue does not hold the job as application/pdf"
fi

# *PRINTER by name: a name that is not there is "No such printer" and leaves no printer; the
# queue's name sends the next job there, even with a print directory, and a job open on the
# directory printer is ended there first.
mkdir pages
cat >named.bas <<'PROG'
ON ERROR PRINT REPORT$;" ";@prthdc%:GOTO 30
*PRINTER "No Such Queue"
30 ON ERROR OFF
*PRINTER "ZorbTest"
VDU 2:PRINT "by name":VDU 3
PROG
ZORB_PRINT_DIR=$work/pages "$bin/zorb" run named.bas </dev/null >named.out 2>named.err ||
    fail "named: exit code $?"
[ "$(head -1 named.out)" = "No such printer 0" ] || fail "named: $(cat named.out)"
[ "$(queued)" = 2 ] && [ "$(pdftotext "$(document 2)" - | head -1)" = "by name" ] ||
    fail "named: the queue holds $(queued) jobs"
[ -z "$(ls pages)" ] || fail "named: the print directory got $(ls pages)"
printf 'VDU 2:PRINT "in the directory":VDU 3\n*PRINTER ZorbTest\nVDU 2:PRINT "queued":VDU 3\n' >switch.bas
ZORB_PRINT_DIR=$work/pages "$bin/zorb" run switch.bas </dev/null >switch.out 2>&1 ||
    fail "switch: exit code $?"
[ "$(ls pages | wc -l)" = 1 ] && [ "$(pdftotext pages/*.pdf - | head -1)" = "in the directory" ] ||
    fail "switch: the directory has $(ls pages)"
[ "$(queued)" = 3 ] && [ "$(pdftotext "$(document 3)" - | head -1)" = "queued" ] ||
    fail "switch: the queue holds $(queued) jobs"

# A scheduler gone when the job ends: the page is reported lost ("Device fault"), exit code 1.
cat >gone.bas <<'PROG'
VDU 2:PRINT "never queued":VDU 3
CLOSE#OPENOUT "ready.txt"
REPEAT UNTIL OPENIN "go.txt"
PROG
"$bin/zorb" run gone.bas </dev/null >gone.out 2>gone.err &
pid=$!
for _ in $(seq 300); do [ -f ready.txt ] && break; sleep 0.1; done
kill $cupsd_pid
wait $cupsd_pid
touch go.txt
wait $pid
rc=$?
[ "$rc" != 0 ] || fail "gone: exit code 0"
grep -q "Device fault" gone.err || fail "gone: [$(cat gone.err)]"
finish
