#!/usr/bin/env bash
# Converts every circuit of the benchmarks to VHDL with the command line and has ghdl analyse it;
# prints one line per file that fails and a count at the end. Run by hand (the test suite checks
# a few of them): scripts/check_vhdl.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
mirewick=$(pwd)/${1:-build}/mirewick
benchmarks=${MIREWICK_BENCHMARKS:-$(pwd)/../shared/benchmarks}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0 failed=0 empty=0
for file in "$benchmarks"/{epfl/*.blif,aiger/*.aag,iscas/*.bench,iscas89-scan/*.bench,itc99-scan/*.bench}; do
  # The empty placeholders of the ITC'99 set hold no circuit.
  if [ ! -s "$file" ]; then empty=$((empty + 1)); continue; fi
  name=$(basename "$(dirname "$file")")_$(basename "${file%.*}")
  name=${name//-/_}
  if "$mirewick" -q convert "$file" "$work/$name.vhd" 2>"$work/error" &&
     (cd "$work" && ghdl -a "$name.vhd" >/dev/null 2>>"$work/error"); then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $file: $(head -1 "$work/error")"
  fi
  rm -f "$work/$name.vhd" "$work"/*.cf
done
echo "$passed passed, $failed failed ($empty empty files skipped)"
[ "$failed" -eq 0 ]
