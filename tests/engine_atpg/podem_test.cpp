// The structural test search against the reference simulation and the SAT formulation: every
// test it finds detects its fault whatever the open positions, and given room it finds a test for
// every fault the solver finds testable.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/atpg/fault_cnf.h"
#include "engine/atpg/podem.h"
#include "engine/fault/fault_list.h"
#include "engine/fault/site_fault.h"
#include "engine/sim/program.h"
#include "mirewick.h"
#include "small_circuits.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using engine::SiteFault;
using engine::TestStatus;

// The test detects the fault with its open positions filled either way.
void ExpectDetects(Network& network, const std::string& test, const Fault& fault) {
  for (const char fill : {'0', '1'}) {
    std::string vector = test;
    for (char& c : vector) c = c == '-' ? fill : c;
    EXPECT_NE(network.Simulate(Cube(vector)), network.Simulate(Cube(vector), &fault))
        << engine::FaultText(fault) << " with " << vector;
  }
}

// A network of two- and three-input gates of every kind over earlier signals, so that fan-out
// reconverges; the last few signals are the outputs.
Network RandomNetwork(std::mt19937& random) {
  const char* covers[] = {"11 1\n",       "00 0\n",  "01 1\n10 1\n",          "11 0\n",
                          "1- 1\n-1 1\n", "111 1\n", "0-- 1\n-0- 1\n--0 1\n", "1-1 1\n01- 1\n"};
  std::ostringstream blif;
  blif << ".model r\n.inputs a b c d e\n.outputs g9 g10 g11\n";
  std::vector<std::string> signals = {"a", "b", "c", "d", "e"};
  for (int g = 0; g < 12; ++g) {
    const std::string cover = covers[random() % 8];
    const std::size_t width = cover.find(' ');
    blif << ".names";
    for (std::size_t i = 0; i < width; ++i) blif << ' ' << signals[random() % signals.size()];
    const std::string name = "g" + std::to_string(g);
    blif << ' ' << name << '\n' << cover;
    signals.push_back(name);
  }
  blif << ".end\n";
  return test::FromBlif(blif.str());
}

// Every fault of the list, searched with room to spare, and checked against the reference.
void ExpectSearchMatchesSolverAndReference(Network& network) {
  const engine::Program program = engine::Compile(network);
  const engine::FaultResolver resolver(network, program);
  engine::FaultCnf cnf(program);
  engine::Podem search(program);
  for (const Fault& fault : engine::ListFaults(network)) {
    const std::string where = engine::FaultText(fault);
    const SiteFault site = resolver.Resolve(fault);
    const engine::TestCube test = search.Generate(site, 100000);
    const TestStatus verdict = cnf.Generate(site, -1).status;
    if (test.status != TestStatus::kDetected) {
      EXPECT_EQ(verdict, TestStatus::kRedundant) << where << ": a testable fault was not found";
      continue;
    }
    EXPECT_EQ(verdict, TestStatus::kDetected) << where;
    ExpectDetects(network, test.inputs, fault);
  }
}

TEST(PodemTest, FindsAConfirmedTestForEveryTestableFault) {
  std::vector<Network> networks;
  networks.push_back(test::FromBlif(test::kKnownRedundancies));
  networks.push_back(test::FromBlif(test::kOffSetCovers));
  std::istringstream pla(".i 3\n.o 2\n.type f\n.ilb a b c\n.ob f g\n11- 10\n-11 11\n0-0 01\n.e\n");
  PLA multi;
  multi.ReadPLA(pla, "m.pla");
  networks.emplace_back(multi);
  std::mt19937 random(7);
  for (int n = 0; n < 20; ++n) networks.push_back(RandomNetwork(random));
  for (Network& network : networks) ExpectSearchMatchesSolverAndReference(network);
}

TEST(PodemTest, C17AgreesWithTheSolver) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  Network network;
  network.LoadBench((iscas / "c17.bench").string());
  ExpectSearchMatchesSolverAndReference(network);
}

TEST(PodemTest, TestsAgreeWithTheFixedInputs) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  Network network;
  network.LoadBench((iscas / "c17.bench").string());
  const engine::Program program = engine::Compile(network);
  const SiteFault site = engine::FaultResolver(network, program).Resolve(Fault{"N1", "", false});
  engine::Podem search(program);
  search.Fix("0----");
  EXPECT_EQ(search.Generate(site, 1000).status, TestStatus::kAborted);
  search.Release();
  search.Fix("1---0");
  const engine::TestCube test = search.Generate(site, 1000);
  ASSERT_EQ(test.status, TestStatus::kDetected);
  EXPECT_EQ(test.inputs[0], '1');
  EXPECT_EQ(test.inputs[4], '0');
  ExpectDetects(network, test.inputs, Fault{"N1", "", false});
  // Released, the search is free again.
  search.Release();
  EXPECT_EQ(search.Generate(site, 1000).status, TestStatus::kDetected);
}

}  // namespace
}  // namespace mirewick
