#!/usr/bin/env bash
# Runs the telemetry display in a scratch directory holding the sample capture as TEMP.DAT, so
# that Return at the first prompt opens it. Usage: run-uosat2.sh BIN_DIR
set -eu
bin=$(cd "${1:?usage: run-uosat2.sh BIN_DIR}" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$repo/src/app/data/TEMP.DAT" "$scratch/"
cd "$scratch"
"$bin/uosat2"
