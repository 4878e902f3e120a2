#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "mirewick.h"
#include "network/network_fixtures.h"
#include "support/messages.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::MessageOf;
using Strings = std::vector<std::string>;

Network FromBlif(const std::string& text) {
  Network network;
  std::istringstream in(text);
  network.LoadBlif(in, "mem.blif");
  return network;
}

Strings RowsOf(const PLA& pla) {
  Strings rows;
  for (const Term& term : pla.getTerms()) rows.push_back(term.getIM() + " " + term.getOM());
  return rows;
}

// The output of a one-output cover on every input vector, "0"/"1" per vector in binary order.
std::string TruthTable(const PLA& pla) {
  std::string table;
  const uint32_t n = pla.getNumInputs();
  for (uint32_t v = 0; v < (1u << n); ++v) {
    std::string input;
    for (uint32_t i = 0; i < n; ++i) input += (v >> (n - 1 - i)) & 1 ? '1' : '0';
    table += pla.Simulate(Cube(input))[0] == Lit_1 ? '1' : '0';
  }
  return table;
}

TEST(Decomplement, OffSetCoversBecomeOnSetCoversOfTheSameFunction) {
  Network network = FromBlif(
      ".inputs a b c\n.outputs y z\n"
      ".names a b y\n11 0\n"              // NAND, as its OFF-set
      ".names a b c z\n1-0 0\n011 0\n.end\n");
  const std::string nand = TruthTable(network.GetNodes().front().GetPLA());
  const std::string other = TruthTable(network.GetNodes().back().GetPLA());
  EXPECT_EQ(nand, "1110");
  network.Decomplement();
  for (const Node& node : network.GetNodes()) {
    EXPECT_TRUE(node.GetPLA().getType() == PLAType("f"));
    for (const Term& row : node.GetPLA().getTerms()) EXPECT_EQ(row.getOM(), "1");
  }
  EXPECT_EQ(TruthTable(network.GetNodes().front().GetPLA()), nand);
  EXPECT_EQ(TruthTable(network.GetNodes().back().GetPLA()), other);
  EXPECT_EQ(network.GetNodes().front().GetPLA().getINames(), (Strings{"a", "b"}));
  EXPECT_EQ(network.GetNodes().front().GetPLA().getOName(0), "y");
}

TEST(Decomplement, OtherNodesStayAsTheyAre) {
  // ON-set covers, constants (also the empty cover), a latch and a library gate without rows.
  Network network = FromBlif(
      ".inputs a b\n.outputs y\n"
      ".names a b y\n11 1\n"
      ".names k\n0\n"
      ".names e\n"
      ".latch y q\n"
      ".gate nand2 A=a B=b O=g\n.end\n");
  // The gate is the case of a cover that is not constant and has no row to look at.
  const PLA& gate = network.GetNodes().back().GetPLA();
  ASSERT_FALSE(gate.isConstant());
  ASSERT_EQ(gate.getNumTerms(), 0u);
  std::vector<Strings> before;
  for (const Node& node : network.GetNodes()) before.push_back(RowsOf(node.GetPLA()));
  network.Decomplement();
  std::vector<Strings> after;
  for (const Node& node : network.GetNodes()) after.push_back(RowsOf(node.GetPLA()));
  EXPECT_EQ(after, before);
  EXPECT_TRUE(network.GetNodes().front().GetPLA().getType() == PLAType("f"));
}

TEST(Decomplement, MultiOutputNodeFailsAfterTheNodesBeforeIt) {
  Network network = FromBlif(".inputs a b\n.outputs y\n.names a b y\n11 0\n.end\n");
  PLA pair(2, 2);
  pair.setINames({"a", "b"});
  pair.setONames({"u", "v"});
  pair.setType("f");
  pair.AppendTerm("11", "10");
  network.AddNode(Node(pair));
  EXPECT_EQ(MessageOf([&] { network.Decomplement(); }),
            "Runtime Exception: Network::Decomplement: multi-output node");
  EXPECT_TRUE(network.GetNodes().front().GetPLA().getType() == PLAType("f"));
}

uint32_t OffSetNodes(const Network& network) {
  uint32_t count = 0;
  for (const Node& node : network.GetNodes()) count += node.GetPLA().getType().r;
  return count;
}

TEST(DecomplementCircuits, IscasNetworksKeepTheirFunction) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "iscas");
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  const std::string before = test::TempPath("before.blif");
  const std::string after = test::TempPath("after.blif");
  for (const std::filesystem::path& file : test::PublicCircuits(UINTMAX_MAX, {"iscas"})) {
    // s27's flip-flops are read as gates without a cover, which berkeley-abc refuses to read back.
    if (file.filename() == "s27.bench") continue;
    SCOPED_TRACE(file.filename().string());
    Network network = test::LoadCircuit(file);
    network.SaveBlif(before);
    const uint32_t offSets = OffSetNodes(network);
    network.Decomplement();
    EXPECT_EQ(OffSetNodes(network), 0u);
    network.SaveBlif(after);
    // Only a circuit with OFF-set covers tests anything (c6288 is made of ON-set covers only).
    if (offSets > 0) {
      EXPECT_TRUE(test::CecSaysEquivalent(test::AbcCec(before, after)));
    }
  }
  std::filesystem::remove(before);
  std::filesystem::remove(after);
}

}  // namespace
}  // namespace mirewick
