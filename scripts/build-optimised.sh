#!/usr/bin/env bash
# make build: the optimised binaries in build/bin, guided by a profile. An instrumented tree
# (build/train) runs scripts/profile-train.bas; its profile is copied beside the objects of
# build/, which is then compiled with it. Both trees build incrementally.
# Usage: scripts/build-optimised.sh [JOBS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc)}
options=(-DCMAKE_BUILD_TYPE=Release -DZORB_BENCH=ON -DZORB_TESTS=OFF)

cmake -S "$root" -B "$root/build/train" "${options[@]}" -DZORB_PROFILE=generate >/dev/null
cmake --build "$root/build/train" -j "$jobs"
find "$root/build/train" -name '*.gcda' -delete
train=$(mktemp -d)
trap 'rm -rf "$train"' EXIT
"$root/build/train/bin/zorb" tokenize "$root/scripts/profile-train.bas" -o "$train/train.zorb"
(cd "$train" && ZORB_HOST=headless "$root/build/train/bin/zorbwrun" train.zorb </dev/null >/dev/null)

(cd "$root/build/train" && find . -name '*.gcda') | while read -r f; do
    mkdir -p "$root/build/$(dirname "$f")"
    cp "$root/build/train/$f" "$root/build/$f"
done
cmake -S "$root" -B "$root/build" "${options[@]}" -DZORB_PROFILE=use >/dev/null
cmake --build "$root/build" -j "$jobs"
