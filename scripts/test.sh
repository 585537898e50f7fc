#!/usr/bin/env bash
# Installs what is missing, builds the debug build (AddressSanitizer, UBSan) and runs every test,
# then builds the fuzz targets with clang and runs each for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz --no-tests=ignore
