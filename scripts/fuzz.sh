#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) in build-fuzz and runs one of them.
# Usage: scripts/fuzz.sh TARGET SECONDS [extra libFuzzer flags]   e.g. scripts/fuzz.sh blif 60
# TARGET is the part after fuzz_ (blif, bench, aiger, aig, pla, lenient_pla, esop, cnf, genlib, netlist_blif, netlist_bench, patterns).
# The working corpus grows in build-fuzz/corpus/TARGET, seeded from fuzz/seeds/TARGET and the
# test fixtures of the same format; findings are written to build-fuzz/findings/. A finding is anything but the library's own exceptions:
# a crash, a sanitizer report, std::bad_alloc, more than 10 s or 2 GB for one input of 64 KB, or a
# wrong answer that the network and netlist targets check (fuzz/fuzz_analyses.h: 'fuzz finding: ...').
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?usage: scripts/fuzz.sh TARGET SECONDS}
seconds=${2:?usage: scripts/fuzz.sh TARGET SECONDS}
shift 2

build=build-fuzz
if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIREWICK_FUZZ=ON \
    -DMIREWICK_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j "${MIREWICK_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target "fuzz_$target" >/dev/null

corpus="$build/corpus/$target"
seeds="$build/seeds/$target"
mkdir -p "$corpus" "$seeds" "$build/findings"
case $target in
  blif|netlist_blif) pattern='*.blif' ;;
  bench|netlist_bench) pattern='*.bench' ;;
  aiger) pattern='*.aag' ;;
  aig) pattern='*.aig' ;;
  esop) pattern='*.esop.pla' ;;
  pla|lenient_pla) pattern='*.pla' ;;
  cnf) pattern='*.cnf' ;;
  genlib) pattern='*.genlib' ;;
  patterns) pattern='*.vectors' ;;
  *) echo "unknown target $target" >&2; exit 2 ;;
esac
cp fuzz/seeds/"$target"/* "$seeds"/
find tests/fixtures -name "$pattern" -size -64k -exec cp {} "$seeds"/ \;
dict=()
[ -f "fuzz/dict/$target.dict" ] && dict=(-dict="fuzz/dict/$target.dict")

ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 UBSAN_OPTIONS=print_stacktrace=1 \
  "$build/fuzz/fuzz_$target" "$corpus" "$seeds" "${dict[@]}" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$build/findings/${target}-" -print_final_stats=1 "$@"
