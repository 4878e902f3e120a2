// Pattern files (the vector files of simulate and fsim) into a pattern set and back. The width is
// taken from the first byte, so that the fuzzer also meets lines of the wrong width.
#include "engine/sim/pattern_set.h"
#include "fuzz_support.h"

using mirewick::engine::PatternSet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const uint32_t width = data[0] % 40;
  struct Set {
    PatternSet patterns;
  };
  return mirewick::fuzz::RoundTrip<Set>(
      data + 1, size - 1, [width](Set& set, std::istream& in) { set.patterns = PatternSet::Read(in, "fuzz.txt", width); },
      [](Set& set, std::ostream& out) { set.patterns.Write(out); });
}
