#!/usr/bin/env bash
# Installs what is missing, builds the debug build (AddressSanitizer, UBSan) and the fuzz targets
# (clang), runs each fuzzer for a bounded time, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
cmake --preset debug
cmake --build --preset debug -j "$jobs"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz --no-tests=ignore
ctest --preset debug -j "$jobs"
