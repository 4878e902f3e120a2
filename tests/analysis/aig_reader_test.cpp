// The binary AIGER reader, and the AIGER 1.9 additions that both readers share.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "mirewick.h"
#include "network/network_fixtures.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::Ports;
using test::Rows;
using Strings = std::vector<std::string>;

struct Gate {
  uint64_t g, r0, r1;
};

// The binary form of a file: the text before the gates, the gates as differences in the
// variable-length code, then the text after them.
std::string Binary(const std::string& head, const std::vector<Gate>& gates, const std::string& tail = "") {
  std::string bytes = head;
  // The form lists the larger operand first.
  for (const Gate& gate : gates) EXPECT_GE(gate.r0, gate.r1);
  const auto put = [&](uint64_t x) {
    while (x >= 0x80) {
      bytes += static_cast<char>((x & 0x7f) | 0x80);
      x >>= 7;
    }
    bytes += static_cast<char>(x);
  };
  for (const Gate& gate : gates) {
    put(gate.g - gate.r0);
    put(gate.r0 - gate.r1);
  }
  return bytes + tail;
}

Network Aag(const std::string& text) {
  Network network;
  std::istringstream in(text);
  network.LoadAAG(in, "mem.aag");
  return network;
}

Network Aig(const std::string& bytes) {
  Network network;
  std::istringstream in(bytes);
  network.LoadAIG(in, "mem.aig");
  return network;
}

// Every node as "inputs -> output [dff] [r] [init]: rows", and the port lists.
Strings Describe(const Network& network) {
  Strings lines;
  for (const Node& node : network.GetNodes()) {
    const PLA& pla = node.GetPLA();
    std::string line = Ports(node) + (pla.isDFF() ? " dff" : "") + (pla.getType().r ? " r" : "");
    if (pla.isDFF()) line += " init" + std::to_string(static_cast<int>(node.GetInitialValue()));
    line += ":";
    for (const std::string& row : Rows(pla)) line += " " + row + ";";
    lines.push_back(line);
  }
  std::string ports = "in";
  for (const std::string& name : network.GetInputNames()) ports += " " + name;
  ports += " out";
  for (const std::string& name : network.GetOutputNames()) ports += " " + name;
  lines.push_back(ports);
  return lines;
}

// The binary file reads exactly as its ASCII form: same nodes, order, names and ports.
TEST(AigReader, ReadsAsTheAsciiFormOfTheFile) {
  struct Case {
    const char* aag;
    std::string aig;
  };
  const Case cases[] = {
      {"aag 3 2 0 1 1\n2\n4\n7\n6 4 2\n", Binary("aig 3 2 0 1 1\n7\n", {{6, 4, 2}})},
      {"aag 5 2 1 2 2\n2\n4\n6 11\n10\n7\n8 6 3\n10 9 4\ni0 a\nl0 s\no1 y\nc\nhello\n",
       Binary("aig 5 2 1 2 2\n11\n10\n7\n", {{8, 6, 3}, {10, 9, 4}}, "i0 a\nl0 s\no1 y\nc\nhello\n")},
      // After the comment line "c" the binary reader takes no word for an entry.
      {"aag 3 2 0 1 1\n2\n4\n6\n6 4 2\ni0 a\n",
       Binary("aig 3 2 0 1 1\n6\n", {{6, 4, 2}}, "i0 a\nc\nis of interest\n")},
      // The constant, a gate reading one variable twice, and a wide difference (several bytes).
      {"aag 3 1 0 2 2\n2\n0\n6\n4 3 2\n6 1 0\n", Binary("aig 3 1 0 2 2\n0\n6\n", {{4, 3, 2}, {6, 1, 0}})},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(Aig(c.aig)), Describe(Aag(c.aag))) << c.aag;

  // A hundred inputs: the gate's operands are far below it (a difference of two bytes).
  std::string aag = "aag 101 100 0 1 1\n";
  for (int k = 1; k <= 100; ++k) aag += std::to_string(2 * k) + "\n";
  aag += "202\n202 3 2\n";
  EXPECT_EQ(Describe(Aig(Binary("aig 101 100 0 1 1\n202\n", {{202, 3, 2}}))), Describe(Aag(aag)));
}

// AIGER 1.9 in both forms: initial values, and properties as extra outputs.
TEST(AigerReaders, KeepInitialValuesAndProperties) {
  const std::string aag =
      "aag 5 1 3 1 1 2 1 1 1\n2\n4 10 0\n6 4 1\n8 9 8\n10\n"
      "3\n6\n4\n2\n2\n10\n9\n10 5 2\n"
      "b1 unsafe\nj0 live\n";
  const std::string aig = Binary("aig 5 1 3 1 1 2 1 1 1\n10 0\n4 1\n9 8\n10\n3\n6\n4\n2\n2\n10\n9\n",
                                 {{10, 5, 2}}, "b1 unsafe\nj0 live\n");
  const Strings expected = {
      "n5 -> n2 dff init0:",
      "n2 -> n3 dff init1:",
      "n4 -> n4 dff r init2:",
      "n2 n1 -> n5: 01 1;",
      "n1 -> bad0: 0 1;",
      "n3 -> unsafe: 1 1;",
      "n2 -> constraint0: 1 1;",
      "n1 -> live_0: 1 1;",
      "n5 -> live_1: 1 1;",
      "n4 -> fairness0: 0 1;",
      "in n1 out n5 bad0 unsafe constraint0 live_0 live_1 fairness0",
  };
  EXPECT_EQ(Describe(Aag(aag)), expected);
  EXPECT_EQ(Describe(Aig(aig)), expected);
  // Without properties a word such as "b0" in the comments is no symbol entry.
  EXPECT_EQ(Aag("aag 3 2 0 1 1\n2\n4\n6\n6 2 4\nc\nb0 x\n").GetOutputNames(), Strings{"n3"});
}

// An output or property that the symbol table names like the latch or input it lists is that
// signal; one named like another signal would be its second driver, and is refused. Both forms.
TEST(AigerReaders, OutputsNamedLikeASignal) {
  struct Case {
    const char* aag;
    std::string aig;
    Strings nodes;      // when read
    const char* name;   // when refused: the name given twice
  };
  const Case cases[] = {
      {"aag 2 1 1 1 0\n2\n4 2\n4\nl0 q\no0 q\n", "aig 2 1 1 1 0\n2\n4\nl0 q\no0 q\n",
       {"n1 -> q dff init0:", "in n1 out q"}, nullptr},
      {"aag 1 1 0 1 0\n2\n2\ni0 a\no0 a\n", "aig 1 1 0 1 0\n2\ni0 a\no0 a\n", {"in a out a"}, nullptr},
      {"aag 2 1 1 0 0 1\n2\n4 2\n4\nl0 q\nb0 q\n", "aig 2 1 1 0 0 1\n2\n4\nl0 q\nb0 q\n",
       {"n1 -> q dff init0:", "in n1 out q"}, nullptr},
      // The inversion of the latch, another input, a gate that kept its own name.
      {"aag 2 1 1 1 0\n2\n4 2\n5\nl0 q\no0 q\n", "aig 2 1 1 1 0\n2\n5\nl0 q\no0 q\n", {}, "q"},
      {"aag 2 2 0 1 0\n2\n4\n2\ni0 a\ni1 b\no0 b\n", "aig 2 2 0 1 0\n2\ni0 a\ni1 b\no0 b\n", {}, "b"},
      {"aag 3 2 0 1 1\n2\n4\n2\n6 2 4\no0 n3\n", Binary("aig 3 2 0 1 1\n2\n", {{6, 4, 2}}, "o0 n3\n"), {}, "n3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aag);
    if (c.name == nullptr) {
      EXPECT_EQ(Describe(Aag(c.aag)), c.nodes);
      EXPECT_EQ(Describe(Aig(c.aig)), c.nodes);
      continue;
    }
    const std::string twice = std::string(": two signals are named ") + c.name;
    EXPECT_EQ(test::MessageOf([&] { Aag(c.aag); }), "I/O Exception: Network::LoadAAG" + twice);
    EXPECT_EQ(test::MessageOf([&] { Aig(c.aig); }), "I/O Exception: Network::LoadAIG" + twice);
  }
}

TEST(AigReader, DamagedFilesEndInAParseErrorThatSaysWhere) {
  struct Case {
    const char* why;
    std::string bytes;
    const char* message;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"ascii header", "aag 3 2 0 1 1\n", "Network::LoadAIG: wrong file format."},
      {"counts that do not add up", "aig 4 2 0 1 1\n6\n\x02\x02", "header counts do not add up"},
      {"more variables than M", "aig 2 2 0 1 1\n6\n\x02\x02", "header counts do not add up"},
      {"far more inputs than bytes", "aig 100000000 100000000 0 0 0\n", "more inputs than the file"},
      {"output above M", "aig 3 2 0 1 1\n8\n\x02\x02", "literal out of range"},
      {"missing output line", "aig 3 2 0 1 1\n", "unexpected end of file"},
      {"end of file inside a difference", "aig 3 2 0 1 1\n6\n\x82", "AND gate 0: the file ends inside the gate at byte 17"},
      {"end of file before the second gate", "aig 4 2 0 1 2\n6\n\x02\x02", "AND gate 1: the file ends"},
      {"operand not below the gate", "aig 3 2 0 1 1\n6\n\x00\x02"s, "AND gate 0: the first operand is not below the gate"},
      {"operand below zero", "aig 3 2 0 1 1\n6\n\x07\x00"s, "the first operand is not below the gate"},
      {"second operand above the first", "aig 3 2 0 1 1\n6\n\x02\x05"s, "the second operand is above the first"},
      {"a difference of six bytes", "aig 3 2 0 1 1\n6\n\x82\x80\x80\x80\x80\x00\x00"s, "longer than five bytes"},
      {"bad reset", "aig 2 1 1 1 0\n2 3\n4\n", "a latch starts at 0, 1 or itself"},
      {"input symbol out of range", "aig 3 2 0 1 1\n6\n\x02\x02i2 x\n", "symbol index out of range"},
      {"output symbol out of range", "aig 3 2 0 1 1\n6\n\x02\x02o1 x\n", "symbol index out of range"},
      {"latch symbol out of range", "aig 3 2 0 1 1\n6\n\x02\x02l0 x\n", "wrong latch index"},
  };
  for (const Case& c : cases) {
    try {
      Aig(c.bytes);
      ADD_FAILURE() << c.why << ": accepted";
    } catch (const ParseException& e) {
      EXPECT_NE(e.GetMessage().find(c.message), std::string::npos) << c.why << ": " << e.GetMessage();
      EXPECT_EQ(e.fileName(), "mem.aig");
    }
  }
  // The gates are made after the symbol table; those read before a failure still stay.
  Network partial;
  std::istringstream in("aig 4 2 0 1 2\n6\n\x02\x02");
  EXPECT_THROW(partial.LoadAIG(in, "mem.aig"), ParseException);
  EXPECT_EQ(Describe(partial), (Strings{"n2 n1 -> n3: 11 1;", "in n1 n2 out n3"}));
}

// Writes each circuit as ABC's binary AIGER, reads it with ours and has ABC prove the BLIF we
// write from it equivalent to the source.
TEST(AigFiles, AbcBinaryFilesReadEquivalent) {
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  const std::vector<std::filesystem::path> circuits = {
      iscas / "c17.bench", iscas / "c432.bench", iscas / "c880.bench", iscas / "c6288.bench",
      epfl / "ctrl.blif", epfl / "int2float.blif", epfl / "router.blif", epfl / "dec.blif"};
  for (const std::filesystem::path& source : circuits) {
    if (!std::filesystem::exists(source)) continue;
    const std::string aig = test::TempPath(source.stem().string() + ".aig");
    const std::string blif = test::TempPath(source.stem().string() + ".blif");
    test::RunCommand("berkeley-abc -c \"read " + source.string() + "; strash; write_aiger -s " + aig + "\"");
    Network network;
    network.LoadAIG(aig);
    network.SaveBlif(blif);
    EXPECT_TRUE(test::CecSaysEquivalent(test::AbcCec(source.string(), blif))) << source;
    std::filesystem::remove(aig);
    std::filesystem::remove(blif);
  }
}

}  // namespace
}  // namespace mirewick
