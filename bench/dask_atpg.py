#!/usr/bin/env python3
"""Test generation for the whole ISCAS-89 scan set on a local Dask cluster of WORKERS processes
(default 8) against one worker.

Through ``mirewick.distributed.submit_generate_tests``: every circuit is submitted before any is
gathered; the large circuits split into fault shards of about a (2 x WORKERS)-th of the set's faults
each, the small ones whole, and the circuits with the most faults per shard go first; each
circuit's shard patterns are covered again in a task of their own. Both clusters run the same
shards; a third run gives one worker every circuit whole, the way one would run the set without a
cluster. The clusters start and import the module before the clock starts; every run must give each
fault the status the first run gives. Prints each run, the ratios, what the machine's load leaves of
the workers (one circuit's test generation on every worker at once against alone) and the load
average.

Usage: /usr/bin/python3 bench/dask_atpg.py [WORKERS]   (circuits from $MIREWICK_BENCHMARKS/iscas89-scan)
The module comes from the bench build (cmake --preset bench && cmake --build --preset bench -j4),
else from the default build, else from an installed package.
"""

import glob
import logging
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
for build in ("build-bench", "build"):
    if os.path.isdir(os.path.join(ROOT, build, "python", "mirewick")):
        sys.path.insert(0, os.path.join(ROOT, build, "python"))
        os.environ["PYTHONPATH"] = os.path.join(ROOT, build, "python")  # for the worker processes
        break

from distributed import Client, LocalCluster  # noqa: E402

import mirewick  # noqa: E402
from mirewick import distributed as batches  # noqa: E402


def run(workers, order, plan):
    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=None,
                      silence_logs=logging.ERROR) as cluster, Client(cluster) as client:
        client.run(lambda: __import__("mirewick") and None)
        start = time.perf_counter()
        results = client.gather([batches.submit_generate_tests(client, p, shards=plan[p]) for p in order])
        return time.perf_counter() - start, results


def timed_tests(path):
    network = mirewick.load(path)
    start = time.perf_counter()
    mirewick.generate_tests(network)
    return time.perf_counter() - start


def ceiling(workers, path):
    """How many times one worker's work the cluster's workers do at once on this machine now: one
    circuit's test generation alone, then on every worker at once."""
    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=None,
                      silence_logs=logging.ERROR) as cluster, Client(cluster) as client:
        client.run(lambda: __import__("mirewick") and None)
        alone = client.submit(timed_tests, path, pure=False).result()
        together = client.gather([client.submit(timed_tests, path, pure=False) for _ in range(workers)])
    return alone, sum(together) / len(together)


def main():
    workers = int(sys.argv[1]) if len(sys.argv) > 1 else 8
    benchmarks = os.environ.get("MIREWICK_BENCHMARKS") or os.path.join(ROOT, "..", "shared", "benchmarks")
    paths = sorted(glob.glob(os.path.join(benchmarks, "iscas89-scan", "*.bench")))
    if not paths:
        sys.exit(f"no circuits in {benchmarks}/iscas89-scan")
    faults = {p: len(mirewick.CollapseFaults(mirewick.load(p))) for p in paths}
    total = sum(faults.values())
    sharded = {p: max(1, round(faults[p] * 2 * workers / total)) for p in paths}
    # The largest tasks first (faults per shard), so that none of them starts last.
    order = sorted(paths, key=lambda p: faults[p] / sharded[p], reverse=True)
    name = lambda p: os.path.basename(p)[:-len(".bench")]  # noqa: E731
    print(f"{len(paths)} circuits, {total} collapsed faults; shards: "
          + ", ".join(f"{name(p)} {sharded[p]}" for p in order if sharded[p] > 1) + ", the others whole")
    runs = [("1 worker, the shards", 1, sharded), (f"{workers} workers, the shards", workers, sharded),
            ("1 worker, every circuit whole", 1, {p: 1 for p in paths})]
    load_before = os.getloadavg()[0]
    seconds, first = {}, None
    for label, count, plan in runs:
        seconds[label], results = run(count, order, plan)
        sums = {key: sum(r[key] for r in results) for key in ("detected", "redundant", "aborted")}
        print(f"{label:32} {seconds[label]:7.2f} s  detected {sums['detected']}, redundant {sums['redundant']}, "
              f"aborted {sums['aborted']}, patterns {sum(len(r['patterns']) for r in results)}", flush=True)
        statuses = [r["status"] for r in results]
        if first is not None and statuses != first:
            sys.exit(f"{label}: some fault's status differs from the first run's")
        first = statuses
    fast = seconds[runs[1][0]]
    print(f"{workers} workers against 1 worker on the same shards: {seconds[runs[0][0]] / fast:.2f}x (target: at "
          f"least 5); against 1 worker with every circuit whole: {seconds[runs[2][0]] / fast:.2f}x")
    probe = os.path.join(benchmarks, "iscas89-scan", "s9234.bench")
    if os.path.exists(probe):
        alone, together = ceiling(workers, probe)
        print(f"the machine now: s9234's test generation takes {alone:.2f} s alone and {together:.2f} s on each of "
              f"{workers} workers at once, so {workers} workers do at most {workers * alone / together:.2f}x the work of one")
    print(f"load average (1 min) {load_before:.1f} before, {os.getloadavg()[0]:.1f} after, on {os.cpu_count()} cores")


if __name__ == "__main__":
    main()
