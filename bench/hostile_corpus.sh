#!/usr/bin/env bash
# Time and peak memory of every file of the hostile corpus (tests/fixtures/hostile), each replayed
# in a process of its own as its test replays it, and of the command lines a user would run on the
# files that attack an operation. Prints one line per run; exits 1 when one takes 1 s or more, or
# 200 MB or more.
# Usage: bench/hostile_corpus.sh [BENCH_BUILD_DIR] [CLI_BUILD_DIR]   (defaults build-bench, build-strict)
set -uo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build-bench}
cli=${2:-build-strict}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

run() {  # run LABEL COMMAND...: one line with the seconds, the peak MB and what the command said
  local label=$1
  shift
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/out" 2>&1
  read -r seconds kb < <(tail -1 "$work/time")
  local mb=$((kb / 1024))
  printf '%-44s %6s s %5d MB  %s\n' "$label" "$seconds" "$mb" "$(head -c 90 "$work/out" | head -1)"
  if [ "$mb" -ge 200 ] || [ "$(echo "$seconds >= 1" | bc)" = 1 ]; then failed=1; fi
}

for file in tests/fixtures/hostile/*; do
  run "$(basename "$file")" "$bench/bench/hostile_corpus" "$file"
done
# The clause form the command line writes by default needs no complement.
for file in tests/fixtures/hostile/clauses-*; do
  run "convert $(basename "$file") x.cnf" "$cli/mirewick" -q convert "$file" "$work/x.cnf"
  run "  --cnf-form relation" "$cli/mirewick" -q convert "$file" "$work/x.cnf" --cnf-form relation
done
exit $failed
