// The verification routine against planted faults: it must see a dropped cube, a cube reaching
// into the OFF-set, and a don't-care taken as required, on small covers and on a real one.
#include <gtest/gtest.h>

#include <string>

#include "engine/minimize/minimize.h"
#include "minimize_fixtures.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::CoverFromText;

TEST(VerifyMinimized, AcceptsExactlyTheCoversBetweenOnAndOnPlusDontCare) {
  const PLA cover = CoverFromText(".i 3\n.o 2\n.ob p q\n.type fd\n11- 10\n0-1 01\n000 0-\n.e\n");
  const struct {
    const char* result;
    const char* verdict;
  } cases[] = {
      {"11- 1~\n0-1 ~1\n", ""},
      {"11- 1~\n0-1 ~1\n00- ~1\n", ""},  // the don't-care point 000 taken at q
      {"11- 1~\n", "the result misses points of the ON-set of output q"},
      {"11- 1~\n0-1 ~1\n1-1 ~1\n", "the result covers a point of the OFF-set of output q"},
      {"1-- 1~\n0-1 ~1\n", "the result covers a point of the OFF-set of output p"},
      {"111 1~\n0-1 ~1\n", "the result misses points of the ON-set of output p"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    const PLA result = CoverFromText(std::string(".i 3\n.o 2\n.type f\n") + c.result + ".e\n");
    EXPECT_EQ(VerifyMinimized(cover, result), c.verdict);
  }
  const PLA wrongType = CoverFromText(".i 3\n.o 2\n.type fd\n11- 10\n0-1 01\n.e\n");
  EXPECT_EQ(VerifyMinimized(cover, wrongType), "the result is not of type f");
  const PLA narrower = CoverFromText(".i 2\n.o 2\n.type f\n11 10\n.e\n");
  EXPECT_EQ(VerifyMinimized(cover, narrower), "the result has another number of inputs or outputs");
}

TEST(VerifyMinimized, SeesEveryDroppedCubeOfARealMinimizedCover) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "mcnc-pla");
  PLA cover;
  cover.LoadPLA((dir / "dk17.pla").string());
  const std::unique_ptr<PLA> result = Minimize(cover);
  ASSERT_EQ(VerifyMinimized(cover, *result), "");
  // An irredundant cover needs every cube: without any one of them an ON point is lost.
  for (uint32_t k = 0; k < result->getNumTerms(); ++k) {
    PLA dropped = *result;
    dropped.DeleteTerm(dropped.getTermAt(k));
    EXPECT_NE(VerifyMinimized(cover, dropped), "") << "cube " << k;
  }
}

}  // namespace
}  // namespace mirewick
