#!/usr/bin/env bash
# Installs what is missing, builds the fuzz targets (clang) and runs each for a bounded time, then
# builds the debug build (AddressSanitizer, UBSan) and runs every test (browser tests included).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# The C++ sources keep the house style (.clang-format).
scripts/check-format.sh
jobs=$(nproc)
# The builds take about 15 GB each; a full disk shows as a linker killed by SIGBUS.
df -h . >&2
# A compiler that crashed (seen once on a loaded machine) is given the steps left once more; a
# real build error fails again.
build() {
  cmake --build --preset "$1" -j "$jobs" || {
    echo "The $1 build failed; the steps left run once more." >&2
    cmake --build --preset "$1" -j "$jobs"
  }
}
cmake --preset fuzz
build fuzz
ctest --preset fuzz --no-tests=ignore
# ORDIK_DROP_FUZZ_BUILD=1 (CI) frees the fuzz build's disk before the debug build.
if [[ ${ORDIK_DROP_FUZZ_BUILD:-0} == 1 ]]; then
  rm -rf build-fuzz
fi
cmake --preset debug
df -h . >&2
build debug
(cd tests/e2e && npm ci --no-audit --no-fund)
# A test that failed among all the others running at once (a browser test on a loaded machine)
# runs again alone, once.
failed=0
ctest --preset debug -j "$jobs" --output-on-failure 2>&1 | tee build/ctest.log || failed=1
# The brief run of each benchmark program (tests named *_bench), as it printed it.
log=build/Testing/Temporary/LastTest.log
[[ ! -f $log ]] || awk '/^[0-9]+\/[0-9]+ Test: .*_bench$/ { shown = 1; print "==== " $3; next }
     shown && /^<end of output>$/ { shown = 0; next }
     shown && !/^(Command|Directory|Output|CPU Caches|Load Average):|^Run(ning| on) |^ +L[0-9]|^-+$|start time:|^[0-9-]+T[0-9:+]+$|WARNING/' "$log"
if ((failed)); then
  ctest --preset debug --rerun-failed --output-on-failure
else
  # The run's own summary last, below the benchmarks' tables.
  grep -E '^[0-9]+% tests passed' build/ctest.log | tail -1
fi
