#!/usr/bin/env bash
# Test generation over the public circuit sets: one row per circuit with its faults, detected,
# redundant and aborted faults, patterns (beside FAN ATPG's published compacted counts, where
# known), and the time on 1 and on 8 threads, and the totals of each set; beside each time, the
# CPU seconds of the run (user and system), which a busy machine inflates less than the wall
# time, and the share of the static post-pass over the finished set ("post s"). Usage:
# bench/atpg_table.sh [mirewick binary [set ...]] (default build-bench/mirewick, then
# build/mirewick; sets by the start of their names, e.g. ISCAS-85 ISCAS-89; default all)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-}
for candidate in "$binary" build-bench/mirewick build/mirewick; do
  [ -n "$candidate" ] && [ -x "$candidate" ] && binary=$candidate && break
done
benchmarks=${MIREWICK_BENCHMARKS:-../shared/benchmarks}
python3 - "$binary" "$benchmarks" "${@:2}" <<'PY'
import json, resource, subprocess, sys
binary, root, chosen = sys.argv[1], sys.argv[2], sys.argv[3:]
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
      f"{'1 thread s':>10} {'cpu s':>7} {'post s':>7} {'8 threads s':>11} {'cpu s':>7} {'post s':>7}")
for name, circuits in sets.items():
    if chosen and not any(name.startswith(prefix) for prefix in chosen):
        continue
    total = dict(faults=0, detected=0, redundant=0, aborted=0, patterns=0, one=0.0, onecpu=0.0, onepost=0.0,
                 eight=0.0, eightcpu=0.0, eightpost=0.0)
    for path in circuits:
        one = run(path, 1)
        eight = run(path, 8)
        print(f"{path:28} {one['faults']:7} {one['detected']:8} {one['redundant']:9} {one['aborted']:7} "
              f"{one['patterns']:8} {fan.get(path.split('/')[-1][:-6], '-'):>5} {one['seconds']:10.2f} {one['cpu']:7.2f} {one['phases']['compaction']:7.2f} "
              f"{eight['seconds']:11.2f} {eight['cpu']:7.2f} {eight['phases']['compaction']:7.2f}")
        for key in ("faults", "detected", "redundant", "aborted", "patterns"):
            total[key] += one[key]
        for key, result in (("one", one), ("eight", eight)):
            total[key] += result["seconds"]
            total[key + "cpu"] += result["cpu"]
            total[key + "post"] += result["phases"]["compaction"]
    print(f"{'= ' + name:28} {total['faults']:7} {total['detected']:8} {total['redundant']:9} {total['aborted']:7} "
          f"{total['patterns']:8} {fan_sums.get(name, '-'):>5} {total['one']:10.2f} {total['onecpu']:7.2f} {total['onepost']:7.2f} "
          f"{total['eight']:11.2f} {total['eightcpu']:7.2f} {total['eightpost']:7.2f}")
PY
