// The equivalence checker: name matching, every kind of result, and the counterexample check
// that stands between the engine and a reported difference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/exceptions.h"
#include "cube/cube.h"
#include "engine/aig/network_aig.h"
#include "engine/cec/equivalence.h"
#include "engine/cec/miter.h"
#include "engine/cec/sweep.h"
#include "engine_cec/cec_fixtures.h"

namespace mirewick {
namespace {

using test::BlifNetwork;

const char kAndOr[] =
    ".model m\n.inputs a b c\n.outputs f g\n.names a b t\n11 1\n.names t c f\n1- 1\n-1 1\n"
    ".names a c g\n10 1\n.end\n";
// The same functions from OFF-set covers, with the ports listed in another order.
const char kAndOrOffSets[] =
    ".model m\n.inputs c a b\n.outputs g f\n.names a c g\n0- 0\n-1 0\n.names a b c f\n0-0 0\n-00 0\n.end\n";
// f differs from kAndOr where a = b = 1, c = 0 ... and nowhere else.
const char kAndOrWrong[] =
    ".model m\n.inputs a b c\n.outputs f g\n.names a b c f\n--1 1\n.names a c g\n10 1\n.end\n";

std::string ErrorOf(const Network& first, const Network& second, const CecOptions& options = CecOptions()) {
  try {
    CheckEquivalence(first, second, options);
  } catch (const RuntimeException& e) {
    return e.GetMessage();
  }
  return "no error";
}

// A counterexample must make the named output differ under Network::Simulate of both networks.
void ExpectDiffersThere(Network first, Network second, const CecResult& result) {
  ASSERT_EQ(result.verdict, CecVerdict::kNotEquivalent);
  std::string a;
  for (const std::string& name : first.GetInputNames()) {
    bool found = false;
    for (const auto& [input, value] : result.counterexample) {
      if (input == name) {
        a += value ? '1' : '0';
        found = true;
      }
    }
    ASSERT_TRUE(found) << name;
  }
  std::string b;
  for (const std::string& name : second.GetInputNames()) {
    for (const auto& [input, value] : result.counterexample) {
      if (input == name) b += value ? '1' : '0';
    }
  }
  const std::vector<int32_t> x = first.Simulate(Cube(a));
  const std::vector<int32_t> y = second.Simulate(Cube(b));
  EXPECT_NE(x[first.GetOutputIndex(result.output)], y[second.GetOutputIndex(result.output)]);
}

TEST(CheckEquivalence, MatchesPortsByNameWhateverTheirOrder) {
  const Network first = BlifNetwork(kAndOr);
  const Network second = BlifNetwork(kAndOrOffSets);
  EXPECT_EQ(CheckEquivalence(first, second).verdict, CecVerdict::kEquivalent);
  // By position, g is compared with f and the inputs are swapped: a difference.
  CecOptions byPosition;
  byPosition.byPosition = true;
  const CecResult result = CheckEquivalence(first, second, byPosition);
  EXPECT_EQ(result.verdict, CecVerdict::kNotEquivalent);

  const Network wrong = BlifNetwork(kAndOrWrong);
  const CecResult differs = CheckEquivalence(first, wrong);
  EXPECT_EQ(differs.output, "f");
  EXPECT_EQ(differs.counterexample.size(), 3u);
  ExpectDiffersThere(first, wrong, differs);
}

TEST(CheckEquivalence, ListsTheNamesWithoutAPartner) {
  const Network first = BlifNetwork(kAndOr);
  const Network renamed = BlifNetwork(
      ".model m\n.inputs a b d\n.outputs f h\n.names a b d f\n11- 1\n--1 1\n.names a d h\n10 1\n.end\n");
  EXPECT_EQ(ErrorOf(first, renamed),
            "Runtime Exception: CheckEquivalence: primary inputs without a partner: only in the first network: c; "
            "only in the second network: d");
  const Network fewer = BlifNetwork(".model m\n.inputs a b c\n.outputs f\n.names a b c f\n11- 1\n--1 1\n.end\n");
  EXPECT_EQ(ErrorOf(first, fewer),
            "Runtime Exception: CheckEquivalence: primary outputs without a partner: only in the first network: g");
  CecOptions byPosition;
  byPosition.byPosition = true;
  EXPECT_EQ(ErrorOf(first, fewer, byPosition), "Runtime Exception: CheckEquivalence: primary outputs counts differ: 2 and 1");
  // Renamed ports compare by position.
  const Network positional = BlifNetwork(
      ".model m\n.inputs x y z\n.outputs u v\n.names x y z u\n11- 1\n--1 1\n.names x z v\n10 1\n.end\n");
  EXPECT_EQ(CheckEquivalence(first, positional, byPosition).verdict, CecVerdict::kEquivalent);
}

const char kCounter[] =
    ".model m\n.inputs e\n.outputs z\n.latch n0 q0 0\n.latch n1 q1 0\n"
    ".names e q0 n0\n10 1\n01 1\n.names e q0 q1 n1\n0-1 1\n-01 1\n110 1\n.names q0 q1 z\n11 1\n.end\n";

TEST(CheckEquivalence, CutsFlipFlopsAndMatchesThemByName) {
  const Network first = BlifNetwork(kCounter);
  // The latches listed the other way round, and n1 from an OFF-set cover.
  const Network second = BlifNetwork(
      ".model m\n.inputs e\n.outputs z\n.latch n1 q1 0\n.latch n0 q0 0\n.names q0 q1 z\n11 1\n"
      ".names e q0 q1 n1\n0-0 0\n-00 0\n111 0\n.names e q0 n0\n10 1\n01 1\n.end\n");
  EXPECT_EQ(CheckEquivalence(first, second).verdict, CecVerdict::kEquivalent);

  // Another next state of q1: the counterexample names the flip-flop outputs too.
  const Network other = BlifNetwork(
      ".model m\n.inputs e\n.outputs z\n.latch n0 q0 0\n.latch n1 q1 0\n"
      ".names e q0 n0\n10 1\n01 1\n.names e q0 q1 n1\n0-1 1\n110 1\n.names q0 q1 z\n11 1\n.end\n");
  const CecResult result = CheckEquivalence(first, other);
  ASSERT_EQ(result.verdict, CecVerdict::kNotEquivalent);
  EXPECT_EQ(result.output, "q1");
  ASSERT_EQ(result.counterexample.size(), 3u);
  EXPECT_EQ(result.counterexample[1].first, "q0");
  EXPECT_EQ(result.counterexample[2].first, "q1");

  const Network renamed = BlifNetwork(
      ".model m\n.inputs e\n.outputs z\n.latch n0 q0 0\n.latch n1 r1 0\n"
      ".names e q0 n0\n10 1\n01 1\n.names e q0 r1 n1\n0-1 1\n-01 1\n110 1\n.names q0 r1 z\n11 1\n.end\n");
  EXPECT_EQ(ErrorOf(first, renamed),
            "Runtime Exception: CheckEquivalence: flip-flops without a partner: only in the first network: q1; "
            "only in the second network: r1");
}

TEST(CheckEquivalence, IsUndecidedWhenItsLimitsRunOut) {
  const Network first = BlifNetwork(test::MultiplierBlif(6, false));
  const Network second = BlifNetwork(test::MultiplierBlif(6, true));
  CecOptions tight;
  tight.conflictLimit = 1;
  const CecResult limited = CheckEquivalence(first, second, tight);
  EXPECT_EQ(limited.verdict, CecVerdict::kUndecided);
  EXPECT_EQ(limited.reason, "the conflict limit ran out");
  CecOptions hurried;
  hurried.timeoutSeconds = 1e-9;
  EXPECT_EQ(CheckEquivalence(first, second, hurried).verdict, CecVerdict::kUndecided);
  // Without limits the same pair is proven, on any number of threads.
  for (uint32_t threads : {1u, 4u}) {
    CecOptions options;
    options.threads = threads;
    EXPECT_EQ(CheckEquivalence(first, second, options).verdict, CecVerdict::kEquivalent);
  }
}

TEST(CheckEquivalence, RefusesWhatCannotBeCompared) {
  const Network good = BlifNetwork(kAndOr);
  const Network empty = BlifNetwork(".model m\n.inputs a\n.end\n");
  EXPECT_EQ(ErrorOf(good, empty), "Runtime Exception: CheckEquivalence: the second network has no outputs and no flip-flops");
  const Network loop = BlifNetwork(
      ".model m\n.inputs a b c\n.outputs f g\n.names a t f\n11 1\n.names f t\n1 1\n.names a c g\n10 1\n.end\n");
  EXPECT_NE(ErrorOf(loop, good).find("BuildAig: combinational loop through "), std::string::npos);
  for (double seconds : {0.0, -1.0}) {
    CecOptions options;
    options.timeoutSeconds = seconds;
    EXPECT_EQ(ErrorOf(good, good, options), "Runtime Exception: CheckEquivalence: the timeout must be a positive number of seconds");
  }
}

Miter MiterOf(const Network& first, const Network& second) {
  return BuildMiter(BuildAig(first), BuildAig(second), false);
}

TEST(ReportVerdict, RefusesACounterexampleTheNetworksDoNotConfirm) {
  const Network first = BlifNetwork(kAndOr);
  const Network wrong = BlifNetwork(kAndOrWrong);
  const Miter miter = MiterOf(first, wrong);
  // a b c: f differs at 1 1 0 only.
  EXPECT_TRUE(ConfirmCounterexample(first, wrong, miter, 0, {true, true, false}));
  EXPECT_FALSE(ConfirmCounterexample(first, wrong, miter, 0, {true, false, false}));
  EXPECT_FALSE(ConfirmCounterexample(first, wrong, miter, 1, {true, true, false}));
  EXPECT_FALSE(ConfirmCounterexample(first, wrong, miter, 0, {true, true}));

  MiterVerdict planted;
  planted.kind = MiterVerdict::Kind::kNotEquivalent;
  planted.pair = 0;
  planted.sources = {true, false, false};
  const CecResult result = ReportVerdict(first, wrong, miter, planted);
  EXPECT_EQ(result.verdict, CecVerdict::kUndecided);
  EXPECT_TRUE(result.counterexample.empty());
}

// A solver that reasons about a wrong encoding (here: the AND of t's cover lost its input b, as
// when the clause tying the gate to that input is dropped) finds a "difference" between two
// equivalent networks; the check against the networks themselves keeps it from being reported.
TEST(ReportVerdict, CatchesAMistakeOfTheSolver) {
  const Network first = BlifNetwork(kAndOr);
  const Network second = BlifNetwork(kAndOrOffSets);
  const Network misencoded = BlifNetwork(
      ".model m\n.inputs c a b\n.outputs g f\n.names a c g\n0- 0\n-1 0\n.names a c f\n00 0\n.end\n");
  const MiterVerdict mistaken = DecideMiter(MiterOf(first, misencoded), SweepLimits());
  ASSERT_EQ(mistaken.kind, MiterVerdict::Kind::kNotEquivalent);
  const CecResult result = ReportVerdict(first, second, MiterOf(first, second), mistaken);
  EXPECT_EQ(result.verdict, CecVerdict::kUndecided);
  EXPECT_NE(result.reason.find("refuted by simulating"), std::string::npos);
}

}  // namespace
}  // namespace mirewick
