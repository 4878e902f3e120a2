#!/usr/bin/env bash
# Side by side on this machine, in one run: our LoadBlif + GenerateSignals and ABC's
# `read_blif` of the same BLIF file, each as its own process. Reports the best wall time and the
# peak resident memory of RUNS runs (default 3) and the ratios against ABC.
#
# Usage: bench/compare_abc.sh [FILE.blif]   (default: epfl/hyp.blif of the public benchmarks)
# Needs the bench build (cmake --preset bench && cmake --build --preset bench -j2) and the
# Debian package berkeley-abc.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
file=${1:-${MIREWICK_BENCHMARKS:-$root/../shared/benchmarks}/epfl/hyp.blif}
ours=${MIREWICK_LOAD_BENCH:-$root/build-bench/bench/network_load_bench}
runs=${RUNS:-3}

command -v berkeley-abc >/dev/null || { echo "berkeley-abc is missing: apt-get install -y berkeley-abc" >&2; exit 2; }
[ -x "$ours" ] || { echo "$ours is missing: build the bench preset first" >&2; exit 2; }
[ -r "$file" ] || { echo "cannot read $file" >&2; exit 2; }

stats=$(mktemp)
trap 'rm -f "$stats"' EXIT

# Prints "<best seconds> <peak KiB of that run>" over $runs runs of the command.
measure() {
  local best=""
  for _ in $(seq "$runs"); do
    /usr/bin/time -f "%e %M" -o "$stats" "$@" >/dev/null
    local line
    line=$(tail -n 1 "$stats")
    if [ -z "$best" ] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then
      best=$line
    fi
  done
  echo "$best"
}

read -r our_s our_kb <<<"$(measure "$ours" --load "$file")"
read -r abc_s abc_kb <<<"$(measure berkeley-abc -c "read_blif $file")"

awk -v f="$(basename "$file")" -v os="$our_s" -v ok="$our_kb" -v as="$abc_s" -v ak="$abc_kb" 'BEGIN {
  printf "%-34s %10s %12s\n", f, "wall s", "peak MiB"
  printf "%-34s %10.2f %12.1f\n", "mirewick LoadBlif+GenerateSignals", os, ok / 1024
  printf "%-34s %10.2f %12.1f\n", "berkeley-abc read_blif", as, ak / 1024
  printf "%-34s %10.2f %12.2f\n", "ratio (ours / ABC)", os / as, ok / ak
  printf "targets: time ratio <= 1.00 %s, memory ratio <= 1.50 %s\n",
         (os <= as ? "met" : "MISSED"), (ok <= 1.5 * ak ? "met" : "MISSED")
}'
