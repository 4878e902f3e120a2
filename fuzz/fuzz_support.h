// Shared body of the fuzz targets: read the input, write what was read, read that back.
//
// The library's own exceptions are its normal answer to hostile input. Anything else escapes
// to libFuzzer and is a finding: a crash, a sanitizer report, std::bad_alloc, a timeout or
// running out of the memory limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "common/exceptions.h"

namespace mirewick::fuzz {

// A wrong answer: aborts, so that libFuzzer keeps the input.
[[noreturn]] inline void Finding(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

template <class Step>
bool Survives(Step&& step) {
  try {
    step();
    return true;
  } catch (const CException&) {
    return false;
  }
}

// `read(model, stream)` fills a model from a stream, `write(model, stream)` writes it. The text
// a writer produced must be readable again (a library exception there is still no finding:
// some names the readers accept cannot be written back unchanged).
template <class Model, class Read, class Write>
int RoundTrip(const uint8_t* data, std::size_t size, Read read, Write write) {
  Model first;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  if (!Survives([&] { read(first, in); })) return 0;
  std::ostringstream out;
  if (!Survives([&] { write(first, out); })) return 0;
  Model second;
  std::istringstream back(out.str());
  Survives([&] { read(second, back); });
  return 0;
}

}  // namespace mirewick::fuzz
