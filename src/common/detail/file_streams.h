// Opening the files that readers and writers work on; a failure becomes an IOException with the caller's text.
#pragma once

#include <fstream>
#include <ostream>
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

// Every writer ends with this: flushes and turns a failed write (a full disk, a closed pipe) into an
// IOException naming the destination, so that no writer reports a success it did not have.
inline void FinishWriting(std::ostream& out, const std::string& fileName) {
  out.flush();
  if (!out) throw IOException("Cannot write file: " + fileName);
}

}  // namespace mirewick
