// The example programs build against the installed-style interface and do what they say.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "mirewick.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

#ifdef MIREWICK_EXAMPLES_DIR
std::string Example(const std::string& name) { return std::string(MIREWICK_EXAMPLES_DIR) + "/" + name; }
#define MIREWICK_REQUIRE_EXAMPLES()
#else
std::string Example(const std::string& name) { return name; }
// GTEST_SKIP returns from the function it stands in, so the macro must come first in the test body
// itself, before a bare program name reaches the shell.
#define MIREWICK_REQUIRE_EXAMPLES() GTEST_SKIP() << "examples are not built"
#endif

// What the evaluation example prints: "name value" per primary output.
std::string Evaluation(const std::string& circuit, const std::string& bits, const std::string& copy = "") {
  // Paths are quoted for the shell and must not contain a single quote themselves. An empty copy
  // leaves the argument out altogether instead of passing an empty word.
  return test::RunCommand("'" + Example("evaluate_circuit") + "' '" + circuit + "' " + bits +
                          (copy.empty() ? "" : " '" + copy + "'"));
}

TEST(Examples, EvaluatesTheFullAdder) {
  MIREWICK_REQUIRE_EXAMPLES();
  const std::string adder = MIREWICK_SOURCE_DIR "/examples/test.blif";
  for (int v = 0; v < 8; ++v) {
    // The bits of v are a, b, cin from high to low: v = 6 gives "110", a sum of 2, and so the
    // lines "sum 0" and "cout 1".
    const int a = v >> 2 & 1, b = v >> 1 & 1, cin = v & 1;
    const std::string bits = std::to_string(a) + std::to_string(b) + std::to_string(cin);
    const int sum = a + b + cin;
    EXPECT_EQ(Evaluation(adder, bits),
              "sum " + std::to_string(sum & 1) + "\ncout " + std::to_string(sum >> 1) + "\n")
        << bits;
  }
}

// 128-bit numbers as two words, bit i of the text being bit i of the number.
struct Wide {
  uint64_t low = 0, high = 0;
};

std::string Bits(const Wide& x) {
  std::string bits;
  // The split at 64 is required because shifting a 64-bit word by 64 or more is undefined. Bit 0
  // comes first, so the number 5 starts with "101".
  for (int i = 0; i < 128; ++i) bits += ((i < 64 ? x.low >> i : x.high >> (i - 64)) & 1) ? '1' : '0';
  return bits;
}

TEST(Examples, EvaluatesAndWritesThe128BitAdder) {
  MIREWICK_REQUIRE_EXAMPLES();
  MIREWICK_REQUIRE_BENCHMARKS(dir, "epfl");
  const std::string circuit = (dir / "adder.blif").string();
  const std::string copy = test::TempPath("adder_copy.blif");
  // The fixed seed makes each run draw the same operands.
  std::mt19937_64 random(7);
  for (int round = 0; round < 3; ++round) {
    const Wide a{random(), random()}, b{random(), random()};
    Wide sum;
    sum.low = a.low + b.low;
    // Unsigned addition wraps, so a low sum smaller than an operand means a carry into the high
    // word.
    const uint64_t carry = sum.low < a.low ? 1 : 0;
    sum.high = a.high + b.high + carry;
    // The second condition catches a wrap that lands exactly on a.high: with b.high all ones and a
    // carry of 1, the high sum equals a.high although a bit was carried out.
    const bool carryOut = sum.high < a.high || (carry == 1 && sum.high == a.high);
    std::string expected;
    const std::string sumBits = Bits(sum);
    for (int i = 0; i < 128; ++i) expected += "f[" + std::to_string(i) + "] " + sumBits[i] + "\n";
    expected += std::string("cOut ") + (carryOut ? '1' : '0') + "\n";

    // This run has to come first, since it writes the copy that the next evaluation reads.
    EXPECT_EQ(Evaluation(circuit, Bits(a) + Bits(b), copy), expected);
    // The written copy is the same circuit.
    EXPECT_EQ(Evaluation(copy, Bits(a) + Bits(b)), expected);
  }
  std::remove(copy.c_str());
}

TEST(Examples, ShowWhereAFileIsBroken) {
  MIREWICK_REQUIRE_EXAMPLES();
  const std::string broken = test::TempPath("broken.blif");
  std::ofstream(broken) << ".model m\n.inputs a\n.outputs y\n.names a y\n1 1\n11 1\n";
  EXPECT_EQ(Evaluation(broken, "0"), broken + ":6: I/O Exception: Network::LoadBlif: Bad or damaged Blif file: " +
                                         broken + "\n    11 1\n");
  std::remove(broken.c_str());
}

TEST(Examples, ComplementsAPla) {
  MIREWICK_REQUIRE_EXAMPLES();
  const std::string source = test::TempPath("cover.pla");
  const std::string result = test::TempPath("complement.pla");
  std::ofstream(source) << ".i 3\n.o 2\n.type f\n1-0 10\n-11 11\n000 01\n.e\n";
  EXPECT_EQ(test::RunCommand("'" + Example("complement_pla") + "' '" + source + "' '" + result + "'"), "");
  PLA cover, complement;
  cover.LoadPLA(source);
  complement.LoadPLA(result);
  // Every output of the complement is 1 exactly where the cover's is not.
  for (int v = 0; v < 8; ++v) {
    std::string inputs;
    for (int i = 2; i >= 0; --i) inputs += (v >> i & 1) ? '1' : '0';
    const std::vector<Literal> on = cover.Simulate(Cube(inputs));
    const std::vector<Literal> off = complement.Simulate(Cube(inputs));
    for (std::size_t o = 0; o < on.size(); ++o) {
      // For input 100 only the row "1-0 10" matches, so the cover turns on output 0 alone and the
      // complement must give 0 and 1. Anything other than Lit_1 counts as not on.
      EXPECT_EQ(off[o], on[o] == Lit_1 ? Lit_0 : Lit_1) << inputs << " output " << o;
    }
  }
  std::remove(source.c_str());
  std::remove(result.c_str());
}

}  // namespace
}  // namespace mirewick
