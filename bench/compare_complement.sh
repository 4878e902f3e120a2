#!/usr/bin/env bash
# Times the complement of every MCNC cover with this tree's complement_bench and with that of an
# earlier commit, built in a temporary folder outside the repository, and prints each cover's
# best time of several runs under both and their ratio (new / old).
#
#   bench/compare_complement.sh <old-commit> [runs] [benchmark-filter]
#
# The two programs run in turns, so that a load from other work on the machine falls on both.
# "spread" is the largest relative gap between a cover's slowest and best run, for either
# program: the noise of the figures.
set -euo pipefail

old_commit=${1:?usage: $0 <old-commit> [runs] [benchmark-filter]}
runs=${2:-5}
filter=${3:-Complement/}
repo=$(cd "$(dirname "$0")/.." && pwd)
export MIREWICK_BENCHMARKS=${MIREWICK_BENCHMARKS:-$repo/../shared/benchmarks}

# The old tree is kept for later runs against the same commit.
old_tree=/tmp/mirewick-complement-$(git -C "$repo" rev-parse --short "$old_commit")
results=$(mktemp -d /tmp/complement-times.XXXXXX)
trap 'rm -rf "$results"' EXIT

if [ ! -d "$old_tree" ]; then
  mkdir -p "$old_tree"
  git -C "$repo" archive "$old_commit" | tar -x -C "$old_tree"
fi
launcher=$(command -v ccache || true)
for tree in "$old_tree" "$repo"; do
  (cd "$tree" && cmake --preset bench ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher} >/dev/null && cmake --build build-bench -j2 --target complement_bench >/dev/null)
done

for ((run = 1; run <= runs; ++run)); do
  for side in old new; do
    tree=$([ "$side" = old ] && echo "$old_tree" || echo "$repo")
    "$tree/build-bench/bench/complement_bench" --benchmark_filter="$filter" --benchmark_min_time=0.1 \
      --benchmark_color=false 2>/dev/null | grep '^Complement/' >>"$results/$side.txt" || true
  done
done

printf "%-14s %10s %10s %7s %8s\n" cover "old ms" "new ms" ratio spread
# Lines: name, real time, unit, CPU time, unit, iterations, counters; refused covers report an
# error instead. The CPU time in milliseconds is compared.
awk '
  FNR == 1 { side = (FILENAME ~ /old.txt$/) ? "old" : "new" }
  $5 != "ms" { next }
  {
    name = $1; sub(/^Complement\//, "", name); t = $4 + 0
    if (t <= 0) next
    key = side SUBSEP name
    if (!(key in best) || t < best[key]) best[key] = t
    if (!(key in worst) || t > worst[key]) worst[key] = t
    names[name] = 1
  }
  END {
    for (c in names) {
      o = best["old", c]; w = best["new", c]
      if (o == "" || w == "") continue
      s = worst["old", c] / o; if (worst["new", c] / w > s) s = worst["new", c] / w
      printf "%-14s %10.3f %10.3f %7.3f %7.0f%%\n", c, o, w, w / o, (s - 1) * 100
    }
  }' "$results/old.txt" "$results/new.txt" | sort
