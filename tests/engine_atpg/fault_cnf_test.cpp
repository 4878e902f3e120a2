// The SAT formulation of single stuck-at faults against the reference simulation: every test it
// finds detects its fault, and every fault it calls redundant is detected by no input vector.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/atpg/fault_cnf.h"
#include "engine/fault/fault_list.h"
#include "engine/fault/site_fault.h"
#include "engine/sim/program.h"
#include "mirewick.h"
#include "small_circuits.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using engine::TestStatus;

// Holds the solver's verdicts against a simulation of the same network with and without the fault.
// A network is compiled first, because the resolver and the solver both work on that program; each
// listed fault is then resolved to a site and handed to the solver. A returned cube has to make
// the two simulations differ, while a redundancy verdict is tried against the whole input space.
bool Detects(Network& network, const std::string& vector, const Fault& fault) {
  return network.Simulate(Cube(vector)) != network.Simulate(Cube(vector), &fault);
}

// One solver serves all faults of the network in turn, so state left by one fault that spoils a
// later verdict would show here. A failed ASSERT returns from this helper alone and leaves the
// remaining faults unchecked.
void ExpectVerdictsMatchSimulation(Network& network, std::size_t largeCone = engine::FaultCnf::kLargeCone) {
  const engine::Program program = engine::Compile(network);
  const engine::FaultResolver resolver(network, program);
  engine::FaultCnf cnf(program, largeCone);
  const uint32_t width = network.GetInputCount();
  for (const Fault& fault : engine::ListFaults(network)) {
    const std::string where = engine::FaultText(fault);
    const engine::TestCube test = cnf.Generate(resolver.Resolve(fault), -1);
    ASSERT_NE(test.status, TestStatus::kAborted) << where;
    if (test.status == TestStatus::kDetected) {
      // Positions left open must not matter: fill them both ways.
      for (const char fill : {'0', '1'}) {
        std::string vector = test.inputs;
        // A cube 1-0 is tried as 100 and then as 110.
        for (char& c : vector) c = c == '-' ? fill : c;
        EXPECT_TRUE(Detects(network, vector, fault)) << where << " with " << vector;
      }
      continue;
    }
    // With five inputs this runs 32 vectors for each redundant fault, and each further input
    // doubles that.
    for (uint64_t v = 0; v < (uint64_t{1} << width); ++v) {
      std::string vector(width, '0');
      // Bit i of v drives input i: v = 6 at width 5 gives 01100.
      for (uint32_t i = 0; i < width; ++i) vector[i] = (v >> i & 1) ? '1' : '0';
      ASSERT_FALSE(Detects(network, vector, fault)) << where << " called redundant, detected by " << vector;
    }
  }
}

TEST(FaultCnfTest, VerdictsOfEveryFaultOfC17MatchExhaustiveSimulation) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  Network network;
  network.LoadBench((iscas / "c17.bench").string());
  ExpectVerdictsMatchSimulation(network);
}

TEST(FaultCnfTest, RedundanciesOfConsensusAndMaskingReconvergenceAreProven) {
  Network network = test::FromBlif(test::kKnownRedundancies);
  ExpectVerdictsMatchSimulation(network);
  const engine::Program program = engine::Compile(network);
  const engine::FaultResolver resolver(network, program);
  engine::FaultCnf cnf(program);
  // With b = c = 1, either a = 1 raises t1 or a = 0 raises t2, so y stays 1 even with t3 held at
  // 0.
  EXPECT_EQ(cnf.Generate(resolver.Resolve(Fault{"t3", "", false}), -1).status, TestStatus::kRedundant);
  EXPECT_EQ(cnf.Generate(resolver.Resolve(Fault{"q", "", true}), -1).status, TestStatus::kRedundant);
}

TEST(FaultCnfTest, AFaultMaskedAtItsNearestOutputIsShownAtAFartherOne) {
  // Every cone counts as large here, so that the nearest outputs are tried first.
  Network network = test::FromBlif(test::kMaskedNearest);
  ExpectVerdictsMatchSimulation(network, 0);
  const engine::Program program = engine::Compile(network);
  const engine::FaultResolver resolver(network, program);
  engine::FaultCnf cnf(program, 0);
  for (const bool stuckAt : {false, true}) {
    // w equals r whatever q is, but s = 1 makes x follow q, so either stuck value has a test.
    EXPECT_EQ(cnf.Generate(resolver.Resolve(Fault{"q", "", stuckAt}), -1).status, TestStatus::kDetected);
  }
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  Network c17;
  c17.LoadBench((iscas / "c17.bench").string());
  ExpectVerdictsMatchSimulation(c17, 0);
}

TEST(FaultCnfTest, OffSetCoversAndMultiOutputNodesAreEncoded) {
  Network network;
  {
    std::istringstream in(test::kOffSetCovers);
    network.LoadBlif(in, "m.blif");
  }
  ExpectVerdictsMatchSimulation(network);
  // Here f = ab + bc and g = bc + a'c'; the cube -11 belongs to both outputs of the one node.
  std::istringstream in(".i 3\n.o 2\n.type f\n.ilb a b c\n.ob f g\n11- 10\n-11 11\n0-0 01\n.e\n");
  PLA pla;
  pla.ReadPLA(in, "m.pla");
  Network multi(pla);
  ExpectVerdictsMatchSimulation(multi);
}

}  // namespace
}  // namespace mirewick
