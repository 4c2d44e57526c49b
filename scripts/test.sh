#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test:
# the unit tests under AddressSanitizer + UndefinedBehaviorSanitizer, every
# fuzzer of the readers of outside input for a short while (FUZZ_SECONDS each,
# at the same time), then the whole suite (unit and window tests) of the normal
# build under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
jobs=$(nproc)

scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERVANE_BENCH=ON
cmake --build build --target benchmarks -j 4

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON
echo "== unit tests under sanitizers"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -L unit --output-on-failure -j "$jobs"

echo "== fuzzers"
scripts/fuzz.sh "${FUZZ_SECONDS:-45}"

echo "== all tests"
scripts/with-xvfb.sh ctest --test-dir build --output-on-failure -j "$jobs"
