"""Fault coverage against pattern count for a generated test set, plotted to a PNG.

    python3 examples/python/coverage.py CIRCUIT [OUT.png]

Generates tests for every collapsed stuck-at fault of the circuit, then fault-simulates the set
once: the first pattern that detects each fault gives the coverage after every prefix of the set.
"""

import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import mirewick  # noqa: E402


def coverage_curve(path):
    network = mirewick.load(path)
    tests = mirewick.generate_tests(network)
    graded = mirewick.fault_simulate(network, tests.patterns)
    count = len(tests.patterns)
    detected_by = [0] * (count + 1)
    for first in graded.first_pattern:
        if first >= 0:
            detected_by[first + 1] += 1
    curve, running = [], 0
    for k in range(count + 1):
        running += detected_by[k]
        curve.append(100.0 * running / len(graded.faults))
    return tests, curve


def main():
    path = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else "coverage.png"
    tests, curve = coverage_curve(path)
    plt.figure(figsize=(6, 3.5))
    plt.plot(range(len(curve)), curve)
    plt.xlabel("patterns")
    plt.ylabel("fault coverage (%)")
    plt.title(f"{path.split('/')[-1]}: {tests.detected} detected, {tests.redundant} redundant, "
              f"{len(curve) - 1} patterns", fontsize=9)
    plt.grid(alpha=0.3)
    plt.tight_layout()
    plt.savefig(out, dpi=100)
    print(f"{out}: {len(curve) - 1} patterns, final coverage {curve[-1]:.2f}%")


if __name__ == "__main__":
    main()
