#!/usr/bin/env bash
# A million random patterns of epfl/hyp.blif simulated from Python (`mirewick.simulate_words`)
# against the same call in C++ (BM_CompileAndSimulateMillion_hyp of engine_bench): both sides
# compile the loaded network in full scan and simulate two-valued; neither times loading the file
# or drawing the patterns, which both hold in memory before the clock starts (numpy words on one
# side, a PatternSet on the other). Rounds alternate the two, RUNS rounds (default 3); prints the
# best of each and their ratio (target: at most 1.05).
#
# Usage: bench/python_simulate.sh [FILE]   (default: epfl/hyp.blif of the public benchmarks)
# Needs the bench build, which builds the module: cmake --preset bench && cmake --build --preset bench -j4
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
benchmarks=${MIREWICK_BENCHMARKS:-$root/../shared/benchmarks}
file=${1:-$benchmarks/epfl/hyp.blif}
engine_bench=$root/build-bench/bench/engine_bench
module=$root/build-bench/python
[ -x "$engine_bench" ] || { echo "$engine_bench is missing: build the bench preset first" >&2; exit 2; }
[ -d "$module/mirewick" ] || { echo "$module/mirewick is missing: build the bench preset first" >&2; exit 2; }
[ -r "$file" ] || { echo "cannot read $file" >&2; exit 2; }
# The C++ side reads epfl/hyp.blif under MIREWICK_BENCHMARKS: point it at FILE.
mkdir -p "${TMPDIR:-/tmp}/python_simulate.$$/epfl"
trap 'rm -rf "${TMPDIR:-/tmp}/python_simulate.$$"' EXIT
ln -sf "$(cd "$(dirname "$file")" && pwd)/$(basename "$file")" "${TMPDIR:-/tmp}/python_simulate.$$/epfl/hyp.blif"

PYTHONPATH=$module /usr/bin/python3 - "$file" "$engine_bench" "${TMPDIR:-/tmp}/python_simulate.$$" "${RUNS:-3}" <<'PY'
import json, os, subprocess, sys, time
import numpy as np
import mirewick

path, engine_bench, folder, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
network = mirewick.load(path)
words = np.random.default_rng(1).integers(0, 2**64, size=(network.GetInputCount(), 1000000 // 64),
                                          dtype=np.uint64, endpoint=False)

def python_seconds():
    start = time.perf_counter()
    out = mirewick.simulate_words(network, words)
    seconds = time.perf_counter() - start
    assert out.shape == (network.GetOutputCount(), words.shape[1])
    return seconds

def cpp_seconds():
    done = subprocess.run([engine_bench, "--benchmark_filter=^BM_CompileAndSimulateMillion_hyp$",
                           "--benchmark_format=json"], env={**os.environ, "MIREWICK_BENCHMARKS": folder},
                          check=True, capture_output=True, text=True)
    run = json.loads(done.stdout)["benchmarks"][0]
    return run["real_time"] / {"ns": 1e9, "us": 1e6, "ms": 1e3, "s": 1.0}[run["time_unit"]]

python_best = cpp_best = float("inf")
for _ in range(runs):
    python_best = min(python_best, python_seconds())
    cpp_best = min(cpp_best, cpp_seconds())
print(f"{os.path.basename(path)}, 1,000,000 patterns: Python {python_best:.3f} s, C++ {cpp_best:.3f} s, "
      f"ratio {python_best / cpp_best:.3f} (target: at most 1.05)")
PY
