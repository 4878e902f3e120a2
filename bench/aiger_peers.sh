#!/usr/bin/env bash
# The AIGER and Verilog round trips of every circuit of the benchmark folders, each proven by
# berkeley-abc against its source (cec, or dsec for circuits with flip-flops):
#   aig, aag        the source written by mirewick as binary and ASCII AIGER (ABC proves the binary
#                   file itself; it reads no ASCII AIGER, so that one is read back by mirewick)
#   aig-back        mirewick's .aig read back by mirewick, written as BLIF
#   abc-aig         berkeley-abc's write_aiger -s (with symbols) of the source, read by mirewick
#   yosys-aig/aag   yosys's write_aiger (binary and -ascii) of the source, read by mirewick
#   verilog         mirewick's .v read by yosys, written as BLIF
# Prints one line per circuit and step and, at the end, the count of each verdict; exits 1 when
# any step is not proven.
# Usage: bench/aiger_peers.sh [BUILD_DIR] [FOLDER...]   e.g. bench/aiger_peers.sh build-strict epfl iscas
source "$(dirname "$0")/peer_setup.sh" "$@"
mirewick="$build/mirewick"
declare -A counts=()

# prove SOURCE FILE SEQUENTIAL: berkeley-abc's verdict on FILE against SOURCE.
prove() {
  local check=cec
  [ "$3" = 1 ] && check=dsec
  berkeley-abc -c "$check $1 $2" 2>&1 | grep -o 'Networks are equivalent\|NOT EQUIVALENT\|are not equivalent\|UNDECIDED\|failed\|Error' | head -1
}

report() {
  local verdict=${3:-no verdict}
  printf '%-18s %-10s %s\n' "$1" "$2" "$verdict"
  counts[$verdict]=$(( ${counts[$verdict]:-0} + 1 ))
}

for folder in ${folders[@]}; do
  for source in "$benchmarks/$folder"/*.blif "$benchmarks/$folder"/*.bench; do
    [ -f "$source" ] || continue
    name=$(basename "$source")
    rm -f "$work"/*
    # The peers read BLIF: a BENCH source goes through berkeley-abc.
    blif="$source"
    if [ "${source##*.}" = bench ]; then
      blif="$work/source.blif"
      berkeley-abc -c "read $source; write_blif $blif" >/dev/null 2>&1
    fi
    sequential=0
    "$mirewick" -q stats --json "$source" 2>/dev/null | grep -q '"latches": [1-9]' && sequential=1

    "$mirewick" -q convert "$source" "$work/ours.aig" 2>/dev/null
    report "$name" aig "$(prove "$source" "$work/ours.aig" $sequential)"
    "$mirewick" -q convert "$source" "$work/ours.aag" 2>/dev/null
    "$mirewick" -q convert "$work/ours.aag" "$work/aag.blif" 2>/dev/null
    report "$name" aag "$(prove "$source" "$work/aag.blif" $sequential)"
    "$mirewick" -q convert "$work/ours.aig" "$work/back.blif" 2>/dev/null
    report "$name" aig-back "$(prove "$source" "$work/back.blif" $sequential)"

    berkeley-abc -c "read $source; strash; write_aiger -s $work/abc.aig" >/dev/null 2>&1
    "$mirewick" -q convert "$work/abc.aig" "$work/abc.blif" 2>/dev/null
    report "$name" abc-aig "$(prove "$source" "$work/abc.blif" $sequential)"

    for form in aig aag; do
      ascii=""
      [ $form = aag ] && ascii=-ascii
      yosys -q -p "read_blif $blif; lut2mux; techmap; aigmap; write_aiger -symbols $ascii $work/yosys.$form" >/dev/null 2>&1
      "$mirewick" -q convert "$work/yosys.$form" "$work/yosys.blif" 2>/dev/null
      report "$name" yosys-$form "$(prove "$source" "$work/yosys.blif" $sequential)"
    done

    "$mirewick" -q convert "$source" "$work/ours.v" 2>/dev/null
    yosys -q -p "read_verilog $work/ours.v; proc; opt_clean; techmap; opt_clean; dffunmap; write_blif $work/verilog.blif" >/dev/null 2>&1
    reference="$source"
    if [ $sequential = 1 ]; then
      # The Verilog module has a clock input of its own, which the source lacks.
      "$mirewick" -q convert "$source" "$work/clocked.blif" 2>/dev/null
      sed -i '0,/^\.inputs/s/^\.inputs/.inputs clk/' "$work/clocked.blif"
      reference="$work/clocked.blif"
    fi
    report "$name" verilog "$(prove "$reference" "$work/verilog.blif" $sequential)"
  done
done
echo
for verdict in "${!counts[@]}"; do printf '%6d  %s\n' "${counts[$verdict]}" "$verdict"; done
[ "${#counts[@]}" = 1 ] && [ -n "${counts[Networks are equivalent]:-}" ]
