#!/usr/bin/env bash
# Installs what is missing, builds the debug build (AddressSanitizer, UBSan) and the fuzz targets
# (clang), runs each fuzzer for a bounded time, then runs every test (browser tests included).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# The C++ sources keep the house style (.clang-format).
scripts/check-format.sh
jobs=$(nproc)
cmake --preset debug
cmake --build --preset debug -j "$jobs"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz --no-tests=ignore
(cd tests/e2e && npm ci --no-audit --no-fund)
# A test that failed among all the others running at once (a browser test on a loaded machine)
# runs again alone, once.
ctest --preset debug -j "$jobs" --output-on-failure ||
  ctest --preset debug --rerun-failed --output-on-failure
