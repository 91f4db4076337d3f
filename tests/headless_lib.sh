# Sourced by script tests (given the bin directory as $1): $bin, a scratch directory $work that
# is also the current directory, headless runs, `fail MESSAGE` and `finish`.
set -u
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export ZORB_HOST=headless
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
finish() {
    [ "$failures" -eq 0 ] && echo "all passed" && exit 0
    echo "$failures failure(s)"
    exit 1
}
