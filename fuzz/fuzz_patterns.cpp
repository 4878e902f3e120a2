// Pattern files (the vector files of simulate and fsim) into a pattern set; written, the set must
// read back as the same patterns. The width is taken from the first byte, so that the fuzzer also
// meets lines of the wrong width.
#include "engine/sim/pattern_set.h"
#include "fuzz_support.h"

using mirewick::engine::PatternSet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using mirewick::fuzz::Survives;
  if (size == 0) return 0;
  const uint32_t width = data[0] % 40;
  PatternSet patterns;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  if (!Survives([&] { patterns = PatternSet::Read(in, "fuzz.txt", width); })) return 0;
  std::ostringstream out;
  patterns.Write(out);
  PatternSet back;
  std::istringstream again(out.str());
  if (!Survives([&] { back = PatternSet::Read(again, "written.txt", width); })) {
    mirewick::fuzz::Finding("a pattern file written is refused by the reader");
  }
  bool same = back.Width() == patterns.Width() && back.Count() == patterns.Count();
  for (uint64_t p = 0; same && p < patterns.Count(); ++p) same = back.Vector(p) == patterns.Vector(p);
  if (!same) mirewick::fuzz::Finding("the patterns written do not read back as the set");
  return 0;
}
