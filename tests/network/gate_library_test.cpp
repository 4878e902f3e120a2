// Gate libraries (genlib) and the functions they give to the gates of mapped circuits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cube/cube.h"
#include "network/gate_library.h"
#include "network/library_gates.h"
#include "network/network.h"
#include "network/network_fixtures.h"
#include "pla/pla.h"
#include "support/messages.h"

namespace mirewick {
namespace {

using Function = std::function<bool(const std::vector<bool>&)>;

// Parses the text under the fixed name lib.genlib, which the syntax error test expects back in its
// failures. A parse exception passes straight through to the caller, so the same helper serves
// good and bad input.
GateLibrary Genlib(const std::string& text) {
  GateLibrary library;
  std::istringstream in(text);
  library.ReadGenlib(in, "lib.genlib");
  return library;
}

// Whether the rows of a library gate give `expected` on every input combination.
void ExpectRows(const LibraryCell& cell, const Function& expected) {
  // A gate without inputs has n = 0, and the loop below still runs once, for j = 0. One empty row
  // then covers that combination and gives constant 1, while no rows at all give constant 0.
  const auto n = static_cast<uint32_t>(cell.inputs.size());
  for (uint32_t j = 0; j < (1u << n); ++j) {
    std::vector<bool> values(n);
    // Bit i of j is the value of cell.inputs[i]. With two inputs, j = 2 gives {false, true}, so
    // `expected` must index its values in the order of the cell's inputs.
    for (uint32_t i = 0; i < n; ++i) values[i] = ((j >> i) & 1) != 0;
    bool covered = false;
    // The rows are ORed together and the characters of one row are ANDed: a combination is covered
    // once a single row contains it.
    for (const std::string& row : cell.rows) {
      bool inside = true;
      // '-' accepts both values, '1' needs true, and any other character is taken as '0'. Row "1-"
      // thus contains the combinations 1 and 3, where input 0 is true.
      for (uint32_t i = 0; i < n; ++i) inside = inside && (row[i] == '-' || (row[i] == '1') == values[i]);
      covered = covered || inside;
    }
    EXPECT_EQ(covered, expected(values)) << cell.name << " at combination " << j;
  }
}

TEST(GenlibReader, ReadsGatesPinsAndExpressions) {
  const GateLibrary library = Genlib(
      "# comment\n"
      "GATE zero 0 Y=CONST0;\n"
      "GATE one 0 Y=CONST1;   # trailing comment\n"
      "GATE nand2 2 Y=!(A*B);\n"
      "  PIN A INV 1 999 1 0 1 0\n"
      "  PIN B INV 1 999 1 0 1 0\n"
      // Pins in the order of the PIN lines, not of the expression.
      "GATE andnot 2 O=b*!a; PIN a UNKNOWN 1 999 1 0 1 0 PIN b UNKNOWN 1 999 1 0 1 0\n"
      // A function over two lines; juxtaposition and ' are AND and NOT.
      "GATE aoi21 3 Y=!(A1 A2\n + B');  PIN * INV 1 999 1 0 1 0\n"
      "GATE xor2 4 Y=A^B|CONST0&A; PIN * UNKNOWN 1 999 1 0 1 0\n"
      "LATCH dff 5 Q=D; PIN D NONINV 1 999 1 0 1 0 SEQ Q ANY RISING_EDGE\n"
      "GATE buf 1 Y=A; PIN * NONINV 1 999 1 0 1 0\n");
  // Eight entries are read, but the latch dff leaves no cell behind, so seven remain.
  EXPECT_EQ(library.size(), 7u);
  EXPECT_EQ(library.Find("dff"), nullptr) << "latches are skipped";
  const LibraryCell& aoi = *library.Find("aoi21");
  // aoi21 has a single PIN * line, which names no pin. Its inputs therefore follow the expression,
  // in the order A1, A2, B.
  EXPECT_EQ(aoi.inputs, (std::vector<std::string>{"A1", "A2", "B"}));
  EXPECT_EQ(aoi.output, "Y");
  EXPECT_DOUBLE_EQ(aoi.area, 3.0);
  EXPECT_EQ(library.Find("andnot")->inputs, (std::vector<std::string>{"a", "b"}));
  // With no inputs a row has no characters, so the constants differ in the number of rows: none
  // for CONST0, one empty row for CONST1.
  EXPECT_EQ(library.Find("zero")->rows.size(), 0u);
  EXPECT_EQ(library.Find("one")->rows, (std::vector<std::string>{""}));

  ExpectRows(*library.Find("nand2"), [](const auto& v) -> bool { return !(v[0] && v[1]); });
  // The values follow the PIN lines: v[0] is a and v[1] is b, although the expression b*!a names b
  // first.
  ExpectRows(*library.Find("andnot"), [](const auto& v) -> bool { return v[1] && !v[0]; });
  ExpectRows(aoi, [](const auto& v) -> bool { return !((v[0] && v[1]) || !v[2]); });
  // This holds only if & binds tighter than |: CONST0&A is then 0 and A^B remains. Grouped as
  // (A^B|CONST0)&A, the gate would be A AND NOT B.
  ExpectRows(*library.Find("xor2"), [](const auto& v) -> bool { return v[0] != v[1]; });
  ExpectRows(*library.Find("buf"), [](const auto& v) -> bool { return v[0]; });
}

TEST(GenlibReader, SyntaxErrorsNameTheFileAndLine) {
  const std::string pin = " PIN * INV 1 999 1 0 1 0\n";
  struct Case {
    std::string text;
    std::string message;
    uint64_t line;
  };
  const Case cases[] = {
      {"GATE a 1 Y=!A;" + pin + "\nGATE b 1 Y=!(A*B)" + pin, "missing ';' after the function", 3},
      {"GATE a one Y=A;" + pin, "a GATE needs a name and an area", 1},
      {"GATE a 1 !A;" + pin, "gate 'a' needs output=expression", 1},
      {"GATE a 1 Y=(A*B;" + pin, "gate 'a': missing ')' in expression '(A*B'", 1},
      {"GATE a 1 Y=A+;" + pin, "gate 'a': missing operand in expression 'A+'", 1},
      {"GATE a 1 Y=A*C; PIN A INV 1 999 1 0 1 0\n", "gate 'a': 'C' is no pin of the gate in expression 'A*C'", 1},
      {"GATE a 1 Y=A; PIN A INV 1 999\n", "a PIN needs six numbers after its phase", 1},
      {"GATE a 1 Y=A; PIN A SOMETIMES 1 999 1 0 1 0\n", "a PIN needs a name and a phase (INV, NONINV or UNKNOWN)", 1},
      {"GATE a 1 Y=A;" + pin + "GATE a 2 Y=!A;" + pin, "gate 'a' is defined twice", 2},
      {"\nWIRE a;\n", "expected GATE or LATCH, not 'WIRE'", 2},
      {"GATE a 1 Y=" + std::string(300, '(') + "A" + std::string(300, ')') + ";" + pin,
       "gate 'a': nesting too deep in expression '" + std::string(300, '(') + "A" + std::string(300, ')') + "'", 1},
  };
  for (const Case& c : cases) {
    // The library itself is dropped, since the case is about the failure alone: its message, its
    // file name and its line.
    const test::ParseFailure failure = test::ParseFailureOf([&] { Genlib(c.text); });
    EXPECT_EQ(failure.message, std::string("I/O Exception: GateLibrary::LoadGenlib: ") + c.message) << c.text;
    EXPECT_EQ(failure.fileName, "lib.genlib");
    EXPECT_EQ(failure.line, c.line) << c.text;
  }
  // Each pin is one input of a table: a wide gate is refused, not expanded.
  std::string wide = "GATE w 1 Y=";
  // Builds P0*P1*...*P16, which is 17 different pins and so one more than the limit of 16. The
  // shared PIN * line covers them all, so the width comes from the expression.
  for (int i = 0; i < 17; ++i) wide += (i ? "*P" : "P") + std::to_string(i);
  EXPECT_EQ(test::ParseFailureOf([&] { Genlib(wide + ";" + pin); }).message,
            "I/O Exception: GateLibrary::LoadGenlib: gate 'w' has more than 16 inputs");
  // This overload takes a path and opens the file itself, so the failure is about opening and not
  // about syntax.
  EXPECT_EQ(test::MessageOf([] { GateLibrary().LoadGenlib("/nonexistent.genlib"); }),
            "I/O Exception: GateLibrary::LoadGenlib: Cannot open file: /nonexistent.genlib");
}

// A network read with its gates noted, then bound.
struct Bound {
  Network network;
  // Filled by the reader and then handed to the binding. An entry keeps the line of its gate and
  // its pins as written, which lets errors found after reading still point into the file.
  std::vector<GateUse> gates;
  // The number of gates the binding gave no function. A gate it does not know is counted here
  // rather than reported as an error.
  std::size_t left = 0;
};

// Reading has to come first, because it fills the gate list that the binding works through. Both
// steps get the same file name, so a failure of either names map.blif. A null library leaves just
// the cells and words the binding knows by itself.
Bound BindBlif(const std::string& text, const GateLibrary* library) {
  Bound bound;
  std::istringstream in(text);
  bound.network.LoadBlif(in, "map.blif", &bound.gates);
  bound.left = BindLibraryGates(bound.network, bound.gates, library, "map.blif");
  return bound;
}

// Output `o` of the network against `expected` over every combination of its inputs (input i is
// the i-th primary input).
void ExpectOutput(Network& network, uint32_t o, const Function& expected, const std::string& what) {
  const uint32_t n = network.GetInputCount();
  for (uint32_t j = 0; j < (1u << n); ++j) {
    // Character i of the cube and values[i] hold the same input, so the network and `expected` see
    // one combination. With three inputs, j = 1 gives "100".
    std::string bits(n, '0');
    std::vector<bool> values(n);
    for (uint32_t i = 0; i < n; ++i) {
      values[i] = ((j >> i) & 1) != 0;
      bits[i] = values[i] ? '1' : '0';
    }
    // Simulate gives a value for each output, and `o` counts in the order of the .outputs line.
    // EXPECT rather than ASSERT lets one run list all the combinations that differ.
    EXPECT_EQ(network.Simulate(Cube(bits))[o], expected(values) ? 1 : 0) << what << " at " << bits;
  }
}

// The gate called AND computes A+B on purpose of the test below: with a = 1 and b = 0 it gives 1,
// where the BENCH word AND would give 0.
constexpr const char* kLibrary =
    "GATE NAND2 2 Y=!(A*B); PIN * INV 1 999 1 0 1 0\n"
    "GATE MUX2 3 Y=A*!S+B*S; PIN A NONINV 1 999 1 0 1 0 PIN B NONINV 1 999 1 0 1 0 "
    "PIN S UNKNOWN 1 999 1 0 1 0\n"
    "GATE TIELO 0 Y=CONST0;\n"
    "GATE AND 1 Y=A+B; PIN * NONINV 1 999 1 0 1 0\n";

TEST(BindLibraryGates, LibraryGatesMatchTheirPinsByName) {
  const GateLibrary library = Genlib(kLibrary);
  // The output comes first and the inputs out of order: names decide, not places.
  Bound bound = BindBlif(
      ".model m\n.inputs a b s\n.outputs y n z w\n"
      ".gate MUX2 Y=y S=s B=b A=a\n.gate NAND2 B=b A=a Y=n\n.gate TIELO Y=z\n"
      // The library's meaning of a word comes before the BENCH word's.
      ".gate AND A=a B=b Y=w\n.end\n",
      &library);
  EXPECT_EQ(bound.left, 0u);
  bound.network.Check();
  // The values are in .inputs order, a, b, s, and not in pin order. With s = 1 the output must
  // follow b, which fails if S, B and A are matched by their places on the .gate line.
  ExpectOutput(bound.network, 0, [](const auto& v) -> bool { return v[2] ? v[1] : v[0]; }, "MUX2");
  ExpectOutput(bound.network, 1, [](const auto& v) -> bool { return !(v[0] && v[1]); }, "NAND2");
  ExpectOutput(bound.network, 2, [](const auto&) -> bool { return false; }, "TIELO");
  ExpectOutput(bound.network, 3, [](const auto& v) -> bool { return v[0] || v[1]; }, "AND of the library");
  EXPECT_EQ(bound.gates[0].line, 4u);
  EXPECT_EQ(bound.gates[0].pins, (std::vector<std::string>{"Y", "S", "B", "A"}));
}

TEST(BindLibraryGates, PinsThatDoNotMatchTheLibraryGateAreErrorsAtTheirLine) {
  const GateLibrary library = Genlib(kLibrary);
  const std::string header = ".model m\n.inputs a b\n.outputs y\n.names a k\n1 1\n";
  struct Case {
    const char* gate;
    const char* message;
  };
  const Case cases[] = {
      {".gate NAND2 A=a C=b Y=y", "gate 'NAND2' has no pin 'C'"},
      {".gate NAND2 A=a Y=y", "pin 'B' of gate 'NAND2' is not connected"},
      {".gate NAND2 A=a B=b O=y", "gate 'NAND2' has no pin 'O'"},
      {".gate NAND2 A=a B=b", "output 'Y' of gate 'NAND2' is not connected"},
      {".gate NAND2 A=a A=b Y=y", "gate 'NAND2' connects pin 'A' twice"},
  };
  for (const Case& c : cases) {
    const test::ParseFailure failure =
        test::ParseFailureOf([&] { BindBlif(header + "\n" + c.gate + "\n.end\n", &library); });
    // The prefix shows that the binding raises these errors, not the reader: LoadBlif takes the
    // pins as written, and they are checked once the library gate is known.
    EXPECT_EQ(failure.message, std::string("I/O Exception: BindLibraryGates: ") + c.message) << c.gate;
    EXPECT_EQ(failure.fileName, "map.blif");
    EXPECT_EQ(failure.line, 7u) << c.gate;
  }
}

TEST(BindLibraryGates, YosysCellsAndBenchWordsNeedNoLibrary) {
  struct Case {
    const char* gate;  // over the inputs a b c d s t, output y
    Function expected;
  };
  const Case cases[] = {
      {"$_BUF_ A=a Y=y", [](const auto& v) -> bool { return v[0]; }},
      {"$_NOT_ A=a Y=y", [](const auto& v) -> bool { return !v[0]; }},
      {"$_AND_ A=a B=b Y=y", [](const auto& v) -> bool { return v[0] && v[1]; }},
      {"$_NAND_ A=a B=b Y=y", [](const auto& v) -> bool { return !(v[0] && v[1]); }},
      {"$_OR_ A=a B=b Y=y", [](const auto& v) -> bool { return v[0] || v[1]; }},
      {"$_NOR_ A=a B=b Y=y", [](const auto& v) -> bool { return !(v[0] || v[1]); }},
      {"$_XOR_ A=a B=b Y=y", [](const auto& v) -> bool { return v[0] != v[1]; }},
      {"$_XNOR_ A=a B=b Y=y", [](const auto& v) -> bool { return v[0] == v[1]; }},
      {"$_ANDNOT_ A=a B=b Y=y", [](const auto& v) -> bool { return v[0] && !v[1]; }},
      {"$_ORNOT_ A=a B=b Y=y", [](const auto& v) -> bool { return v[0] || !v[1]; }},
      {"$_MUX_ A=a B=b S=s Y=y", [](const auto& v) -> bool { return v[4] ? v[1] : v[0]; }},
      {"$_NMUX_ A=a B=b S=s Y=y", [](const auto& v) -> bool { return !(v[4] ? v[1] : v[0]); }},
      {"$_AOI3_ A=a B=b C=c Y=y", [](const auto& v) -> bool { return !((v[0] && v[1]) || v[2]); }},
      {"$_OAI3_ A=a B=b C=c Y=y", [](const auto& v) -> bool { return !((v[0] || v[1]) && v[2]); }},
      {"$_AOI4_ A=a B=b C=c D=d Y=y", [](const auto& v) -> bool { return !((v[0] && v[1]) || (v[2] && v[3])); }},
      {"$_OAI4_ A=a B=b C=c D=d Y=y", [](const auto& v) -> bool { return !((v[0] || v[1]) && (v[2] || v[3])); }},
      {"$_MUX4_ A=a B=b C=c D=d S=s T=t Y=y",
       [](const auto& v) -> bool { return v[5] ? (v[4] ? v[3] : v[2]) : (v[4] ? v[1] : v[0]); }},
      // BENCH words: the last pin is the output, whatever the pins are called.
      {"NAND x=a y=b z=c o=y", [](const auto& v) -> bool { return !(v[0] && v[1] && v[2]); }},
      {"xor A=a B=b Y=y", [](const auto& v) -> bool { return v[0] != v[1]; }},
      {"ONE Y=y", [](const auto&) -> bool { return true; }},
  };
  for (const Case& c : cases) {
    // All six inputs are declared for all cells, so v[0] to v[5] are a, b, c, d, s, t throughout.
    // The check runs over 64 combinations and so also shows that inputs a cell does not use have
    // no effect on y.
    Bound bound = BindBlif(std::string(".model m\n.inputs a b c d s t\n.outputs y\n.gate ") + c.gate + "\n.end\n",
                           nullptr);
    // A cell left unbound ends the test here, before its output is simulated.
    ASSERT_EQ(bound.left, 0u) << c.gate;
    bound.network.Check();
    // For $_MUX4_, s chooses within a pair and t between the pairs: s = 1 and t = 0 select v[1],
    // which is b.
    ExpectOutput(bound.network, 0, c.expected, c.gate);
  }
  // An unknown word keeps no function, as the reader left it.
  Bound unknown = BindBlif(".model m\n.inputs a\n.outputs y\n.gate $_DLATCH_P_ E=a D=a Q=y\n.end\n", nullptr);
  // The call returns normally with one gate left, so a caller has to look at the count to learn
  // that a node still lacks its function.
  EXPECT_EQ(unknown.left, 1u);
  EXPECT_TRUE(LacksFunction(unknown.network.GetNodes().front().GetPLA()));
}

// Checks the structure first and the function second: q must be driven by a latch, the latch must
// read a new state signal, and the logic driving that signal must compute the next state. Where a
// cell holds its value, q itself is an input of that logic.
TEST(BindLibraryGates, FlipFlopEnablesAndResetsBecomeLogicBeforeALatch) {
  struct Case {
    const char* gate;  // ports C=clk D=d E=e R=r Q=q as the cell has them
    // The clock has no place here, as it is not part of the next state. In $_SDFF_NN1_, for
    // example, r = 0 forces the next state to 1, and r = 1 passes d on.
    Function next;     // over d, e, r, q
  };
  const Case cases[] = {
      {"$_DFFE_PP_ C=clk D=d E=e Q=q", [](const auto& v) -> bool { return v[1] ? v[0] : v[3]; }},
      {"$_DFFE_NN_ C=clk D=d E=e Q=q", [](const auto& v) -> bool { return !v[1] ? v[0] : v[3]; }},
      {"$_SDFF_PP0_ C=clk D=d Q=q R=r", [](const auto& v) -> bool { return !v[2] && v[0]; }},
      {"$_SDFF_NN1_ C=clk D=d Q=q R=r", [](const auto& v) -> bool { return !v[2] || v[0]; }},
      // The reset wins over the enable ...
      {"$_SDFFE_PP0P_ C=clk D=d E=e Q=q R=r", [](const auto& v) -> bool { return v[2] ? false : (v[1] ? v[0] : v[3]); }},
      // ... or acts only while enabled.
      {"$_SDFFCE_PP1P_ C=clk D=d E=e Q=q R=r", [](const auto& v) -> bool { return v[1] ? (v[2] || v[0]) : v[3]; }},
  };
  for (const Case& c : cases) {
    Bound bound = BindBlif(std::string(".model m\n.inputs clk d e r\n.outputs q\n.names q$next\n.gate ") + c.gate +
                               "\n.end\n",
                           nullptr);
    ASSERT_EQ(bound.left, 0u) << c.gate;
    bound.network.Check();
    // The name q$next is taken, so the state signal is numbered.
    const auto latch = bound.network.FindDriver("q");
    // `first` tells whether a driver was found, so this must hold before `second` is followed
    // below.
    ASSERT_TRUE(latch.first);
    const PLA& flop = latch.second->GetPLA();
    EXPECT_TRUE(flop.isDFF());
    // Input 0 of the latch links the two nodes: the name found here is the one whose driver is
    // looked up next as the logic.
    EXPECT_EQ(flop.getIName(0), "q$next1") << c.gate;
    const PLA& logic = bound.network.FindDriver("q$next1").second->GetPLA();
    // The positions are those of the arguments of `next`: d, e, r, q. They turn an input name of
    // the logic into an index into `values`.
    const std::vector<std::string> order = {"d", "e", "r", "q"};
    for (uint32_t j = 0; j < 16; ++j) {
      std::vector<bool> values(4);
      std::string bits;
      for (uint32_t i = 0; i < 4; ++i) values[i] = ((j >> i) & 1) != 0;
      // The logic may read fewer than four signals and in an order of its own, so its cube is
      // built by name. An input outside `order` would give index 4, past the end of `values`; the
      // logic may therefore read no signal but these four.
      for (uint32_t i = 0; i < logic.getNumInputs(); ++i) {
        const auto at = std::find(order.begin(), order.end(), logic.getIName(i)) - order.begin();
        bits += values[at] ? '1' : '0';
      }
      // At j = 9, d and q are 1 while e and r are 0. $_DFFE_PP_ is then not enabled and must keep
      // q = 1, whereas $_DFFE_NN_ is enabled and loads d = 1.
      EXPECT_EQ(logic.Simulate(Cube(bits))[0] == Lit_1, c.next(values)) << c.gate << " at " << j;
    }
  }
  // A plain flip-flop is a latch alone.
  Bound plain = BindBlif(".model m\n.inputs clk d\n.outputs q\n.gate $_DFF_N_ C=clk D=d Q=q\n.end\n", nullptr);
  // A single node means that no logic was put in front of the latch, and it makes front() below
  // the latch itself.
  ASSERT_EQ(plain.network.GetNodeCount(), 1u);
  // The latch reads d directly, and clk does not appear among its ports.
  EXPECT_EQ(test::Ports(plain.network.GetNodes().front()), "d -> q");
  EXPECT_TRUE(plain.network.GetNodes().front().IsDFF());
  // An asynchronous reset has no such form.
  EXPECT_EQ(BindBlif(".model m\n.inputs c d r\n.outputs q\n.gate $_DFF_PP0_ C=c D=d Q=q R=r\n.end\n", nullptr).left,
            1u);
}

// The BENCH counterpart of BindBlif, with the same order of reading and binding. It passes no
// library, so the tables and words must be bound by what the binding knows itself.
Bound BindBench(const std::string& text) {
  Bound bound;
  std::istringstream in(text);
  bound.network.LoadBench(in, "abc.bench", ResourceLimits(), &bound.gates);
  bound.left = BindLibraryGates(bound.network, bound.gates, nullptr, "abc.bench");
  return bound;
}

TEST(BindLibraryGates, AbcTablesHaveTheFirstInputAsTheLeastSignificantBit) {
  Bound bound = BindBench(
      "INPUT(a)\nINPUT(b)\nINPUT(c)\nOUTPUT(y)\nOUTPUT(z)\nOUTPUT(k)\nOUTPUT(g)\n"
      "y = LUT 0x2 ( a, b )\n"  // only combination 1: a = 1, b = 0
      "z = LUT 0xe8 ( a, b, c )\n"
      "k = vdd\ng = gnd\n");
  EXPECT_EQ(bound.left, 0u);
  bound.network.Check();
  ExpectOutput(bound.network, 0, [](const auto& v) -> bool { return v[0] && !v[1]; }, "LUT 0x2");
  // 0xe8 is 11101000 in binary, with bits 3, 5, 6 and 7 set. These are the combinations in which
  // at least two of a, b and c are 1; bit 3, for instance, is a = b = 1 and c = 0.
  ExpectOutput(bound.network, 1, [](const auto& v) -> bool { return (v[0] + v[1] + v[2]) >= 2; }, "majority");
  ExpectOutput(bound.network, 2, [](const auto&) -> bool { return true; }, "vdd");
  ExpectOutput(bound.network, 3, [](const auto&) -> bool { return false; }, "gnd");

  // A table over n inputs has 2^n bits. 0x1F needs five bits where two inputs give four, and 0x4
  // sets bit 2 where one input gives just bits 0 and 1. The messages show the word in upper case,
  // unlike the source line.
  const struct {
    const char* line;
    const char* message;
  } bad[] = {
      {"y = LUT 0x1F ( a, b )", "the table of 'LUT 0X1F' does not fit its 2 inputs"},
      {"y = LUT 0x4 ( a )", "the table of 'LUT 0X4' does not fit its 1 inputs"},
  };
  for (const auto& c : bad) {
    const test::ParseFailure failure = test::ParseFailureOf(
        [&] { BindBench(std::string("INPUT(a)\nINPUT(b)\nOUTPUT(y)\n") + c.line + "\n"); });
    EXPECT_EQ(failure.message, std::string("I/O Exception: BindLibraryGates: ") + c.message);
    EXPECT_EQ(failure.line, 4u);
  }
  std::string wide = "y = LUT 0x1 (";
  // Lists a0 to a16, one input over the limit. The table 0x1 fits any number of inputs, so the
  // width is what gets refused. The inputs are not declared, yet the failure still comes from the
  // binding and not from the reader.
  for (int i = 0; i < 17; ++i) wide += (i ? ", a" : " a") + std::to_string(i);
  EXPECT_EQ(test::ParseFailureOf([&] { BindBench(wide + " )\n"); }).message,
            "I/O Exception: BindLibraryGates: 'LUT 0X1' has more than 16 inputs");
  // Not a table: a word the binding leaves alone.
  EXPECT_EQ(BindBench("INPUT(a)\nOUTPUT(y)\ny = LUT 0xZ ( a )\n").left, 1u);
}

}  // namespace
}  // namespace mirewick
