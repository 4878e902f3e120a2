// DIMACS CNF into a clause cover; every writer of the cover; the CNF written must read back as the
// same clauses over the same names (its comments are not compared: the name comments written come
// back among the kept ones).
#include "fuzz_support.h"
#include "sopla/sopla.h"

using mirewick::SoPLA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using mirewick::fuzz::Finding;
  using mirewick::fuzz::Survives;
  SoPLA cover;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  if (!Survives([&] { cover.ReadCNF(in, "fuzz.cnf"); })) return 0;
  std::ostringstream others;
  Survives([&] { cover.WriteCNF_text(others); });
  Survives([&] { cover.WritePBO(others, "x1"); });
  Survives([&] { cover.WritePLA(others); });
  std::ostringstream first;
  if (!Survives([&] { cover.WriteCNF(first); })) return 0;
  SoPLA back;
  std::istringstream again(first.str());
  if (!Survives([&] { back.ReadCNF(again, "written.cnf"); })) Finding("a CNF written is refused by the reader");
  bool same = back == cover && back.getInputs() == cover.getInputs();
  for (uint32_t i = 0; same && i < cover.getInputs(); ++i) same = back.getIName(i) == cover.getIName(i);
  if (!same) Finding("the CNF written does not read back as the clauses");
  return 0;
}
