#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: each unit
# test program whole under AddressSanitizer + UndefinedBehaviorSanitizer, its
# tests shuffled (TEST_SEED replays an order), every fuzzer of the readers of
# outside input for a short while (FUZZ_SECONDS each, at the same time), then
# the whole suite (unit and window tests) of the normal build under Xvfb, each
# test in a process of its own. Each phase says how long it took, and all of
# them again at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
seed=${TEST_SEED:-$(((RANDOM << 15 | RANDOM) % 99999 + 1))}

times=()
phase() { # NAME COMMAND...
  local name=$1 start=$SECONDS status=0
  shift
  echo "== $name"
  "$@" || status=$?
  times+=("$(printf '%6d s  %s' $((SECONDS - start)) "$name")")
  echo "== $name: $((SECONDS - start)) s$([ "$status" -eq 0 ] || echo ", FAILED (exit $status)")"
  return "$status"
}
summary() {
  echo "== time of each phase ($(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%s\n' "${times[@]}"
}
trap summary EXIT

# Every unit test program of a build folder at once, each whole in one process
# with its tests in the seed's order: a test that passes only alone, or only
# after another, fails here. A failing program's failures and replay follow; a
# program still running after WHOLE_SECONDS (default 900) has failed.
whole_programs() { # FOLDER
  local dir=$1 failed=0 i status
  local -a programs pids
  mapfile -t programs <"$dir/unit-test-programs.txt"
  echo "seed $seed (TEST_SEED=$seed replays these orders)"
  for i in "${!programs[@]}"; do
    timeout "${WHOLE_SECONDS:-900}" "${programs[$i]}" --gtest_shuffle --gtest_random_seed="$seed" \
      >"${programs[$i]}.whole.log" 2>&1 &
    pids[$i]=$!
  done
  for i in "${!programs[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    if [ "$status" -eq 0 ]; then
      echo "$(basename "${programs[$i]}"): passed"
    else
      failed=1
      echo "$(basename "${programs[$i]}"): FAILED (exit $status$([ "$status" -ne 124 ] || echo ", out of time")), log ${programs[$i]}.whole.log; replay:"
      echo "  ${programs[$i]} --gtest_shuffle --gtest_random_seed=$seed"
      grep -a '^\[  FAILED  \]' "${programs[$i]}.whole.log" | sort -u || true
    fi
  done
  return "$failed"
}

sanitized() { ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 "$@"; }

phase "packages" scripts/deps.sh
# Line tables are all the backtraces and valgrind's reports need: without the
# rest of the debug information the build compiles a fifth faster and links
# far smaller programs.
phase "build: normal, with the benchmarks" \
  env TARGETS="all benchmarks" scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERVANE_BENCH=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
# The demo level under valgrind takes one processor for minutes: it runs
# beside the phases below, and its result is read at the end.
valgrind_log=$(mktemp)
scripts/valgrind-level.sh build >"$valgrind_log" 2>&1 &
valgrind_pid=$!
trap 'kill "$valgrind_pid" 2>/dev/null || true; summary' EXIT
valgrind_result() { # waits for the run started after the build
  local status=0
  wait "$valgrind_pid" || status=$?
  cat "$valgrind_log"
  return "$status"
}
# Only the unit tests run under the sanitizers: only they are built there.
phase "build: sanitizers, unit tests" \
  env TARGETS=unit_tests scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON

# The fuzzers' build and run go beside the sanitizers' whole programs, which
# after their first minutes keep one processor busy with the headless pavilion.
fuzz_log=$(mktemp)
(
  start=$SECONDS
  env CC=clang CXX=clang++ scripts/build.sh build-fuzz -DTERVANE_FUZZ=ON
  echo "fuzzers built in $((SECONDS - start)) s"
  scripts/fuzz.sh "${FUZZ_SECONDS:-45}" build-fuzz
) >"$fuzz_log" 2>&1 &
fuzz_pid=$!
trap 'kill "$valgrind_pid" "$fuzz_pid" 2>/dev/null || true; summary' EXIT
fuzz_result() {
  local status=0
  wait "$fuzz_pid" || status=$?
  cat "$fuzz_log"
  return "$status"
}

phase "unit tests under sanitizers, each program whole" sanitized whole_programs build-asan
phase "fuzzers: their build, then ${FUZZ_SECONDS:-45} s each (run beside the phase above)" fuzz_result
phase "all tests, one by one" scripts/with-xvfb.sh ctest --test-dir build --output-on-failure -j "$jobs"
phase "the demo level under valgrind (run beside the phases since the build)" valgrind_result
