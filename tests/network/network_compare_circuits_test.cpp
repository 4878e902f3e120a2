// Comparison of the public circuits with variants of themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "mirewick.h"
#include "network/network_variants.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;

using test::kSanitized;

// The sanitizer build keeps to the small circuits.
std::vector<fs::path> Circuits(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != extension) continue;
    if (kSanitized && fs::file_size(entry.path()) > 200 * 1024) continue;
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A copy in which one literal of the first node fed only by primary inputs is flipped.
Network WithOneCoverChanged(Network network) {
  for (Node& node : network.GetNodes()) {
    PLA& pla = node.GetPLA();
    bool fedByInputs = pla.getNumInputs() > 0 && pla.getNumTerms() > 0;
    for (const std::string& name : pla.getINames()) {
      fedByInputs = fedByInputs && network.GetInputIndex(name) < network.GetInputCount();
    }
    if (!fedByInputs) continue;
    Term& row = pla.getTerms().front();
    for (uint32_t i = 0; i < row.getSize(); ++i) {
      if (row.getLit(i) == '-') continue;
      row.setLit(i, row.getLit(i) == '1' ? '0' : '1');
      return network;
    }
  }
  ADD_FAILURE() << "no node to change";
  return network;
}

void ExpectComparesAsItself(Network& network) {
  const Network renamed = test::RenamedCopy(network);
  const Network reversed = test::ReversedCopy(network);
  const Network changed = WithOneCoverChanged(network);
  EXPECT_TRUE(network == network);
  EXPECT_TRUE(network == renamed);
  EXPECT_TRUE(network == reversed);
  EXPECT_FALSE(network == changed);
  EXPECT_TRUE(network.MatchConnectivity(changed));
}

TEST(NetworkCompareCircuits, EveryEpflCircuitEqualsItsVariants) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "epfl");
  for (const fs::path& file : Circuits(dir, ".blif")) {
    SCOPED_TRACE(file.filename().string());
    Network network;
    network.LoadBlif(file.string());
    ExpectComparesAsItself(network);
  }
}

TEST(NetworkCompareCircuits, EveryIscasCircuitEqualsItsVariants) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "iscas");
  for (const fs::path& file : Circuits(dir, ".bench")) {
    SCOPED_TRACE(file.filename().string());
    Network network;
    network.LoadBench(file.string());
    ExpectComparesAsItself(network);
  }
}

}  // namespace
}  // namespace mirewick
