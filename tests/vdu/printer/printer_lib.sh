# Sourced by the printer's script tests after headless_lib.sh: runs with a print directory, and
# the documents they leave there read back with pdfinfo and pdftotext.
export ZORB_PRINT_DIR="$work/pages"

# print_run NAME PROGRAM: runs the program with a fresh print directory and no keys; its
# transcript in NAME.out, its errors in NAME.err, its exit code in $rc.
print_run() {
    rm -rf pages && mkdir pages
    printf '%s\n' "$2" >"$1.bas"
    "$bin/zorb" run "$1.bas" </dev/null >"$1.out" 2>"$1.err"
    rc=$?
}
pdfs() { ls pages/*.pdf 2>/dev/null; }
count() { pdfs | wc -l; }
# text N: the layout text of the Nth job's document, blank lines dropped.
text() { pdftotext -layout "$(pdfs | sed -n "${1}p")" - | grep -v '^[[:space:]]*$'; }
# pages_of N: the Nth document's page count.
pages_of() { pdfinfo "$(pdfs | sed -n "${1}p")" | awk '/^Pages:/ {print $2}'; }
# expect_jobs NAME TEXT...: one document of one page per TEXT, in order, each holding that text.
expect_jobs() {
    local name=$1 n=0
    shift
    [ "$rc" = 0 ] || fail "$name: exit code $rc $(cat "$name.err")"
    [ "$(count)" = $# ] || { fail "$name: $(count) documents, expected $#"; return; }
    for want in "$@"; do
        n=$((n + 1))
        [ "$(pages_of $n)" = 1 ] || fail "$name: document $n has $(pages_of $n) pages"
        [ "$(text $n)" = "$want" ] || fail "$name: document $n says [$(text $n)], expected [$want]"
    done
}
