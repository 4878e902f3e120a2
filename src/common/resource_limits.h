// Limits on expansions whose size does not follow from the size of what was read.
//
// Readers and operations keep memory and time linear in their input, or in the result the
// caller asked for. A few expansions are exponential (or quadratic) by nature: a gate word
// names a table of 2^n rows in a few bytes, a complement can be far larger than its cover. Those
// refuse sizes past the limits below with an exception instead of exhausting the machine. Each
// operation that applies a limit takes a ResourceLimits argument with these defaults; a caller
// who trusts its data passes larger values. docs/resource-policy.md explains the choices.
#pragma once

#include <cstdint>

namespace mirewick {

struct ResourceLimits {
  /// XOR and XNOR gate words list every odd (even) minterm: 2^(n-1) rows from one short line.
  /// Six inputs keep a file of such lines below 200 bytes of memory per byte read.
  uint32_t maxParityInputs = 6;
  /// LUT_0X gate words give one n-wide row per set table bit: the table is in the word, so the
  /// rows are bounded by its length, but their width multiplies with it.
  uint32_t maxTableInputs = 16;
  /// A CNF problem line declares the variable count before any clause is read. Every declared
  /// variable costs a name slot once a name comment is stored and a line in the written file,
  /// so a file may declare at most this many variables per byte it holds.
  uint32_t cnfVariablesPerByte = 16;
  /// A PLA header declares its widths before any row backs them, and set caches and complements
  /// allocate by them; real covers have a few hundred inputs and outputs at most.
  uint32_t maxPlaWidth = uint32_t{1} << 16;
  /// The complement of a cover of one cube of n literals is n cubes of width n, and a set of a
  /// cover without rows is one cube as wide as the cover: width is paid squared, or from a
  /// number in a header. Covers wider than this are refused by the complement and set generation.
  uint32_t maxComplementInputs = 1024;
  /// A cover complement can have exponentially many cubes: six rows of twelve literals each
  /// complement to 12^6. Where the caller asked for the complement it is the caller's result; the
  /// clause form (PLA::ToCNF, Network::ToCNF) and Network::Decomplement complement every cover
  /// without being asked, so they refuse a complement of more cubes than this.
  uint32_t maxComplementCubes = uint32_t{1} << 16;
  /// The minimizer complements each output of a cover and keeps cubes as wide as the cover in
  /// every step; wider covers are refused before any set is built.
  uint32_t maxMinimizeInputs = 1024;
  /// A BLIF model that instantiates another with ".subckt" is flattened into copies of its nodes:
  /// a chain of models that each instantiate the next twice doubles the nodes per level. Nesting
  /// deeper than this, and flattening into more nodes than the next limit, are refused.
  uint32_t maxHierarchyDepth = 64;
  uint64_t maxFlattenedNodes = uint64_t{1} << 22;
  /// The binary AIGER form does not list its inputs: the header's count is backed by nothing but
  /// the file's size. A file may declare at most this many inputs per byte it holds.
  uint32_t aigerInputsPerByte = 16;
};

}  // namespace mirewick
