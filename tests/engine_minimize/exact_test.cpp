// The exact mode: proven minima on covers small enough to check by hand and on small MCNC covers,
// never more cubes than the heuristic, and clear refusals past its limits.
#include <gtest/gtest.h>

#include <string>

#include "common/exceptions.h"
#include "engine/minimize/minimize.h"
#include "minimize_fixtures.h"
#include "support/messages.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::CoverFromText;
using test::MessageOf;

MinimizeOptions Exact() {
  MinimizeOptions options;
  options.exact = true;
  return options;
}

// Six minterms around the cube: every minimum cover is three of the six primes, no essential.
constexpr const char* kCyclic = ".i 3\n.o 1\n.type f\n000 1\n001 1\n011 1\n111 1\n110 1\n100 1\n.e\n";

TEST(MinimizeExact, SolvesCyclicAndMultiOutputCovers) {
  const struct {
    const char* text;
    uint32_t cubes;
  } cases[] = {
      {kCyclic, 3},
      // y0 = ab, y1 = ab + bc: the cube ab serves both outputs.
      {".i 3\n.o 2\n.type f\n11- 11\n-11 01\n.e\n", 2},
      {".i 2\n.o 1\n.type fd\n00 1\n11 1\n01 -\n10 -\n.e\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const PLA cover = CoverFromText(c.text);
    const std::unique_ptr<PLA> result = Minimize(cover, Exact());
    EXPECT_EQ(VerifyMinimized(cover, *result), "");
    EXPECT_EQ(result->getNumTerms(), c.cubes);
  }
}

TEST(MinimizeExact, NeverNeedsMoreCubesThanTheHeuristicOnSmallMCNCCovers) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "mcnc-pla");
  // Covers where the heuristic is already minimal, and (inc, br2, dk17, exp, m3) where the exact
  // mode finds one cube less.
  const struct {
    const char* name;
    uint32_t minimum;
  } cases[] = {{"dc1", 9},  {"p82", 21}, {"sex", 21}, {"inc", 29}, {"m1", 19}, {"br1", 19}, {"br2", 13},
               {"dk27", 10}, {"sqn", 38}, {"dk17", 18}, {"exp", 56}, {"risc", 28}, {"m3", 62}, {"root", 57}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PLA cover;
    cover.LoadPLA((dir / (std::string(c.name) + ".pla")).string());
    const std::unique_ptr<PLA> exact = Minimize(cover, Exact());
    const std::unique_ptr<PLA> heuristic = Minimize(cover);
    EXPECT_EQ(VerifyMinimized(cover, *exact), "");
    EXPECT_EQ(exact->getNumTerms(), c.minimum);
    EXPECT_LE(exact->getNumTerms(), heuristic->getNumTerms());
    EXPECT_LE(heuristic->getNumTerms(), exact->getNumTerms() + 1);
  }
}

TEST(MinimizeExact, RefusesCoversPastItsLimits) {
  const PLA cyclic = CoverFromText(kCyclic);
  MinimizeOptions narrow = Exact();
  narrow.maxExactInputs = 2;
  MinimizeOptions fewPrimes = Exact();
  fewPrimes.maxExactPrimes = 4;
  MinimizeOptions fewNodes = Exact();
  fewNodes.maxExactNodes = 1;
  const PLA manyPoints = CoverFromText(".i 16\n.o 65\n.type f\n---------------- " + std::string(65, '1') + "\n.e\n");
  const struct {
    MinimizeOptions options;
    const char* message;
  } cases[] = {
      {narrow, "Runtime Exception: Minimize: too large for the exact mode: 3 inputs, more than 2"},
      {fewPrimes, "Runtime Exception: Minimize: too large for the exact mode: more than 4 primes"},
      {fewNodes, "Runtime Exception: Minimize: too large for the exact mode: the covering search passed 1 nodes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageOf<RuntimeException>([&] { Minimize(cyclic, c.options); }), c.message);
  }
  EXPECT_EQ(MessageOf<RuntimeException>([&] { Minimize(manyPoints, Exact()); }),
            "Runtime Exception: Minimize: too large for the exact mode: the ON-set holds more than 4194304 points");
}

}  // namespace
}  // namespace mirewick
