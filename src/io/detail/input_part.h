// The input part of a row as PLA and BLIF files write it.
#pragma once

#include <string>

namespace mirewick {

// Turns a row's input part into cube characters: '0', '1' and '-' stay, and '2', the older way of
// writing a don't-care, becomes '-'. False when any other character appears (the word is then
// only partly converted, and the caller refuses the row).
inline bool ConvertInputPart(std::string& word) {
  for (char& c : word) {
    if (c == '2') c = '-';
    if (c != '0' && c != '1' && c != '-') return false;
  }
  return true;
}

}  // namespace mirewick
