// Small inputs that announce huge expansions end in a clear exception before anything large is
// built, and raising the limit lets a caller who trusts the data through. Sizes are checked by
// counting rows and positions, never by timing.
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "complement/complementer.h"
#include "network/network.h"
#include "pla/pla.h"
#include "sopla/sopla.h"
#include "support/messages.h"

namespace mirewick {
namespace {

using test::MessageOf;
using test::kNoException;

std::string Arguments(uint32_t n) {
  std::string text;
  for (uint32_t i = 0; i < n; ++i) text += (i ? ", a" : "a") + std::to_string(i);
  return text;
}

TEST(ResourceLimits, GateWordsExpandOnlyWithinTheirLimits) {
  const ResourceLimits limits;
  const std::string tooWide = "Runtime Exception: SoPLA::RecognizeFunction: too many inputs for ";
  const struct {
    std::string word;
    uint32_t inputs;
    std::string message;
    uint32_t rows;
  } cases[] = {
      {"XOR", limits.maxParityInputs, kNoException, 1u << (limits.maxParityInputs - 1)},
      {"XNOR", limits.maxParityInputs + 1, tooWide + "XNOR", 0},
      // The rows of a table are bounded by its digits (4 bits each), whatever the width.
      {"LUT_0XFF", limits.maxTableInputs, kNoException, 8},
      {"LUT_0XFF", limits.maxTableInputs + 1, tooWide + "LUT_0X", 0},
      {"LUT_0X" + std::string(20000, 'F'), 200, tooWide + "LUT_0X", 0},
  };
  for (const auto& c : cases) {
    SoPLA cover;
    EXPECT_EQ(MessageOf([&] { cover.RecognizeFunction(c.word, c.inputs); }), c.message) << c.inputs;
    EXPECT_EQ(cover.getCubeCount(), c.rows) << c.inputs;
  }

  ResourceLimits raised;
  raised.maxTableInputs = 40;
  SoPLA wideTable;
  EXPECT_TRUE(wideTable.RecognizeFunction("LUT_0X8", 40, raised));
  EXPECT_EQ(wideTable.getCubeCount(), 1u);
}

TEST(ResourceLimits, BenchGateLinesStayWithinTheirLimits) {
  // One short line per gate: a parity gate one input past the limit would double every row.
  const uint32_t widest = ResourceLimits().maxParityInputs;
  const std::string fits = "y = XNOR(" + Arguments(widest) + ")\n";
  const std::string past = "z = XOR(" + Arguments(widest + 1) + ")\n";
  Network network;
  std::istringstream in(fits + past);
  EXPECT_EQ(MessageOf([&] { network.LoadBench(in, "wide.bench"); }),
            "Runtime Exception: SoPLA::RecognizeFunction: too many inputs for XOR");
  ASSERT_EQ(network.GetNodes().size(), 1u);
  EXPECT_EQ(network.GetNodes().front().GetPLA().getNumTerms(), 1u << (widest - 1));

  ResourceLimits raised;
  raised.maxParityInputs = widest + 1;
  std::istringstream again(past);
  network.LoadBench(again, "wide.bench", raised);
  EXPECT_EQ(network.GetNodes().front().GetPLA().getNumTerms(), 1u << widest);
}

TEST(ResourceLimits, CnfDeclaresNoMoreVariablesThanItsTextCanUse) {
  // A name comment on the last of millions of declared variables would size the name list.
  const std::string hostile = "p cnf 16000000 1\nc 16000000 last\n1 0\n";
  SoPLA cover;
  std::istringstream in(hostile);
  EXPECT_EQ(MessageOf([&] { cover.ReadCNF(in, "big.cnf"); }),
            "I/O Exception: SoPLA::LoadCNF: More variables than the file can use: big.cnf");
  EXPECT_TRUE(cover.getInputNames().empty());

  // Variables that a file of this size could use are fine, named or not.
  const std::string text = "p cnf 500 1\nc 500 last\n1 -500 0\n";
  std::istringstream fits(text);
  cover.ReadCNF(fits, "fits.cnf");
  EXPECT_EQ(cover.getInputs(), 500u);
  EXPECT_EQ(cover.getIName(499), "last");

  ResourceLimits raised;
  raised.cnfVariablesPerByte = 1u << 20;
  std::istringstream trusted("p cnf 16000000 1\n1 0\n");
  cover.ReadCNF(trusted, "big.cnf", raised);
  EXPECT_EQ(cover.getInputs(), 16000000u);
}

TEST(ResourceLimits, PlaWidthsAreBoundedBeforeSetsOrComplementUseThem) {
  const ResourceLimits limits;
  const auto header = [](uint32_t inputs, uint32_t outputs) {
    return ".i " + std::to_string(inputs) + "\n.o " + std::to_string(outputs) + "\n.type r\n.e\n";
  };
  // A width past the limit is refused by the reader.
  for (const std::string& text : {header(limits.maxPlaWidth + 1, 1), header(1, limits.maxPlaWidth + 1)}) {
    PLA pla;
    std::istringstream in(text);
    EXPECT_EQ(MessageOf([&] { pla.ReadPLA(in, "wide.pla"); }),
              "I/O Exception: Bad or damaged PLA file: wide.pla") << text;
  }

  // An OFF-set cover without rows: its ON-set is one cube as wide as the header says.
  PLA fits;
  std::istringstream fitsText(header(limits.maxComplementInputs, 1));
  fits.ReadPLA(fitsText, "fits.pla");
  ASSERT_EQ(fits.getOnSet(0).getCubeCount(), 1u);
  EXPECT_EQ(fits.getOnSet(0).getInputs(), limits.maxComplementInputs);

  PLA past;
  std::istringstream pastText(header(limits.maxComplementInputs + 1, 1));
  past.ReadPLA(pastText, "past.pla");
  const std::string limitText = " (limit " + std::to_string(limits.maxComplementInputs) + ")";
  EXPECT_EQ(MessageOf([&] { past.getOnSet(0); }),
            "Runtime Exception: PLA::GenerateOnSet: Too many inputs for the complement: " +
                std::to_string(limits.maxComplementInputs + 1) + limitText);

  // One cube of n literals complements to n cubes of width n: refused past the limit, built
  // when the caller raises it.
  const uint32_t n = limits.maxComplementInputs + 1;
  SoPLA cube(std::string(n, '1'));
  Complementer complementer;
  EXPECT_EQ(MessageOf([&] { complementer.PLAComplement(&cube); }),
            "Runtime Exception: SingleOutputComplement: Too many inputs for the complement: " +
                std::to_string(n) + limitText);
  complementer.maxInputs = n;
  EXPECT_EQ(complementer.PLAComplement(&cube)->getCubeCount(), n);
}

TEST(ResourceLimits, ComplementsNobodyAskedForHaveFewCubes) {
  // Two products of four literals each, on disjoint inputs: the complement is every pair of one
  // negated literal of each, 16 cubes. As OFF-set rows the same products make the node that
  // Decomplement must complement.
  const std::string products[] = {"1111----", "----1111"};
  std::string blif = ".model m\n.inputs a b c d e f g h\n.outputs y\n.names a b c d e f g h y\n";
  for (const std::string& p : products) blif += p + " 0\n";
  blif += ".end\n";
  // Two outputs with those products each: the limit holds for both complements together.
  PLA twoOutputs(8, 2);
  for (const std::string& p : products) {
    twoOutputs.AppendTerm(p, "10");
    twoOutputs.AppendTerm(p, "01");
  }
  twoOutputs.setType("f");

  const std::string refused = "Runtime Exception: SingleOutputComplement: Too many cubes for the complement (limit ";
  const struct {
    const char* operation;
    uint32_t cubes;  // in the complement
    std::function<uint32_t(const ResourceLimits&)> run;  // the rows or clauses it makes
    uint32_t rows;
  } cases[] = {
      {"PLA::ToCNF", 32, [&](const ResourceLimits& l) { return twoOutputs.ToCNF(l)->getCubeCount(); }, 4 + 16},
      {"Network::ToCNF", 16,
       [&](const ResourceLimits& l) {
         Network network;
         std::istringstream in(blif);
         network.LoadBlif(in, "m.blif");
         return network.ToCNF(l)->getCubeCount();
       },
       2 + 16},
      {"Network::Decomplement", 16,
       [&](const ResourceLimits& l) {
         Network network;
         std::istringstream in(blif);
         network.LoadBlif(in, "m.blif");
         network.Decomplement(l);
         return network.GetNodes().front().GetPLA().getNumTerms();
       },
       16},
  };
  for (const auto& c : cases) {
    ResourceLimits limits;
    limits.maxComplementCubes = c.cubes;
    EXPECT_EQ(c.run(limits), c.rows) << c.operation;
    limits.maxComplementCubes = c.cubes - 1;
    EXPECT_EQ(MessageOf([&] { c.run(limits); }), refused + std::to_string(c.cubes - 1) + ")") << c.operation;
  }
}

}  // namespace
}  // namespace mirewick
