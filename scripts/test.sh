#!/usr/bin/env bash
# Builds and runs the whole test suite twice: optimised, then under AddressSanitizer and
# UndefinedBehaviorSanitizer. Usage: scripts/test.sh [default|strict|asan]...
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
presets=("$@")
# The optimised run treats every warning as an error (preset strict, -Wall -Wextra -Wshadow).
[ ${#presets[@]} -eq 0 ] && presets=(strict asan)

for preset in "${presets[@]}"; do
  echo "== $preset build =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests =="
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --preset "$preset" -j "$jobs"
done
