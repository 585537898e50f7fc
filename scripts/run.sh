#!/usr/bin/env bash
# Installs what is missing, builds the program and its device modules (release, no tests or
# benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target program
exec build-release/bin/ordik "$@"
