// A library of gates with their functions, as technology mappers use them: read from a genlib
// file (the format of SIS and berkeley-abc) and used to give the gates of a mapped circuit
// (".gate NAND2 A=a B=b Y=y") the functions their files leave out.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <unordered_map>
#include <vector>

#include "mirewick/common/resource_limits.h"
#include "mirewick/network/library_gates.h"

namespace mirewick {

class Network;

/// One gate of a library: its output pin, its input pins and its function over them.
struct LibraryCell {
  std::string name;
  double area = 0.0;
  std::string output;
  std::vector<std::string> inputs;
  /// The ON-set over the inputs, one row per product: character i of a row is input i (0, 1, -).
  /// A constant 0 has no rows.
  std::vector<std::string> rows;
};

class GateLibrary {
 public:
  /// Adds the gates of a genlib file: statements "GATE name area output=expression;" each
  /// followed by its "PIN name phase input-load max-load rise-delay rise-fanout fall-delay
  /// fall-fanout" lines (or one "PIN *" line for all pins, which are then the expression's names
  /// in the order of first use). Expressions take !, ', *, &, +, |, ^, parentheses, CONST0 and
  /// CONST1; "#" starts a comment. LATCH statements are skipped. Gates of more inputs than
  /// `limits.maxTableInputs` are refused.
  /// @throws IOException when the file cannot be opened; ParseException at the line of a syntax
  /// error, a pin used but not declared, or a gate defined twice.
  void LoadGenlib(const std::string& fileName, const ResourceLimits& limits = ResourceLimits());
  void ReadGenlib(std::istream& in, const std::string& fileName,
                  const ResourceLimits& limits = ResourceLimits());

  /// The gate of that name, or null.
  const LibraryCell* Find(const std::string& name) const;
  std::size_t size() const { return cells.size(); }
  void Add(LibraryCell cell);

 private:
  std::vector<LibraryCell> cells;
  std::unordered_map<std::string, std::size_t> index;
};

/// Gives functions to the noted gates of `network` that have none (GateUse, as the BLIF and BENCH
/// readers note them), in this order of preference:
/// - a gate of `library` (which may be null) of the gate's name, its pins matched by name;
/// - the internal cells of yosys ($_AND_, $_MUX_, $_AOI3_, ... and the flip-flops $_DFF_P_,
///   $_FF_, $_DFFE_PP_, $_SDFF_PP0_, $_SDFFE_..., $_SDFFCE_..., whose enable and synchronous reset become
///   logic in front of a latch; the clock is dropped as for every latch);
/// - berkeley-abc's BENCH tables "LUT 0x<hex>" (bit j of the table is the output for the input
///   combination j, the first input being the least significant bit);
/// - the gate words of the BENCH format (AND, NAND, ..., as SoPLA::RecognizeFunction knows them),
///   the last pin being the output.
/// A flip-flop with logic in front of it gets a node of its own, whose output is named after the
/// flip-flop's output with "$next" appended (and a number when that name is taken). Gates that no
/// rule knows keep no function. The network's signals are dropped when anything changed.
/// @returns the number of noted gates that still have no function.
/// @throws ParseException at the gate's line in `fileName` for a gate whose pins do not match its
/// library gate (a pin the gate does not have, an input left out, a pin given twice), and for a
/// LUT whose table does not fit its inputs.
std::size_t BindLibraryGates(Network& network, const std::vector<GateUse>& gates,
                             const GateLibrary* library, const std::string& fileName,
                             const ResourceLimits& limits = ResourceLimits());

}  // namespace mirewick
