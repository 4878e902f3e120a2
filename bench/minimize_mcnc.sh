#!/usr/bin/env bash
# `mirewick minimize` over every MCNC two-level cover, one process per file, one after the
# other: the totals of cubes and literals of the results and the total time (best of RUNS,
# default 3). Targets: at most 11,333 cubes in total (the classic minimizer's default mode) in at
# most its total time, about 1.5 s for the 122 files on a 15-core machine.
#
# With CLASSIC_MINIMIZER=/path/to/a/hand-built/classic/minimizer (never installed here or in CI)
# each file is minimized by it too, its results are counted the same way, and the covers where
# we end with more cubes are listed.
#
# Usage: bench/minimize_mcnc.sh [FOLDER]   (default: mcnc-pla/ of the public benchmarks)
# Needs the bench build: cmake --preset bench && cmake --build --preset bench -j4
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-${MIREWICK_BENCHMARKS:-$root/../shared/benchmarks}/mcnc-pla}
cli=${MIREWICK_CLI:-$root/build-bench/mirewick}
runs=${RUNS:-3}
[ -x "$cli" ] || { echo "$cli is missing: build the bench preset first" >&2; exit 2; }
[ -d "$folder" ] || { echo "cannot read $folder" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Cubes and input literals of a PLA file: its rows, and the non-don't-care input characters.
count() {
  awk '/^[ \t]*[01-]/ { n = split($0, part, /[ \t|]+/); rows++; lits += gsub(/[01]/, "", part[1]) }
       END { printf "%d %d\n", rows, lits }' "$1"
}

# Wall time, and the processor time of the processes (user + system), which a busy machine
# inflates less.
run_all() {
  for file in "$folder"/*.pla; do
    "$cli" --quiet minimize "$file" -o "$scratch/$(basename "$file")"
  done
}
best="" best_cpu=""
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  cpu=$( { TIMEFORMAT='%U %S'; time run_all; } 2>&1 | awk '{ print $1 + $2 }')
  seconds=$(awk -v ns=$(( $(date +%s%N) - start )) 'BEGIN { print ns / 1e9 }')
  if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
  if [ -z "$best_cpu" ] || awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { exit !(a < b) }'; then best_cpu=$cpu; fi
done

classic_seconds=""
if [ -n "${CLASSIC_MINIMIZER:-}" ]; then
  mkdir -p "$scratch/classic"
  start=$(date +%s%N)
  for file in "$folder"/*.pla; do
    "$CLASSIC_MINIMIZER" "$file" > "$scratch/classic/$(basename "$file")"
  done
  classic_seconds=$(awk -v ns=$(( $(date +%s%N) - start )) 'BEGIN { print ns / 1e9 }')
fi

cubes=0 literals=0 classic_cubes=0 classic_literals=0 worse=""
for file in "$folder"/*.pla; do
  name=$(basename "$file")
  read -r c l < <(count "$scratch/$name")
  cubes=$((cubes + c)) literals=$((literals + l))
  if [ -n "$classic_seconds" ]; then
    read -r cc cl < <(count "$scratch/classic/$name")
    classic_cubes=$((classic_cubes + cc)) classic_literals=$((classic_literals + cl))
    [ "$c" -gt "$cc" ] && worse="$worse ${name%.pla}($c>$cc)"
  fi
done
echo "$(ls "$folder"/*.pla | wc -l) covers: $cubes cubes, $literals literals, ${best} s wall, ${best_cpu} s processor (best of $runs)"
if [ -n "$classic_seconds" ]; then
  echo "classic minimizer: $classic_cubes cubes, $classic_literals literals, ${classic_seconds} s"
  echo "covers with more cubes than the classic minimizer:${worse:- none}"
fi
