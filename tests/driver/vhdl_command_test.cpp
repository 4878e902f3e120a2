// `convert X.vhd` of circuits whose names VHDL cannot carry as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "driver/command_line_fixture.h"
#include "support/peer_tools.h"

namespace mirewick {
namespace {

using test::CommandLine;
using test::DriverRun;

std::string GhdlAnalyses(const std::filesystem::path& dir, const std::string& file) {
  return test::RunCommand("cd '" + dir.string() + "' && ghdl -a " + file + " && echo ghdl-ok");
}

TEST_F(CommandLine, VhdlOfAnyNamesIsAnalysedByGhdl) {
  std::ofstream(dir / "awkward.blif", std::ios::binary)
      << ".model top\n.inputs a[0] clk x\n.outputs y[0] x\n.names a[0] q new_n1_\n11 1\n"
         ".names new_n1_ x y[0]\n11 1\n.latch clk q\n.end\n";
  const DriverRun run = Run("convert awkward.blif awkward.vhd");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string vhdl = test::Contents(dir / "awkward.vhd");
  EXPECT_EQ(vhdl.substr(vhdl.find("end top_behav;\n")),
            "end top_behav;\n"
            "-- Names that are not VHDL identifiers, and the names written for them:\n"
            "--   a[0] -> a_0\n--   clk -> clk_1\n--   y[0] -> y_0\n--   new_n1_ -> new_n1\n"
            "--   x -> x_1\n");
  MIREWICK_REQUIRE_TOOL("ghdl");
  EXPECT_EQ(GhdlAnalyses(dir, "awkward.vhd"), "ghdl-ok\n");
}

// EPFL's bit-indexed names, ISCAS flip-flops and numeric names, and a full-scan circuit whose
// outputs repeat inputs; the whole of both suites is checked by hand the same way.
TEST_F(CommandLine, VhdlOfRealCircuitsIsAnalysedByGhdl) {
  MIREWICK_REQUIRE_BENCHMARKS(benchmarks, ".");
  MIREWICK_REQUIRE_TOOL("ghdl");
  for (const char* circuit : {"epfl/adder.blif", "iscas/s27.bench", "iscas/c432.bench", "itc99-scan/b03.bench"}) {
    SCOPED_TRACE(circuit);
    const DriverRun run = Run("convert '" + (benchmarks / circuit).string() + "' design.vhd");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(GhdlAnalyses(dir, "design.vhd"), "ghdl-ok\n");
  }
}

}  // namespace
}  // namespace mirewick
