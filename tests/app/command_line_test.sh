#!/usr/bin/env bash
# The capture named on the command line: in quotes with a space, "name." for a file without an
# extension, ~/ for the home directory, a missing one named before the usual prompt; --help on
# standard output with exit status 0; wrong arguments on standard error with status 2.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../headless_lib.sh"
data=$here/../../src/app/data
mkdir -p home/caps
cp "$data/TEMP.DAT" "my capture.dat"
cp "$data/TEMP.DAT" capture
cp "$data/TEMP.DAT" home/caps/pass1.dat
cp "$data/TEMP.DAT" TEMP.DAT

first_frame=$'Telemetry block found\nFile pointer =  78\n\nDate  00-02-52   Time  19:12:17\n'
# run KEYS ARGS...: the transcript in $out, the exit status in $rc
run() {
    local keys=$1; shift
    out=$(printf '%s' "$keys" | HOME=$work/home timeout 30 "$bin/uosat2" "$@" 2>err.txt)
    rc=$?
}
for name in "my capture.dat" capture. capture "~/caps/pass1.dat"; do
    run NNN "$name"
    [ "$rc" = 0 ] || fail "[$name]: exit status $rc"
    [ "${out:0:${#first_frame}}" = "$first_frame" ] || fail "[$name]: began [${out:0:80}]"
done

run $'\nNNN' nosuch.dat
want=$'\nFile not found! nosuch.dat\n\nEnter TELEMETRY DATA file name \nor press return for default file TEMP.DAT  \n'"$first_frame"
[ "${out:0:${#want}}" = "$want" ] || fail "missing file: began [${out:0:160}]"

for opt in --help -h; do
    run "" "$opt"
    [ "$rc" = 0 ] || fail "$opt: exit status $rc"
    case $out in Usage:\ uosat2*--csv*Q\ at\ any\ one-key\ question\ quits.) ;; *) fail "$opt: printed [$out]" ;; esac
    [ -s err.txt ] && fail "$opt: wrote to standard error: $(cat err.txt)"
done

for args in "--bogus" "a.dat b.dat" "--csv only.dat"; do
    # shellcheck disable=SC2086
    run "" $args
    [ "$rc" = 2 ] || fail "[$args]: exit status $rc"
    [ -z "$out" ] || fail "[$args]: printed [$out]"
    grep -q '^uosat2: ' err.txt && grep -q '^Usage: uosat2' err.txt || fail "[$args]: said [$(cat err.txt)]"
done
finish
