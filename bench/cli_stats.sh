#!/usr/bin/env bash
# `mirewick stats` over every EPFL circuit, as a process, against the library's own in-process
# loads of the same files with the same measures: the command line should add no heavy cost
# (target: at most 1.2 times the library's time). Best of RUNS (default 3) for both.
#
# Usage: bench/cli_stats.sh [FOLDER]   (default: epfl/ of the public benchmarks)
# Needs the bench build: cmake --preset bench && cmake --build --preset bench -j2
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-${MIREWICK_BENCHMARKS:-$root/../shared/benchmarks}/epfl}
cli=$root/build-bench/mirewick
library=$root/build-bench/bench/epfl_loads_bench
runs=${RUNS:-3}

for program in "$cli" "$library"; do
  [ -x "$program" ] || { echo "$program is missing: build the bench preset first" >&2; exit 2; }
done
[ -d "$folder" ] || { echo "cannot read $folder" >&2; exit 2; }

best=""
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$cli" --quiet stats "$folder"/*.blif >/dev/null
  seconds=$(awk -v ns=$(( $(date +%s%N) - start )) 'BEGIN { print ns / 1e9 }')
  if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
done
library_seconds=$("$library" --sum "$folder")

awk -v c="$best" -v l="$library_seconds" -v n="$(ls "$folder"/*.blif | wc -l)" 'BEGIN {
  printf "%d circuits\n", n
  printf "%-34s %8.3f s\n", "mirewick stats (process)", c
  printf "%-34s %8.3f s\n", "library loads + measures", l
  printf "%-34s %8.2f (target <= 1.20: %s)\n", "ratio", c / l, (c <= 1.2 * l ? "met" : "MISSED")
}'
