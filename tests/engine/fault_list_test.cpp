// The fault lists: what the full list holds, and the collapsed counts the literature gives.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/fault/fault_list.h"
#include "mirewick.h"
#include "network/network_fixtures.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

std::vector<std::string> Texts(const std::vector<Fault>& faults) {
  std::vector<std::string> texts;
  for (const Fault& fault : faults) texts.push_back(engine::FaultText(fault));
  return texts;
}

TEST(FaultListTest, StemsEverywhereBranchesWhereSignalsFanOut) {
  // a feeds two gates (so it has branches), b one; y is an output that also feeds z.
  std::istringstream in(
      ".model m\n.inputs a b\n.outputs y z\n"
      ".names a b y\n11 1\n"
      ".names a y z\n1- 1\n-1 1\n"
      ".end\n");
  Network network;
  network.LoadBlif(in, "m.blif");
  EXPECT_EQ(Texts(engine::ListFaults(network)),
            (std::vector<std::string>{"a=0", "a=1", "a@y=0", "a@y=1", "a@z=0", "a@z=1", "b=0", "b=1",
                                      "y=0", "y=1", "z=0", "z=1"}));
  // AND y: its inputs' 0s go (a's branch, b's stem); OR z: its input 1s go, but y is an output and
  // keeps both.
  EXPECT_EQ(Texts(engine::CollapseFaults(network)),
            (std::vector<std::string>{"a=0", "a=1", "a@y=1", "a@z=0", "b=1", "y=0", "y=1", "z=0", "z=1"}));
}

// The literature's counts, but for c2670: its gate N499 = AND(N37, N37) reads input N37 on both
// pins, which the literature counts as two branches of N37 (four faults, two of them kept). A
// branch is named by its reading node, so both pins are one reader, and N37, read by nothing else,
// keeps its stem pair alone: two faults fewer.
TEST(FaultListTest, CollapsedCountsOfIscas85) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "iscas");
  const std::vector<std::pair<const char*, std::size_t>> expected = {
      {"c17", 22},     {"c432", 524},   {"c499", 758},   {"c880", 942},   {"c1355", 1574}, {"c1908", 1879},
      {"c2670", 2745}, {"c3540", 3428}, {"c5315", 5350}, {"c6288", 7744}, {"c7552", 7550},
  };
  for (const auto& [name, count] : expected) {
    Network network = test::LoadCircuit(dir / (std::string(name) + ".bench"));
    EXPECT_EQ(engine::CollapseFaults(network).size(), count) << name << " of " << engine::ListFaults(network).size();
  }
}

}  // namespace
}  // namespace mirewick
