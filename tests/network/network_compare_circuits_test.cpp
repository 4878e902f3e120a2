// Comparison of the public circuits with variants of themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mirewick.h"
#include "network/network_fixtures.h"
#include "network/network_variants.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;

// A copy in which one literal of the first node fed only by primary inputs is flipped.
Network WithOneCoverChanged(Network network) {
  // Works on its own by-value copy, so the caller's network stays as it was. Nodes without inputs
  // or without rows are passed over, as they have no literal to flip.
  for (Node& node : network.GetNodes()) {
    PLA& pla = node.GetPLA();
    bool fedByInputs = pla.getNumInputs() > 0 && pla.getNumTerms() > 0;
    for (const std::string& name : pla.getINames()) {
      // Relies on GetInputIndex giving a value below the input count for primary inputs only.
      fedByInputs = fedByInputs && network.GetInputIndex(name) < network.GetInputCount();
    }
    if (!fedByInputs) continue;
    Term& row = pla.getTerms().front();
    for (uint32_t i = 0; i < row.getSize(); ++i) {
      // A '-' has no opposite, so the first 0 or 1 is flipped: "-10" becomes "-00". A row of
      // dashes only sends the search on to the next node.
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
  // Only a literal differs, not the wiring, so connectivity must still match although equality
  // fails.
  EXPECT_TRUE(network.MatchConnectivity(changed));
}

TEST(NetworkCompareCircuits, EveryCircuitEqualsItsVariants) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "epfl");
  for (const fs::path& file : test::PublicCircuits()) {
    SCOPED_TRACE(file.filename().string());
    Network network = test::LoadCircuit(file);
    ExpectComparesAsItself(network);
  }
}

}  // namespace
}  // namespace mirewick
