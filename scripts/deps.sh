#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12 (skips what is already there).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang lld libclang-rt-14-dev clang-format-14
  libboost-dev libboost-filesystem-dev libboost-regex-dev libboost-iostreams-dev libboost-date-time-dev
  libboost-system-dev libexpat1-dev libfreeimage-dev libcairo2-dev libpng-dev libzip-dev libgumbo-dev libmodbus-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev chromium locales libc-l10n
  adwaita-icon-theme fonts-liberation
)
# Node.js and npm run the browser tests; a machine that has them from elsewhere keeps its own.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
if ((${#missing[@]})); then
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
# System error texts are shown in Russian from glibc's catalogue, which needs the locale built.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  "${sudo_cmd[@]}" sed -i -E 's/^# *(ru_RU\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  grep -q '^ru_RU\.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen
fi
