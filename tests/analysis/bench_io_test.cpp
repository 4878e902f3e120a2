#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "mirewick.h"
#include "network/network_fixtures.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::MessageOf;
using test::Ports;
using test::Rows;

using Strings = std::vector<std::string>;

const std::string kSource = "mem.bench";
const std::string kIncorrect = "I/O Exception: Network::LoadBench:Incorrect Bench file: " + kSource;

Network BenchNetwork(const std::string& text) {
  Network network;
  std::istringstream in(text);
  network.LoadBench(in, kSource);
  return network;
}

// Ports, rows (with the cover's phase as output value) and the gate word of every node.
Strings Describe(Network& network) {
  Strings lines;
  for (Node& node : network.GetNodes()) {
    std::string line = Ports(node) + " " + node.GetPLA().getName() + ":";
    for (const std::string& row : Rows(node.GetPLA())) line += " " + row + ";";
    lines.push_back(line);
  }
  return lines;
}

TEST(BenchReader, Declarations) {
  Network network = BenchNetwork(
      "input(x)\n"
      "Input(y)\n"
      "INPUT (z)\n"  // no "(" right after the keyword: not a declaration, and no "=": ignored
      "   # a comment after blanks\n"
      "OUTPUT( o1 )\r\n"
      "output(o2)trailing text is ignored\n");
  EXPECT_EQ(network.GetInputNames(), (Strings{"x", "y"}));
  EXPECT_EQ(network.GetOutputNames(), (Strings{"o1", "o2"}));
  EXPECT_EQ(network.GetNodeCount(), 0u);
  EXPECT_FALSE(network.AreLevelsValid());
}

TEST(BenchReader, GateLines) {
  struct Case {
    const char* line;
    const char* node;
  };
  const Case cases[] = {
      {"y = and(a, b)", "a b -> y AND: 11 1;"},
      {"y = NAND(a,b,c)", "a b c -> y NAND: 111 0;"},
      {"y = OR(a, b)", "a b -> y OR: 00 0;"},
      {"y = XOR(a, b)", "a b -> y XOR: 01 1; 10 1;"},
      {"y = NOT(a)", "a -> y NOT: 0 1;"},
      // Blanks around "=" are optional.
      {"y=and(a,b)", "a b -> y AND: 11 1;"},
      {"yz=and(a,b)", "a b -> yz AND: 11 1;"},
      {"yz\t= and(a,b)", "a b -> yz AND: 11 1;"},
      {"y = AND(a, b,)", "a b -> y AND: 11 1;"},
      {"y = ONE()", " -> y ONE: - 1;"},
      // The constants of ISCAS tools, which have no argument list.
      {"k = vdd", " -> k ONE: - 1;"},
      {"z = GND", " -> z ZERO: - 0;"},
      // A type the recogniser does not know gives a node without rows.
      {"y = DFF(x)", "x -> y DFF:"},
  };
  for (const Case& c : cases) {
    Network network = BenchNetwork(std::string("INPUT(a)\n") + c.line + "\n");
    EXPECT_EQ(Describe(network), Strings{c.node}) << c.line;
  }
  EXPECT_EQ(BenchNetwork("no equals sign here\n").GetNodeCount(), 0u);
}

TEST(BenchReader, FlipFlopsAsLatches) {
  struct Case {
    const char* line;
    bool flipFlop;
    bool unknownType;  // noted among the gates for the library binding
  };
  const Case cases[] = {
      {"q = DFF(a)", true, true},
      {"q = dff(a)", true, true},
      {"q = DFF(a, b)", false, true},  // no flip-flop has two data inputs
      {"q = DFFR(a)", false, true},
      {"q = NOT(a)", false, false},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("INPUT(a)\nINPUT(b)\nOUTPUT(q)\n") + c.line + "\n";
    Network plain = BenchNetwork(text);
    Network network;
    std::istringstream in(text);
    std::vector<GateUse> gates;
    LoadBenchWithFlipFlops(network, in, kSource, ResourceLimits(), &gates);
    ASSERT_EQ(network.GetNodeCount(), 1u) << c.line;
    EXPECT_EQ(network.GetNodes().front().GetPLA().isDFF(), c.flipFlop) << c.line;
    EXPECT_FALSE(plain.GetNodes().front().GetPLA().isDFF()) << c.line;
    // Everything else is what LoadBench reads, the gates of unknown type included.
    EXPECT_EQ(Describe(network), Describe(plain)) << c.line;
    EXPECT_EQ(gates.size(), c.unknownType ? 1u : 0u) << c.line;
  }
  Network network;
  std::istringstream in("INPUT(a)\nq = DFF(a\n");
  EXPECT_EQ(MessageOf([&] { LoadBenchWithFlipFlops(network, in, kSource, ResourceLimits(), nullptr); }),
            kIncorrect);
}

TEST(BenchReader, MalformedLinesKeepWhatWasReadBefore) {
  const char* const lines[] = {
      "y = AND(a, b) ",  // anything after ")" counts
      "y = AND(a, b",    // unbalanced
      "y = AND(a, b)(c)",
      "y = AND a, b",  // no "("
      "y = vdd x",
      "y = AND(",
      "INPUT(a",  // an unclosed declaration
  };
  for (const char* line : lines) {
    Network network;
    std::istringstream in(std::string("INPUT(x)\nw = NOT(x)\n") + line + "\nz = NOT(w)\n");
    EXPECT_EQ(MessageOf([&] { network.LoadBench(in, kSource); }), kIncorrect) << line;
    EXPECT_EQ(network.GetInputNames(), Strings{"x"});
    EXPECT_EQ(Describe(network), Strings{"x -> w NOT: 0 1;"});
  }
  Network network;
  const std::string name = test::TempPath("absent.bench");
  EXPECT_EQ(MessageOf([&] { network.LoadBench(name); }),
            "I/O Exception: Network::LoadBench:Cannot open file: " + name);
}

TEST(BenchReader, HostileInput) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  const std::string alphabet = "()=, \n\rabINPUTOUTPUT#";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int round = 0; round < 300; ++round) {
    std::string noise(1 + round * 7, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) {
      noise[i] = round % 2 ? static_cast<char>(byte(random)) : alphabet[pick(random)];
    }
    Network network;
    std::istringstream in(noise);
    try {
      network.LoadBench(in, kSource);
    } catch (const CException&) {
    }
  }
  // Very long lines and argument lists.
  std::string wide = "y = AND(";
  for (int i = 0; i < 3000; ++i) wide += "a" + std::to_string(i) + ", ";
  wide += "b)\n";
  Network network = BenchNetwork(wide + "z = BUFF(" + std::string(1000000, 'n') + ")\n");
  EXPECT_EQ(network.GetNodes().front().GetInputs(), 3001u);
  EXPECT_EQ(network.GetNodes().back().GetPLA().getIName(0).size(), 1000000u);

  // An exclusive-or lists half of all minterms: a very wide one is refused, not built.
  std::string parity = "y = XOR(";
  for (int i = 0; i < 40; ++i) parity += (i ? ", a" : "a") + std::to_string(i);
  EXPECT_EQ(MessageOf([&] { BenchNetwork(parity + ")\n"); }),
            "Runtime Exception: SoPLA::RecognizeFunction: too many inputs for XOR");
}

TEST(BenchWriter, WritesDeclarationsAndRecognisedGates) {
  Network network = BenchNetwork("INPUT(a)\nINPUT(b)\nOUTPUT(y)\ny = NAND(a, b)\nk = ONE()\n");
  std::ostringstream out;
  network.SaveBench(out);
  EXPECT_EQ(out.str(), "INPUT(a)\nINPUT(b)\nOUTPUT(y)\n\ny = nand(a, b)\nk = one()\n");
  EXPECT_EQ(network.GetNodes().front().GetPLA().getName(), "nand");
}

std::string SavedBench(Network& network, BenchStyle style) {
  std::ostringstream out;
  network.SaveBench(out, style);
  return out.str();
}

TEST(BenchWriter, Failures) {
  // The unknown gate fails after the declarations and the nodes before it were written.
  Network network = BenchNetwork("INPUT(x)\nOUTPUT(q)\nw = NOT(x)\nq = DFF(w)\nz = NOT(q)\n");
  const std::string name = test::TempPath("partial.bench");
  EXPECT_EQ(MessageOf([&] { network.SaveBench(name); }),
            "I/O Exception: Network::SaveBench: Gate name not recoginzed");
  EXPECT_EQ(test::CulpritOf([&] { network.SaveBench(name); }), "node q");
  std::ifstream written(name);
  std::stringstream text;
  text << written.rdbuf();
  EXPECT_EQ(text.str(), "INPUT(x)\nOUTPUT(q)\n\nw = inv(x)\n");
  std::filesystem::remove(name);

  const std::string unwritable = test::TempPath("no/such/dir.bench");
  EXPECT_EQ(MessageOf([&] { network.SaveBench(unwritable); }),
            "I/O Exception: Network::SaveBench: Cannot open file: " + unwritable);

  // Names the reader would split, cut or take for a comment, wherever they stand; "a b" reads
  // back but no other tool reads it.
  const char* const odd[] = {"INPUT(a b)\n", "INPUT(a)\nOUTPUT(y,z)\ny,z = NOT(a)\n",
                             "INPUT(a)\nOUTPUT(y)\ny = NOT(a#)\n", "INPUT(a)\nOUTPUT(y)\ny = NOT(a\\\\)\n"};
  for (const char* file : odd) {
    Network read = BenchNetwork(file);
    EXPECT_EQ(MessageOf([&] { SavedBench(read, BenchStyle::Plain); }).rfind(
                  "I/O Exception: Network::SaveBench: Name the format cannot carry: \"", 0),
              0u)
        << file;
  }
}

// Every kind of node the ISCAS words express, as BLIF covers in the shapes other tools write.
const char kIscasGates[] =
    ".model gates\n.inputs a b\n.outputs n f g1 g2 g3 g4 g5 g6 g7 k z q\n"
    ".names a n\n0 1\n"
    ".names a f\n1 1\n"
    ".names a b g1\n11 1\n"
    ".names a b g2\n11 0\n"
    ".names a b g3\n00 0\n"
    ".names a b g4\n00 1\n"
    ".names a b g5\n01 1\n10 1\n"
    ".names a b g6\n00 1\n11 1\n"
    ".names a b g7\n-1 1\n1- 1\n"
    ".names k\n1\n"
    ".names z\n"
    ".latch g1 q\n"
    ".end\n";


TEST(BenchWriter, IscasStyleWritesTheWordsOtherToolsRead) {
  Network network = test::BlifNetwork(kIscasGates);
  EXPECT_EQ(SavedBench(network, BenchStyle::Iscas),
            "INPUT(a)\nINPUT(b)\nOUTPUT(n)\nOUTPUT(f)\nOUTPUT(g1)\nOUTPUT(g2)\nOUTPUT(g3)\nOUTPUT(g4)\n"
            "OUTPUT(g5)\nOUTPUT(g6)\nOUTPUT(g7)\nOUTPUT(k)\nOUTPUT(z)\nOUTPUT(q)\n\n"
            "n = NOT(a)\nf = BUFF(a)\ng1 = AND(a, b)\ng2 = NAND(a, b)\ng3 = OR(a, b)\ng4 = NOR(a, b)\n"
            "g5 = XOR(a, b)\ng6 = XNOR(a, b)\ng7 = OR(a, b)\nk = vdd\nz = gnd\nq = DFF(g1)\n");
  // The BENCH reader keeps a flip-flop as a cover without rows; the ISCAS style writes it back.
  Network bench = BenchNetwork("INPUT(x)\nOUTPUT(q)\nw = NOT(x)\nq = DFF(w)\n");
  EXPECT_EQ(SavedBench(bench, BenchStyle::Iscas), "INPUT(x)\nOUTPUT(q)\n\nw = NOT(x)\nq = DFF(w)\n");
}

TEST(BenchWriter, IscasStyleRefusesCoversWithoutAnIscasWord) {
  const std::string unrecognized = "I/O Exception: Network::SaveBench: Gate name not recoginzed";
  struct Case {
    const char* rows;
    const char* plain;  // what the format's own words make of it
  };
  const Case cases[] = {
      {"10 0\n", "y = imply(a, b)\n"},
      {"10 1\n", nullptr},
      // One position per row is looked at by the plain naming: this is the second input, not an OR.
      {"11 1\n01 1\n", "y = or(a, b)\n"},
  };
  for (const Case& c : cases) {
    Network network = test::BlifNetwork(std::string(".model m\n.inputs a b\n.outputs y\n.names a b y\n") +
                                        c.rows + ".end\n");
    EXPECT_EQ(MessageOf([&] { SavedBench(network, BenchStyle::Iscas); }), unrecognized) << c.rows;
    if (c.plain != nullptr) {
      EXPECT_EQ(SavedBench(network, BenchStyle::Plain), std::string("INPUT(a)\nINPUT(b)\nOUTPUT(y)\n\n") + c.plain);
    } else {
      EXPECT_EQ(MessageOf([&] { SavedBench(network, BenchStyle::Plain); }), unrecognized);
    }
  }
  PLA latch = test::Cover({"d", "en"}, "q");
  latch.setDFF(true);
  Network strange(latch);
  EXPECT_EQ(MessageOf([&] { SavedBench(strange, BenchStyle::Iscas); }),
            "I/O Exception: Network::SaveBench: Strange DFF");
  Network twoOutputs(PLA(2, 2));
  EXPECT_EQ(MessageOf([&] { SavedBench(twoOutputs, BenchStyle::Iscas); }),
            "I/O Exception: Network::SaveBench: Multi-output node");
}

// Covers without an exact gate word our reader knows, hand-worked as tables (a is the high bit).
const char kTableCovers[] =
    ".model t\n.inputs a b c\n.outputs g l1 l2 l3 l4 l5 k\n"
    ".names a b g\n11 1\n"
    ".names a b l1\n10 1\n"                  // minterm 2
    ".names a b l2\n01 0\n"                  // all but minterm 1
    ".names a b l3\n10 0\n"                  // imply: all but minterm 2
    ".names a b l4\n11 1\n01 1\n"            // b alone, which the plain words call or
    ".names a b c l5\n11- 1\n1-1 1\n-11 1\n"  // majority: minterms 3, 5, 6, 7
    ".names k\n1\n";

TEST(BenchWriter, TablesStyleWritesOtherCoversAsTruthTables) {
  // An empty cover is 0 (berkeley-abc refuses it with inputs, so it is kept out of the fixture).
  Network network = test::BlifNetwork(std::string(kTableCovers) + ".names a b e\n.end\n");
  const std::string text = SavedBench(network, BenchStyle::Tables);
  EXPECT_EQ(text,
            "INPUT(a)\nINPUT(b)\nINPUT(c)\nOUTPUT(g)\nOUTPUT(l1)\nOUTPUT(l2)\nOUTPUT(l3)\nOUTPUT(l4)\n"
            "OUTPUT(l5)\nOUTPUT(k)\n\n"
            "g = and(a, b)\nl1 = LUT_0X4(a, b)\nl2 = LUT_0XD(a, b)\nl3 = LUT_0XB(a, b)\n"
            "l4 = LUT_0XA(a, b)\nl5 = LUT_0XE8(a, b, c)\nk = one()\ne = LUT_0X0(a, b)\n");
  // Our reader turns the tables back into the same functions, as minterm rows.
  Network reread = BenchNetwork(text);
  const Strings rows = Describe(reread);
  EXPECT_EQ(rows[1], "a b -> l1 LUT_0X4: 10 1;");
  EXPECT_EQ(rows[5], "a b c -> l5 LUT_0XE8: 011 1; 101 1; 110 1; 111 1;");
  // The table of no minterm reads as the constant 0 of its inputs, which is written again.
  EXPECT_EQ(rows.back(), "a b -> e LUT_0X0: -- 0;");
  EXPECT_EQ(SavedBench(reread, BenchStyle::Tables), text);
  // Flip-flops keep their word.
  Network bench = BenchNetwork("INPUT(x)\nOUTPUT(q)\nw = NOT(x)\nq = DFF(w)\n");
  EXPECT_EQ(SavedBench(bench, BenchStyle::Tables), "INPUT(x)\nOUTPUT(q)\n\nw = inv(x)\nq = DFF(w)\n");
}

TEST(BenchWriter, AbcStyleWritesOtherCoversAsAbcTables) {
  Network network = test::BlifNetwork(std::string(kTableCovers) + ".end\n");
  // berkeley-abc's tables have a as the low bit: "10 1" is combination 1.
  EXPECT_EQ(SavedBench(network, BenchStyle::Abc),
            "INPUT(a)\nINPUT(b)\nINPUT(c)\nOUTPUT(g)\nOUTPUT(l1)\nOUTPUT(l2)\nOUTPUT(l3)\nOUTPUT(l4)\n"
            "OUTPUT(l5)\nOUTPUT(k)\n\n"
            "g = AND(a, b)\nl1 = LUT 0x2(a, b)\nl2 = LUT 0xB(a, b)\nl3 = LUT 0xD(a, b)\n"
            "l4 = LUT 0xC(a, b)\nl5 = LUT 0xE8(a, b, c)\nk = vdd\n");
  Network unknown = BenchNetwork("INPUT(a)\nINPUT(b)\nOUTPUT(y)\ny = MUX(a, b)\n");
  EXPECT_EQ(MessageOf([&] { SavedBench(unknown, BenchStyle::Abc); }),
            "I/O Exception: Network::SaveBench: Gate name not recoginzed");
}

TEST(BenchWriter, ParityWiderThanTheReadersTakeIsWrittenAsItsTable) {
  // Seven inputs, one past the readers' default: the 64 odd minterms of a BLIF cover, which no
  // XOR word may name if the file is to be read again.
  const uint32_t n = ResourceLimits().maxParityInputs + 1;
  std::string blif = ".model p\n.inputs";
  for (uint32_t i = 0; i < n; ++i) blif += " a" + std::to_string(i);
  blif += "\n.outputs y\n.names";
  for (uint32_t i = 0; i < n; ++i) blif += " a" + std::to_string(i);
  blif += " y\n";
  for (uint32_t m = 0; m < (1u << n); ++m) {
    if (__builtin_popcount(m) % 2 == 1) blif += IntToBin(m, n) + " 1\n";
  }
  Network network = test::BlifNetwork(blif + ".end\n");
  const std::string text = SavedBench(network, BenchStyle::Tables);
  EXPECT_NE(text.find("y = LUT_0X"), std::string::npos) << text;
  EXPECT_EQ(BenchNetwork(text).GetNodes().front().GetPLA().getNumTerms(), 1u << (n - 1));
}

TEST(BenchWriter, TablesStyleRefusals) {
  const std::string unrecognized = "I/O Exception: Network::SaveBench: Gate name not recoginzed";
  // A word the reader did not know is a gate nobody understood, not a constant.
  Network unknown = BenchNetwork("INPUT(a)\nINPUT(b)\nOUTPUT(y)\ny = MUX(a, b)\n");
  EXPECT_EQ(MessageOf([&] { SavedBench(unknown, BenchStyle::Tables); }), unrecognized);
  // Past the reader's default limit of 16 inputs.
  std::string names, row;
  for (int i = 0; i < 17; ++i) {
    names += " x" + std::to_string(i);
    row += i % 2 ? '1' : '0';
  }
  Network wide = test::BlifNetwork(".model w\n.inputs" + names + "\n.outputs y\n.names" + names + " y\n" + row +
                                   " 1\n" + row.substr(0, 16) + "- 1\n.end\n");
  EXPECT_EQ(MessageOf([&] { SavedBench(wide, BenchStyle::Tables); }),
            "I/O Exception: Network::SaveBench: too many inputs for LUT_0X");
  PLA latch = test::Cover({"d", "en"}, "q");
  latch.setDFF(true);
  Network strange(latch);
  EXPECT_EQ(MessageOf([&] { SavedBench(strange, BenchStyle::Tables); }),
            "I/O Exception: Network::SaveBench: Strange DFF");
}

// berkeley-abc reads the ISCAS words and proves each circuit, written in them, equivalent to its
// source (flip-flops cut into inputs and outputs, matched by name).
TEST(BenchFiles, IscasStyleIsEquivalentForBerkeleyAbc) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "iscas");
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  const std::string copy = test::TempPath("iscas_style.bench");
  // The constants and the latch of the small network too.
  const std::string source = test::TempPath("iscas_gates.blif");
  std::ofstream(source) << kIscasGates;
  Network gates = test::BlifNetwork(kIscasGates);
  gates.SaveBench(copy, BenchStyle::Iscas);
  const std::string gatesOutput = test::AbcCec(source, copy);
  EXPECT_TRUE(test::CecSaysEquivalent(gatesOutput)) << gatesOutput;
  std::filesystem::remove(source);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    Network network;
    network.LoadBench(entry.path().string());
    network.SaveBench(copy, BenchStyle::Iscas);
    const std::string output = test::AbcCec(entry.path().string(), copy);
    EXPECT_TRUE(test::CecSaysEquivalent(output)) << output;
  }
  std::filesystem::remove(copy);
}

// berkeley-abc reads its own tables as we write them, and the gates of every other kind.
TEST(BenchFiles, AbcStyleIsEquivalentForBerkeleyAbc) {
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  for (const std::string& text : {std::string(kTableCovers) + ".end\n", std::string(kIscasGates)}) {
    const std::string source = test::TempPath("abc_style.blif");
    const std::string copy = test::TempPath("abc_style.bench");
    std::ofstream(source) << text;
    Network network = test::BlifNetwork(text);
    network.SaveBench(copy, BenchStyle::Abc);
    const std::string output = test::AbcCec(source, copy);
    EXPECT_TRUE(test::CecSaysEquivalent(output)) << output;
    std::filesystem::remove(source);
    std::filesystem::remove(copy);
  }
}

// Written as tables, read back by our reader and written as BLIF, the covers are proven
// equivalent to their source by berkeley-abc.
TEST(BenchFiles, TablesRoundTripIsEquivalentForBerkeleyAbc) {
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  const std::string source = test::TempPath("tables_source.blif");
  const std::string copy = test::TempPath("tables_copy.blif");
  const std::string text = std::string(kTableCovers) + ".end\n";
  std::ofstream(source) << text;
  Network network = test::BlifNetwork(text);
  Network reread = BenchNetwork(SavedBench(network, BenchStyle::Tables));
  reread.SaveBlif(copy);
  const std::string output = test::AbcCec(source, copy);
  EXPECT_TRUE(test::CecSaysEquivalent(output)) << output;
  std::filesystem::remove(source);
  std::filesystem::remove(copy);
}

TEST(BenchFiles, PublicCircuitsLoadAndRoundTrip) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "iscas");
  struct Size {
    const char* file;
    uint32_t inputs, outputs, nodes;
  };
  // Counted from the files' INPUT, OUTPUT and gate lines.
  const Size sizes[] = {
      {"c17", 5, 2, 6},         {"c432", 36, 7, 160},     {"c499", 41, 32, 202},
      {"c880", 60, 26, 383},    {"c1355", 41, 32, 546},   {"c1908", 33, 25, 880},
      {"c2670", 233, 140, 1269}, {"c3540", 50, 22, 1669}, {"c5315", 178, 123, 2307},
      {"c6288", 32, 32, 2416},  {"c7552", 207, 108, 3513}, {"s27", 4, 1, 13},
  };
  const std::string copy = test::TempPath("roundtrip.bench");
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.file);
    Network network;
    network.LoadBench((dir / (std::string(size.file) + ".bench")).string());
    EXPECT_EQ(network.GetInputCount(), size.inputs);
    EXPECT_EQ(network.GetOutputCount(), size.outputs);
    EXPECT_EQ(network.GetNodeCount(), size.nodes);
    network.GenerateSignals();
    EXPECT_NO_THROW(network.Check());
    EXPECT_TRUE(network.GetMissingSignals().empty());

    if (std::string(size.file) == "s27") {
      // Its flip-flops have no cover a gate name could be found for.
      EXPECT_EQ(MessageOf([&] { network.SaveBench(copy); }),
                "I/O Exception: Network::SaveBench: Gate name not recoginzed");
      continue;
    }
    network.SaveBench(copy);
    Network reread;
    reread.LoadBench(copy);
    EXPECT_EQ(reread.GetInputNames(), network.GetInputNames());
    EXPECT_EQ(reread.GetOutputNames(), network.GetOutputNames());
    // The writer's lower-case names read back as the same gates.
    Strings expected = Describe(network);
    for (std::string& line : expected) ToUpper(line);
    Strings actual = Describe(reread);
    for (std::string& line : actual) ToUpper(line);
    EXPECT_EQ(actual, expected);
  }
  std::filesystem::remove(copy);
}

}  // namespace
}  // namespace mirewick
