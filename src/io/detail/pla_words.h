// The words of PLA files that every PLA reader interprets alike: the letters of `.type` and the
// entries of output parts.
#pragma once

#include <string>

#include "cube/pla_type.h"

namespace mirewick::detail {

// The output part of a term line, with each entry kept only when the type gives its set:
// '1' needs f, '0' needs r, '-' needs d; anything else becomes '~'. False for a bad character.
inline bool ConvertOutputs(std::string& word, const PLAType& type) {
  for (char& c : word) {
    switch (c) {
      case '4': case '1': c = type.f ? '1' : '~'; break;
      case '0': c = type.r ? '0' : '~'; break;
      case '2': case '-': c = type.d ? '-' : '~'; break;
      case '3': case '~': c = '~'; break;
      default: return false;
    }
  }
  return true;
}

// Sets the flags a `.type` word names ("esop", or letters f, d, r in any order and number);
// false for another letter.
inline bool SetTypeLetters(PLAType& type, const std::string& word) {
  if (word == "esop") {
    type.esop = true;
    return true;
  }
  for (char c : word) {
    switch (c) {
      case 'f': type.f = true; break;
      case 'd': type.d = true; break;
      case 'r': type.r = true; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace mirewick::detail
