#!/usr/bin/env bash
# `mirewick simulate FILE --random 1000` against loading the same file (`mirewick stats FILE`), as
# processes: simulating a thousand vectors should cost at most two loads. Best of RUNS (default
# 3) for both; prints both times and their ratio.
#
# Usage: bench/cli_simulate.sh [FILE]   (default: epfl/hyp.blif of the public benchmarks)
# Needs the bench build: cmake --preset bench && cmake --build --preset bench -j2
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
file=${1:-${MIREWICK_BENCHMARKS:-$root/../shared/benchmarks}/epfl/hyp.blif}
cli=$root/build-bench/mirewick
runs=${RUNS:-3}
[ -x "$cli" ] || { echo "$cli is missing: build the bench preset first" >&2; exit 2; }
[ -r "$file" ] || { echo "cannot read $file" >&2; exit 2; }

best() {
  local fastest=""
  for _ in $(seq "$runs"); do
    local start seconds
    start=$(date +%s%N)
    "$@" >/dev/null
    seconds=$(awk -v ns=$(( $(date +%s%N) - start )) 'BEGIN { print ns / 1e9 }')
    if [ -z "$fastest" ] || awk -v a="$seconds" -v b="$fastest" 'BEGIN { exit !(a < b) }'; then fastest=$seconds; fi
  done
  echo "$fastest"
}

load=$(best "$cli" --quiet stats "$file")
simulate=$(best "$cli" --quiet simulate "$file" --random 1000 -o /dev/null)
awk -v l="$load" -v s="$simulate" 'BEGIN {
  printf "load %.3f s, simulate --random 1000 %.3f s: %.2f loads (target: at most 2)\n", l, s, s / l
}'
