#!/usr/bin/env bash
# Builds and runs the whole test suite twice, optimised and under AddressSanitizer and
# UndefinedBehaviorSanitizer, then gives every fuzz target a few seconds.
# Usage: scripts/test.sh [default|strict|asan|fuzz]...
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${MIREWICK_JOBS:-$(nproc 2>/dev/null || echo 2)}
stages=("$@")
# The optimised run treats every warning as an error (preset strict, -Wall -Wextra -Wshadow).
[ ${#stages[@]} -eq 0 ] && stages=(strict asan fuzz)

for stage in "${stages[@]}"; do
  if [ "$stage" = fuzz ]; then
    # A reader change that crashes on the seed corpus or a regression input is caught here; the
    # long runs are made by hand with scripts/fuzz.sh.
    echo "== fuzz smoke runs =="
    for source in fuzz/fuzz_*.cpp; do
      target=${source#fuzz/fuzz_}
      bash scripts/fuzz.sh "${target%.cpp}" 5
    done
    continue
  fi
  echo "== $stage build =="
  cmake --preset "$stage" >/dev/null
  cmake --build --preset "$stage" -j "$jobs"
  echo "== $stage tests =="
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --preset "$stage" -j "$jobs"
done
