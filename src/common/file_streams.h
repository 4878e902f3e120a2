// Opening the files that readers and writers work on; a failure becomes an IOException with the caller's text.
#pragma once

#include <fstream>
#include <string>

#include "common/exceptions.h"

namespace mirewick {

// Binary mode: lines end in a bare line feed on every platform.
inline std::ifstream OpenForReading(const std::string& fileName, const std::string& failure) {
  std::ifstream in(fileName, std::ios::in | std::ios::binary);
  if (!in) throw IOException(failure + fileName);
  return in;
}

inline std::ofstream OpenForWriting(const std::string& fileName, const std::string& failure) {
  std::ofstream out(fileName, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out) throw IOException(failure + fileName);
  return out;
}

}  // namespace mirewick
