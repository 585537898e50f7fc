#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12 (skips what is already there).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libboost-all-dev libexpat1-dev libfreeimage-dev libcairo2-dev libzip-dev libgumbo-dev libmodbus-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev chromium
  adwaita-icon-theme fonts-liberation
)
# Node.js and npm run the browser tests; a machine that has them from elsewhere keeps its own.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
