// The gate words Network::SaveBench writes.
#pragma once

#include <cstdint>

namespace mirewick {

enum class BenchStyle : uint8_t {
  // The lower-case names of PLA::NameFunction (inv, buff, and, ..., imply, one, zero); a cover
  // that has no name is refused.
  Plain,
  // The words berkeley-abc and other ISCAS tools read: NOT, BUFF, AND, NAND, OR, NOR, XOR, XNOR
  // and DFF for flip-flops; constants as "vdd" and "gnd" without an argument list, the only form
  // those tools take (our own reader refuses that line rather than misreading it). A cover no
  // ISCAS word names (imply, an arbitrary function) is refused, since writing it would need
  // helper signals the network does not have.
  Iscas,
};

}  // namespace mirewick
