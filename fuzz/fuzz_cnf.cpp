// DIMACS CNF into a clause cover; every writer of the cover; the CNF written back and read again.
#include "fuzz_support.h"
#include "sopla/sopla.h"

using mirewick::SoPLA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return mirewick::fuzz::RoundTrip<SoPLA>(
      data, size, [](SoPLA& cover, std::istream& in) { cover.ReadCNF(in, "fuzz.cnf"); },
      [](SoPLA& cover, std::ostream& out) {
        std::ostringstream others;
        cover.WriteCNF_text(others);
        cover.WritePBO(others, "x1");
        cover.WritePLA(others);
        cover.WriteCNF(out);
      });
}
