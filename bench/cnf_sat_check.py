#!/usr/bin/env python3
"""A SAT solver checks the CNF files that `mirewick convert X.cnf` writes against simulation.

For every circuit of the benchmark folders, a few random input vectors are simulated by
`mirewick simulate`; the CNF with unit clauses for the inputs and the simulated outputs must be
satisfiable, and with one output inverted unsatisfiable (minisat decides). Both CNF forms are
checked: the default linear encoding, and the clause form of --cnf-form relation where it is
within its limit. Prints one line per circuit and form, and exits 1 on any disagreement.

Usage: bench/cnf_sat_check.py [BUILD_DIR] [FOLDER...]   e.g. bench/cnf_sat_check.py build-strict iscas epfl
"""
import os
import pathlib
import subprocess
import sys
import tempfile

VECTORS = 4


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def read_cnf(path):
    names, clauses = {}, []
    for line in open(path):
        if line.startswith("c "):
            words = line.split(maxsplit=2)
            if len(words) == 3:
                names[words[2].rstrip("\n")] = int(words[1])
        elif line.startswith("p cnf"):
            variables = int(line.split()[2])
        elif line.strip():
            clauses.append(line)
    return names, variables, clauses


def solve(work, variables, clauses, units):
    problem = work / "problem.cnf"
    with open(problem, "w") as out:
        out.write(f"p cnf {variables} {len(clauses) + len(units)}\n")
        out.writelines(clauses)
        out.writelines(f"{u} 0\n" for u in units)
    return run(["minisat", "-verb=0", str(problem), "/dev/null"]).returncode  # 10 SAT, 20 UNSAT


def check(mirewick, source, work, form):
    cnf = work / "circuit.cnf"
    made = run([mirewick, "-q", "convert", str(source), str(cnf), "--cnf-form", form])
    if made.returncode != 0:
        return "refused: " + made.stderr.strip().split(": ")[-1]
    names, variables, clauses = read_cnf(cnf)
    sim = run([mirewick, "-q", "simulate", "--random", str(VECTORS), "--seed", "7", str(source)])
    lines = sim.stdout.splitlines()
    inputs, outputs = (side.split() for side in lines[0].lstrip("# ").split("|"))
    checked = 0
    for k, line in enumerate(lines[1:]):
        ins, outs = line.split()
        units = []
        for name, value in list(zip(inputs, ins)) + list(zip(outputs, outs)):
            if value not in "01" or name not in names:
                continue
            units.append(names[name] if value == "1" else -names[name])
        if solve(work, variables, clauses, units) != 10:
            return f"FAIL: vector {k} unsatisfiable"
        # Invert one output that the clauses name, another for each vector.
        named = [i for i, name in enumerate(outputs) if name in names and outs[i] in "01"]
        if named:
            flip = names[outputs[named[k % len(named)]]]
            flipped = [-u if abs(u) == flip else u for u in units]
            if solve(work, variables, clauses, flipped) != 20:
                return f"FAIL: vector {k} with output {outputs[named[k % len(named)]]} inverted satisfiable"
        checked += 1
    return f"ok ({checked} vectors, {variables} variables, {len(clauses)} clauses)"


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-strict")
    mirewick = str(root / build / "mirewick") if not build.is_absolute() else str(build / "mirewick")
    folders = sys.argv[2:] or ["iscas", "epfl", "iscas89-scan"]
    benchmarks = pathlib.Path(os.environ.get("MIREWICK_BENCHMARKS", root / ".." / "shared" / "benchmarks"))
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        for folder in folders:
            for source in sorted((benchmarks / folder).glob("*")):
                if source.suffix not in (".blif", ".bench", ".aag"):
                    continue
                for form in ("linear", "relation"):
                    verdict = check(mirewick, source, work, form)
                    failed |= verdict.startswith("FAIL")
                    print(f"{folder + '/' + source.name:32} {form:9} {verdict}", flush=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
