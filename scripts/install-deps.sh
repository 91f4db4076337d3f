#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need. Idempotent, quiet
# when nothing is missing, non-interactive; uses sudo when not run as root.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libsdl2-dev console-setup-linux
  python3 lua5.4 tmux xvfb xdotool xclip strace
  libx11-dev libxtst-dev x11-utils xfonts-base openbox
  libfontconfig-dev libfreetype-dev fonts-liberation2
  libunicorn-dev libfluidsynth-dev timgm6mb-soundfont libcairo2-dev libcups2-dev
  socat binutils poppler-utils cups printer-driver-cups-pdf
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
