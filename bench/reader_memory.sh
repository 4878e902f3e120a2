#!/usr/bin/env bash
# Peak memory of every reader per byte of its worst-case input: files of about 1 MB, each made of
# the line that expands most at the default limits (parity gates as wide as allowed, truth tables,
# the smallest gate, row, clause and AND lines), read by `mirewick stats` under /usr/bin/time.
# Prints per file the size, the time, the peak resident memory beyond that of a tiny file, and
# that memory per input byte; exits 1 when a reader takes more than 200 bytes per byte.
# Usage: bench/reader_memory.sh [BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-strict}
mirewick="$build/mirewick"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'EOF'
import sys
work, size = sys.argv[1], 1 << 20

def fill(path, head, line, tail=""):
    """head, then line(k) for k = 0, 1, ... until the file holds about `size` bytes, then tail."""
    parts, total, k = [head], len(head), 0
    while total < size:
        text = line(k)
        parts.append(text)
        total += len(text)
        k += 1
    parts.append(tail)
    open(f"{work}/{path}", "w").write("".join(parts))

inputs16 = ", ".join(f"a{i}" for i in range(16))
bench_head = "".join(f"INPUT(a{i})\n" for i in range(16))
# The widest parity word the readers take, on the shortest names.
letters = "abcdef"
fill("bench-xor6.bench", "".join(f"INPUT({c})\n" for c in letters), lambda k: f"{k:x}=XOR({','.join(letters)})\n")
fill("bench-lut16.bench", bench_head, lambda k: f"t{k} = LUT_0X{'F' * 64}({inputs16})\n")
fill("bench-nand.bench", bench_head, lambda k: f"n{k} = NAND(a0, a1)\n")
fill("blif-nodes.blif", ".model m\n.inputs a b\n.outputs y\n", lambda k: f".names a b n{k}\n11 1\n", ".end\n")
fill("blif-rows.blif", ".model m\n.inputs a\n.outputs y\n.names a y\n", lambda k: "1 1\n", ".end\n")
fill("pla-rows.pla", ".i 1\n.o 1\n", lambda k: "1 1\n", ".e\n")
fill("esop-rows.pla", ".i 1\n.o 1\n.type esop\n", lambda k: "1 1\n", ".e\n")
fill("cnf-units.cnf", "p cnf 1 1\n", lambda k: "1 0\n")
fill("cnf-pairs.cnf", "p cnf 2 1\n", lambda k: "1 -2 0\n")
# The header's AND count is fixed after the lines are known.
ands = []
# A chain, so that no two ANDs are alike: each reads the one before and the input.
fill("and-lines.txt", "", lambda k: (ands.append(k) or f"{2 * k + 4} {2 * k + 2} 2\n"))
body = open(f"{work}/and-lines.txt").read()
open(f"{work}/aag-ands.aag", "w").write(f"aag {len(ands) + 1} 1 0 1 {len(ands)}\n2\n{2 * len(ands) + 2}\n" + body)
# Binary AIGER: the same chain in its smallest form, two deltas per AND (about three bytes).
def varint(x):
    out = bytearray()
    while x >= 0x80:
        out.append(x & 0x7F | 0x80)
        x >>= 7
    out.append(x)
    return bytes(out)
body, a = bytearray(), 0
while len(body) < size:
    lhs = 2 * (a + 2)
    body += varint(2) + varint(lhs - 2 - 2)
    a += 1
open(f"{work}/aig-ands.aig", "wb").write(f"aig {a + 1} 1 0 1 {a}\n{2 * a + 2}\n".encode() + bytes(body))
open(f"{work}/tiny.blif", "w").write(".model t\n.inputs a\n.outputs y\n.names a y\n1 1\n.end\n")
EOF
rm -f "$work/and-lines.txt"

measure() {  # prints "seconds kilobytes" for `mirewick stats FILE`
  /usr/bin/time -f "%e %M" "$mirewick" -q stats "$1" 2>&1 >/dev/null | tail -1
}
read -r _ base <<<"$(measure "$work/tiny.blif")"
failed=0
printf '%-22s %10s %8s %10s %12s\n' file bytes seconds "peak MB" "bytes/byte"
for file in "$work"/*; do
  name=$(basename "$file")
  [ "$name" = tiny.blif ] && continue
  bytes=$(stat -c %s "$file")
  read -r seconds peak <<<"$(measure "$file")"
  perbyte=$(( (peak - base) * 1024 / bytes ))
  printf '%-22s %10d %8s %10.1f %12d\n' "$name" "$bytes" "$seconds" "$(echo "$peak / 1024" | bc -l)" "$perbyte"
  [ "$perbyte" -gt 200 ] && failed=1
done
exit $failed
