#!/usr/bin/env bash
# Installs the Debian packages Tessel needs to build and test; does nothing when all are there.
# `install-deps.sh bench` adds what only the benchmarks' references need (make bench).
set -eu
packages=(
    build-essential cmake pkg-config clang-format python3
    libsdl1.2-compat-dev libsdl-image1.2-dev libpng-dev
    libsdl-ttf2.0-dev libfontconfig-dev fonts-dejavu-core
    googletest libgtest-dev libbenchmark-dev libgif-dev
    xvfb xdotool x11-apps x11-utils imagemagick netpbm giflib-tools python3-pil
    desktop-file-utils man-db
)
if [ "${1:-}" = bench ]; then
    packages+=(libopencv-imgproc-dev)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
