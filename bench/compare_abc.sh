#!/usr/bin/env bash
# Side by side on this machine, in one run: our LoadBlif + GenerateSignals and ABC's
# `read_blif` of the same BLIF file, each as its own process. For each file it reports the best of
# RUNS runs (default 3; best by CPU time, which other work on a shared machine disturbs least): wall
# time, CPU time (user + system) and peak resident memory, and the ratios against ABC.
#
# Usage: bench/compare_abc.sh [FILE.blif ...]   (default: epfl/hyp.blif of the public benchmarks)
#        bench/compare_abc.sh --large           hyp and the circuits 2, 4 and 8 times its size,
#                                                made by shared/benchmarks/make-large.sh into a
#                                                temporary folder (removed at the end); also shows
#                                                the growth against hyp and runs the benchmarks of
#                                                signal work after edits on hyp and hyp8.
# Needs the bench build (cmake --preset bench && cmake --build --preset bench -j2) and the
# Debian package berkeley-abc; without it the comparison is skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
benchmarks=${MIREWICK_BENCHMARKS:-$root/../shared/benchmarks}
ours=${MIREWICK_LOAD_BENCH:-$root/build-bench/bench/network_load_bench}
runs=${RUNS:-3}

command -v berkeley-abc >/dev/null || { echo "skipped: berkeley-abc is not installed" >&2; exit 0; }
[ -x "$ours" ] || { echo "$ours is missing: build the bench preset first" >&2; exit 2; }

large=""
cleanup() { [ -z "$large" ] || rm -rf "$large"; }
trap cleanup EXIT

files=("$@")
if [ "${1:-}" = "--large" ]; then
  large=$(mktemp -d)
  mapfile -t made < <(bash "$benchmarks/make-large.sh" "$large")
  files=("$benchmarks/epfl/hyp.blif" "${made[@]}")
elif [ ${#files[@]} -eq 0 ]; then
  files=("$benchmarks/epfl/hyp.blif")
fi

# Prints "<wall s> <cpu s> <peak KiB>" of the run with the least CPU time among $runs runs. The
# child's own resource usage is read with microsecond resolution: /usr/bin/time rounds CPU time to
# 10 ms, a tenth of hyp's whole load, which made the growth against hyp a matter of rounding.
measure() {
  python3 - "$runs" "$@" <<'PY'
import os, sys, time
runs, argv = int(sys.argv[1]), sys.argv[2:]
best = None
for _ in range(runs):
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        null = os.open(os.devnull, os.O_WRONLY)
        os.dup2(null, 1)
        os.execvp(argv[0], argv)
    _, status, usage = os.wait4(pid, 0)
    if status != 0:
        sys.exit("measured command failed: " + " ".join(argv))
    run = (time.monotonic() - start, usage.ru_utime + usage.ru_stime, usage.ru_maxrss)
    if best is None or run[1] < best[1]:
        best = run
print("%.4f %.4f %d" % best)
PY
}

printf "%-14s %-8s %8s %8s %10s\n" "file" "tool" "wall s" "cpu s" "peak MiB"
first_cpu="" first_kb=""
for file in "${files[@]}"; do
  [ -r "$file" ] || { echo "cannot read $file" >&2; exit 2; }
  name=$(basename "$file" .blif)
  read -r our_wall our_cpu our_kb <<<"$(measure "$ours" --load "$file")"
  read -r abc_wall abc_cpu abc_kb <<<"$(measure berkeley-abc -c "read_blif $file")"
  [ -n "$first_cpu" ] || { first_cpu=$our_cpu; first_kb=$our_kb; }
  awk -v f="$name" -v ow="$our_wall" -v oc="$our_cpu" -v ok="$our_kb" \
      -v aw="$abc_wall" -v ac="$abc_cpu" -v ak="$abc_kb" -v fc="$first_cpu" -v fk="$first_kb" 'BEGIN {
    printf "%-14s %-8s %8.3f %8.3f %10.1f\n", f, "mirewick", ow, oc, ok / 1024
    printf "%-14s %-8s %8.3f %8.3f %10.1f\n", "", "abc", aw, ac, ak / 1024
    printf "%-14s %-8s %8.2f %8.2f %10.2f   (ratio ours / ABC)\n", "", "ratio", ow / aw, oc / ac, ok / ak
    printf "%-14s %-8s %8s %8.2f %10.2f   (ours against the first file)\n", "", "growth", "", oc / fc, ok / fk
  }'
done

if [ -n "$large" ]; then
  MIREWICK_LARGE=$large "$ours" --benchmark_filter='SignalsAfter'
fi
