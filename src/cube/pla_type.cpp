/*
 * Sets PLA flags from a word of letters, then compares or merges such flag sets; merging can
 * switch a flag on but not off.
 */
#include "cube/pla_type.h"

#include "common/exceptions.h"

namespace mirewick {

PLAType::PLAType(const std::string& letters) {
  for (const char c : letters) {
    switch (c) {
      case 'f': f = true; break;
      case 'd': d = true; break;
      case 'r': r = true; break;
      default: throw RuntimeException("Runtime error: unknown PLA type");
    }
  }
}

bool PLAType::operator==(const PLAType& other) const {
  return f == other.f && d == other.d && r == other.r && esop == other.esop;
}

PLAType& PLAType::operator|=(const PLAType& other) {
  f = f || other.f;
  d = d || other.d;
  r = r || other.r;
  return *this;
}

PLAType PLAType::operator|(const PLAType& other) const {
  // The copy carries this operand's esop into the result, so a | b and b | a can differ.
  PLAType result = *this;
  return result |= other;
}

}  // namespace mirewick
