// The gate words Network::SaveBench writes.
#pragma once

#include <cstdint>

namespace mirewick {

enum class BenchStyle : uint8_t {
  /// The lower-case names of PLA::NameFunction (inv, buff, and, ..., imply, one, zero); a cover
  /// that has no name is refused.
  Plain,
  /// The words berkeley-abc and other ISCAS tools read: NOT, BUFF, AND, NAND, OR, NOR, XOR, XNOR
  /// and DFF for flip-flops; constants as "vdd" and "gnd" without an argument list, the only form
  /// those tools take (our own readers take it too). A cover no
  /// ISCAS word names (imply, an arbitrary function) is refused, since writing it would need
  /// helper signals the network does not have.
  Iscas,
  /// The Plain words, and every other single-output cover of up to 16 inputs (the reader's default
  /// limit) as a LUT_0X truth table, so that our own BENCH reader reads such a network back with
  /// the same functions. imply, which the reader does not know, is a table too, and flip-flops are
  /// written as DFF, the word the reader keeps them under.
  Tables,
  /// The Iscas words, and every other cover as berkeley-abc's truth-table gate "LUT 0x<hex>",
  /// whose bit j is the output for the input combination j with the first input as its least
  /// significant bit. Covers of more than 16 inputs, which no table of the reader's default
  /// limits holds, are refused.
  Abc,
};

}  // namespace mirewick
