#!/usr/bin/env bash
# Test generation over the public circuit sets: one row per circuit with its faults, detected,
# redundant and aborted faults, patterns (beside FAN ATPG's published compacted counts, where
# known), and the time on 1 and on 8 threads, and the totals of each set; beside each time, the
# CPU seconds of the run (user and system), which a busy machine inflates less than the wall
# time. Usage: bench/atpg_table.sh [mirewick binary] (default build-bench/mirewick, then
# build/mirewick)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-}
for candidate in "$binary" build-bench/mirewick build/mirewick; do
  [ -n "$candidate" ] && [ -x "$candidate" ] && binary=$candidate && break
done
benchmarks=${MIREWICK_BENCHMARKS:-../shared/benchmarks}
python3 - "$binary" "$benchmarks" <<'PY'
import json, resource, subprocess, sys
binary, root = sys.argv[1], sys.argv[2]
sets = {
    "ISCAS-85": ["iscas/%s.bench" % c for c in
                 "c432 c499 c880 c1355 c1908 c2670 c3540 c5315 c6288 c7552".split()],
    "ISCAS-89 scan, 7 largest": ["iscas89-scan/%s.bench" % c for c in
                                 "s5378 s9234 s13207 s15850 s35932 s38417 s38584".split()],
    "ITC'99 scan": ["itc99-scan/%s.bench" % c for c in "b14 b15_1 b17 b20 b21 b22".split()],
    "ITC'99 b18": ["itc99-scan/b18.bench"],
}
# FAN ATPG's compacted pattern counts: per ISCAS-85 circuit, and summed over each set.
fan = dict(zip("c432 c499 c880 c1355 c1908 c2670 c3540 c5315 c6288 c7552".split(),
               (38, 56, 43, 92, 132, 104, 128, 92, 28, 114)))
fan_sums = {"ISCAS-85": 827, "ISCAS-89 scan, 7 largest": 902}
def cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime
def run(path, threads):
    before = cpu()
    out = subprocess.run([binary, "atpg", f"{root}/{path}", "--json", "--threads", str(threads)],
                         check=True, capture_output=True, text=True).stdout
    result = json.loads(out)
    result["cpu"] = cpu() - before
    return result
print(f"{'circuit':28} {'faults':>7} {'detected':>8} {'redundant':>9} {'aborted':>7} {'patterns':>8} {'FAN':>5} "
      f"{'1 thread s':>10} {'cpu s':>7} {'8 threads s':>11} {'cpu s':>7}")
for name, circuits in sets.items():
    total = dict(faults=0, detected=0, redundant=0, aborted=0, patterns=0, one=0.0, onecpu=0.0, eight=0.0, eightcpu=0.0)
    for path in circuits:
        one = run(path, 1)
        eight = run(path, 8)
        print(f"{path:28} {one['faults']:7} {one['detected']:8} {one['redundant']:9} {one['aborted']:7} "
              f"{one['patterns']:8} {fan.get(path.split('/')[-1][:-6], '-'):>5} {one['seconds']:10.2f} {one['cpu']:7.2f} {eight['seconds']:11.2f} {eight['cpu']:7.2f}")
        for key in ("faults", "detected", "redundant", "aborted", "patterns"):
            total[key] += one[key]
        total["one"] += one["seconds"]
        total["onecpu"] += one["cpu"]
        total["eight"] += eight["seconds"]
        total["eightcpu"] += eight["cpu"]
    print(f"{'= ' + name:28} {total['faults']:7} {total['detected']:8} {total['redundant']:9} {total['aborted']:7} "
          f"{total['patterns']:8} {fan_sums.get(name, '-'):>5} {total['one']:10.2f} {total['onecpu']:7.2f} {total['eight']:11.2f} {total['eightcpu']:7.2f}")
PY
