#!/usr/bin/env bash
# The peers' files of every circuit of a benchmark folder, read by mirewick and proven equivalent to
# their sources by berkeley-abc: LUT-mapped BENCH (if -K 5; write_bench), written back as BLIF, and
# each source written with --bench-style abc. Prints one line per circuit and file.
# Usage: bench/peer_files.sh [BUILD_DIR] [FOLDER...]   e.g. bench/peer_files.sh build-strict epfl iscas
source "$(dirname "$0")/peer_setup.sh" "$@"
for folder in ${folders[@]}; do
  for source in "$benchmarks/$folder"/*.blif "$benchmarks/$folder"/*.bench; do
    [ -f "$source" ] || continue
    name=$(basename "$source")
    berkeley-abc -c "read $source; strash; if -K 5; write_bench $work/luts.bench" >/dev/null 2>&1
    for step in luts abc; do
      if [ $step = luts ]; then
        "$build/mirewick" -q convert "$work/luts.bench" "$work/out.blif" 2>/dev/null
        out="$work/out.blif"
      else
        "$build/mirewick" -q convert "$source" "$work/out.bench" --bench-style abc 2>/dev/null
        out="$work/out.bench"
      fi
      verdict=$(berkeley-abc -c "cec $source $out" 2>&1 | grep -o 'Networks are equivalent\|NOT EQUIVALENT\|failed' | head -1)
      printf '%-24s %-5s %s\n' "$name" "$step" "${verdict:-no verdict}"
      rm -f "$out"
    done
  done
done
