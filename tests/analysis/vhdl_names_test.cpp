#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "analysis/network_values.h"
#include "mirewick.h"
#include "network/network_fixtures.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Every kind of name VHDL cannot carry, in a design with a flip-flop (which reserves CLK, DFF and
// the instance labels).
const char kAwkward[] =
    ".model 2top\n.inputs a[0] a_0 a A clk in x\n.outputs y[0] x dff0\n"
    ".names a[0] a new_n1_\n11 1\n.names new_n1_ A in a_0 y[0]\n1111 1\n.latch clk dff0\n.end\n";

// ghdl analyses the VHDL of the network, or says why not.
std::string GhdlAnalyses(const Network& network, const std::string& name) {
  const std::string folder = test::TempPath("vhdl_names_" + name);
  std::filesystem::create_directories(folder);
  network.SaveVHDL(folder + "/" + name + ".vhd");
  const std::string said =
      test::RunCommand("cd " + folder + " && ghdl -a " + name + ".vhd && echo ghdl-ok");
  std::filesystem::remove_all(folder);
  return said;
}

TEST(VhdlNames, RenamesWhatVhdlCannotCarryAndKeepsTheRest) {
  Network network = test::BlifNetwork(kAwkward);
  const Pairs expected = {
      {"2top", "n2top"},    {"a[0]", "a_0_1"},   {"A", "A_1"},         {"clk", "clk_1"},
      {"in", "in_1"},       {"y[0]", "y_0"},     {"dff0", "dff0_1"},   {"new_n1_", "new_n1"},
      // The output that repeats an input is a buffer of a port of its own.
      {"x", "x_1"}};
  EXPECT_EQ(RenameForVhdl(network), expected);
  EXPECT_EQ(network.GetName(), "n2top");
  EXPECT_EQ(network.GetInputNames(),
            (std::vector<std::string>{"a_0_1", "a_0", "a", "A_1", "clk_1", "in_1", "x"}));
  EXPECT_EQ(network.GetOutputNames(), (std::vector<std::string>{"y_0", "x_1", "dff0_1"}));
  network.Check();
  // Renaming twice changes nothing more.
  EXPECT_EQ(RenameForVhdl(network), Pairs{});
  std::ostringstream vhdl;
  network.SaveVHDL(vhdl);
  EXPECT_NE(vhdl.str().find("    y_0 <= ( new_n1 and A_1 and in_1 and a_0 );\n"), std::string::npos);
  EXPECT_NE(vhdl.str().find("    x_1 <= ( x );\n"), std::string::npos);
  EXPECT_NE(vhdl.str().find("DFF0: DFF port map (clk_1, CLK, dff0_1);"), std::string::npos);
  if (test::HasTool("ghdl")) {
    EXPECT_EQ(GhdlAnalyses(network, "awkward"), "ghdl-ok\n");
  }
}

// EPFL names are bit-indexed (a[0]) and ABC's internal names end in an underscore; the renamed
// network computes what the original does, and ghdl takes its VHDL.
TEST(VhdlNames, EpflCircuitsKeepTheirFunction) {
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  std::mt19937_64 random(3);
  for (const char* circuit : {"adder", "int2float"}) {
    SCOPED_TRACE(circuit);
    Network original;
    original.LoadBlif((epfl / (std::string(circuit) + ".blif")).string());
    Network renamed = original;
    EXPECT_FALSE(RenameForVhdl(renamed).empty());
    const std::vector<uint64_t> words = test::RandomWords(original.GetInputCount(), random);
    EXPECT_EQ(test::NetworkValues(renamed).Outputs(words), test::NetworkValues(original).Outputs(words));
    if (test::HasTool("ghdl")) {
      EXPECT_EQ(GhdlAnalyses(renamed, circuit), "ghdl-ok\n");
    }
  }
}

}  // namespace
}  // namespace mirewick
