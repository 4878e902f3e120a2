#!/usr/bin/env bash
# The figures the README gives for `mirewick stats` over every file of the public benchmarks:
# how many files, how many are measured, refused and warned about, and the wall time of the run
# (best of three) on one thread and on four. Usage: scripts/readme_figures.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
mirewick=$(pwd)/${1:-build}/mirewick
cd "${MIREWICK_BENCHMARKS:-../shared/benchmarks}"
files=(epfl/* iscas/* iscas89-scan/* itc99-scan/* aiger/* mcnc-pla/* esop/*)
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
# Best of three, on one thread and with four files read at once.
for threads in 1 4; do
  best=
  for run in 1 2 3; do
    start=$(date +%s.%N)
    "$mirewick" -q stats --threads "$threads" "${files[@]}" >"$out" 2>"$err" || true
    best=$(awk -v start="$start" -v now="$(date +%s.%N)" -v best="$best" \
      'BEGIN { took = now - start; print (best == "" || took < best) ? took : best }')
  done
  measured=$(($(wc -l <"$out") - 1))
  refused=$(grep -c '^mirewick: [^w]' "$err" || true)
  warned=$(grep -c '^mirewick: warning:' "$err" || true)
  printf 'stats over %d files, --threads %d: %d measured, %d refused, %d warnings, %.2f s (%d cores)\n' \
    "${#files[@]}" "$threads" "$measured" "$refused" "$warned" "$best" "$(nproc)"
done
grep '^mirewick: [^w]' "$err" | cut -c1-100
