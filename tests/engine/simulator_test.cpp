// The bit-parallel simulator against the reference simulation of one vector at a time.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/engine_fixtures.h"
#include "engine/sim/program.h"
#include "engine/sim/simulator.h"
#include "mirewick.h"
#include "network/network_fixtures.h"
#include "support/messages.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using engine::Compile;
using engine::PatternSet;

// Every pattern's outputs from the engine, compared with the reference; the first mismatch is
// reported with its vector.
void ExpectAgreement(Network& network, const PatternSet& patterns, bool threeValued) {
  const engine::Program program = Compile(network);
  const engine::SimulationResult result = threeValued ? engine::SimulateThreeValued(program, patterns)
                                                      : engine::SimulateTwoValued(program, patterns);
  for (uint64_t p = 0; p < patterns.Count(); ++p) {
    const std::vector<int32_t> expected = test::ReferenceOutputs(network, patterns, p);
    ASSERT_EQ(expected.size(), result.outputCount);
    for (uint32_t o = 0; o < result.outputCount; ++o) {
      ASSERT_EQ(result.Get(p, o), expected[o])
          << "pattern " << p << " " << patterns.Vector(p) << " output " << network.getOName(o);
    }
  }
}

Network FromBlif(const std::string& text) {
  std::istringstream in(text);
  Network network;
  network.LoadBlif(in, "test.blif");
  return network;
}

Network FromPla(const std::string& text) {
  std::istringstream in(text);
  PLA pla;
  pla.ReadPLA(in, "test.pla");
  return Network(pla);
}

// Every vector over {0, 1, X}.
PatternSet EveryVector(uint32_t width) {
  PatternSet all(width);
  std::string vector(width, '0');
  uint64_t total = 1;
  for (uint32_t i = 0; i < width; ++i) total *= 3;
  for (uint64_t v = 0; v < total; ++v) {
    uint64_t rest = v;
    for (char& c : vector) {
      c = "01-"[rest % 3];
      rest /= 3;
    }
    all.Append(vector);
  }
  return all;
}

TEST(SimulatorTest, SmallCoversAgreeOnEveryVector) {
  const std::vector<Network> networks = {
      // ON- and OFF-set covers, a constant, an inverter chain, a cube whose X input comes
      // before the input that decides it, the same signal read twice.
      FromBlif(".model m\n.inputs a b c\n.outputs y z k w v\n"
               ".names a b c y\n11- 1\n-01 1\n"
               ".names a c z\n10 0\n"
               ".names k\n1\n"
               ".names y z b w\n1-1 1\n01- 1\n"
               ".names c a a v\n100 1\n"
               ".end\n"),
      // A multi-output cover, ON-set only.
      FromPla(".i 3\n.o 2\n.ilb a b c\n.ob y z\n11- 10\n-01 11\n0-0 01\n.e\n"),
      // ON and don't-care rows: a row that may hold leaves X, a holding don't-care row too.
      FromPla(".i 3\n.o 2\n.ilb a b c\n.ob y z\n.type fd\n1-1 1-\n0-- -1\n-11 11\n.e\n"),
      // ON and OFF rows that do not meet.
      FromPla(".i 3\n.o 1\n.ilb a b c\n.ob y\n.type fr\n11- 1\n0-0 0\n-01 0\n.e\n"),
  };
  for (const Network& original : networks) {
    Network network = original;
    ExpectAgreement(network, EveryVector(network.GetInputCount()), true);
  }
}

// ON and OFF rows that meet on 000 only: the pattern that meets both fails as in the reference,
// and the unused patterns of a pass (which read 0s) do not.
TEST(SimulatorTest, MeetingOnAndOffRowsFailOnlyWhereAPatternMeetsThem) {
  Network network = FromPla(".i 3\n.o 1\n.ilb a b c\n.ob y\n.type fr\n0-0 1\n00- 0\n.e\n");
  const engine::Program program = Compile(network);
  PatternSet apart(3);
  apart.Append("111");
  apart.Append("010");
  EXPECT_EQ(engine::SimulateThreeValued(program, apart).Get(1, 0), 1);
  PatternSet meeting = apart;
  meeting.Append("000");
  const std::string expected = test::MessageOf([&] { network.Simulate(Cube("000"), nullptr, false); });
  EXPECT_EQ(expected, "Runtime Exception: PLA::Simulate: ON- and OFF-sets intersect");
  EXPECT_EQ(test::MessageOf([&] { engine::SimulateThreeValued(program, meeting); }), expected);
}

TEST(SimulatorTest, TwoValuedAgreesOnZerosAndOnes) {
  Network network = FromBlif(".model m\n.inputs a b c\n.outputs y z\n.names a b c y\n11- 1\n-01 1\n"
                             ".names a c z\n10 0\n.end\n");
  PatternSet all(3);
  for (int v = 0; v < 8; ++v) all.Append(std::string{"01"[v & 1], "01"[v >> 1 & 1], "01"[v >> 2]});
  ExpectAgreement(network, all, false);
}

// Words in the caller's order (input after input, as a numpy array holds them) give what the
// pattern set gives, over several blocks and a last word partly used.
TEST(SimulatorTest, WordsInTheCallersLayoutGiveThePatternSetsResult) {
  Network network = FromBlif(".model m\n.inputs a b c\n.outputs y z\n.names a b c y\n11- 1\n-01 1\n"
                             ".names a c z\n10 0\n.end\n");
  const engine::Program program = Compile(network);
  const PatternSet patterns = PatternSet::Random(3, 1000, 5);
  std::vector<uint64_t> byInput(3 * patterns.WordCount());
  for (uint32_t i = 0; i < 3; ++i) {
    for (uint64_t w = 0; w < patterns.WordCount(); ++w) byInput[i * patterns.WordCount() + w] = patterns.Values(i, w);
  }
  const engine::InputWords words{byInput.data(), 3, 1000, static_cast<std::ptrdiff_t>(patterns.WordCount()), 1};
  EXPECT_EQ(engine::SimulateTwoValued(program, words).values, engine::SimulateTwoValued(program, patterns).values);
}

TEST(SimulatorTest, RandomVectorsWithUnknownsAgreeOnPublicCircuits) {
  const auto files = test::PublicCircuits(UINTMAX_MAX, {"epfl", "iscas", "iscas89-scan"});
  if (files.empty()) GTEST_SKIP() << "no benchmark circuits";
  for (const auto& file : files) {
    if (file.filename() == "s27.bench" && file.parent_path().filename() == "iscas") continue;
    SCOPED_TRACE(file.string());
    Network network = test::LoadCircuit(file);
    // The reference costs a pass over the network per vector: fewer vectors on large circuits, and a
    // quarter of them in the sanitizer build, where it is some 70 times slower.
    const uint64_t count = (network.GetNodeCount() > 20000 ? 3 : network.GetNodeCount() > 2000 ? 16 : 70) /
                           (test::kSanitized ? 4 : 1) + 1;
    ExpectAgreement(network, test::RandomVectors(network.GetInputCount(), count, 0.1, 7), true);
    ExpectAgreement(network, test::RandomVectors(network.GetInputCount(), count, 0.0, 8), false);
  }
}

}  // namespace
}  // namespace mirewick
