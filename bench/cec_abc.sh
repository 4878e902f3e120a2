#!/usr/bin/env bash
# Equivalence checking side by side in one run: `mirewick cec` against berkeley-abc's `&cec` and
# `cec` on every EPFL circuit paired with ABC's `strash; dc2` rewriting of it (made into a
# temporary folder). Prints one row per circuit (wall seconds of each process, file reading
# included, and the verdicts), the totals and the ratios.
#
# Usage: bench/cec_abc.sh [CIRCUIT ...]   (default: all 20 EPFL circuits)
# Environment: THREADS (our --threads, default 1); ABC_CEC_T (cec's time limit, default 10000 s:
# its own default of 20 s would make it give up on the large pairs).
# Needs the bench build (cmake --preset bench && cmake --build --preset bench -j4) and the Debian
# package berkeley-abc.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
benchmarks=${MIREWICK_BENCHMARKS:-$root/../shared/benchmarks}
ours=${MIREWICK_CLI:-$root/build-bench/mirewick}
threads=${THREADS:-1}
abcLimit=${ABC_CEC_T:-10000}

command -v berkeley-abc >/dev/null || { echo "skipped: berkeley-abc is not installed" >&2; exit 0; }
[ -x "$ours" ] || { echo "$ours is missing: build the bench preset first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

circuits=("$@")
if [ ${#circuits[@]} -eq 0 ]; then
  circuits=(adder arbiter bar cavlc ctrl dec div hyp i2c int2float log2 max mem_ctrl multiplier
            priority router sin sqrt square voter)
fi

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }

printf "%-11s %9s %9s %9s   %s\n" circuit ours "abc &cec" "abc cec" "verdicts (ours / &cec / cec)"
totalOurs=0; totalFast=0; totalCec=0; slower=0
for name in "${circuits[@]}"; do
  original="$benchmarks/epfl/$name.blif"
  rewritten="$work/$name.blif"
  berkeley-abc -c "read $original; strash; dc2; write_blif $rewritten; write_aiger $work/$name.aig" >/dev/null

  start=$(now)
  set +e
  "$ours" -q cec --threads "$threads" "$original" "$rewritten" > "$work/ours.txt" 2>&1
  code=$?
  set -e
  ourTime=$(seconds "$start" "$(now)")
  ourVerdict=$(head -1 "$work/ours.txt")
  [ $code -eq 0 ] || ourVerdict="$ourVerdict (exit $code)"

  start=$(now)
  fast=$(berkeley-abc -c "read $original; strash; &get; &cec $work/$name.aig" 2>&1 | grep -o "Networks are equivalent\|Networks are NOT EQUIVALENT\|UNDECIDED" | head -1 || true)
  fastTime=$(seconds "$start" "$(now)")

  start=$(now)
  slow=$(berkeley-abc -c "cec -T $abcLimit $original $rewritten" 2>&1 | grep -o "Networks are equivalent\|Networks are NOT EQUIVALENT\|UNDECIDED" | head -1 || true)
  slowTime=$(seconds "$start" "$(now)")

  printf "%-11s %9s %9s %9s   %s / %s / %s\n" "$name" "$ourTime" "$fastTime" "$slowTime" "$ourVerdict" "${fast:-?}" "${slow:-?}"
  totalOurs=$(awk -v a="$totalOurs" -v b="$ourTime" 'BEGIN { print a + b }')
  totalFast=$(awk -v a="$totalFast" -v b="$fastTime" 'BEGIN { print a + b }')
  totalCec=$(awk -v a="$totalCec" -v b="$slowTime" 'BEGIN { print a + b }')
  best=$(awk -v a="$fastTime" -v b="$slowTime" 'BEGIN { print (a < b ? a : b) }')
  if awk -v a="$ourTime" -v b="$best" 'BEGIN { exit !(a > b) }'; then slower=$((slower + 1)); fi
done
printf "%-11s %9.2f %9.2f %9.2f\n" total "$totalOurs" "$totalFast" "$totalCec"
awk -v a="$totalOurs" -v b="$totalFast" -v c="$totalCec" \
  'BEGIN { printf "ours / abc &cec = %.3f, ours / abc cec = %.3f\n", a / b, a / c }'
echo "pairs where ours is slower than the faster of abc's two: $slower"
