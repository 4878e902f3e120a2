// Files that berkeley-abc and yosys write, read by the command line and proven equivalent to their
// sources by berkeley-abc: LUT-mapped BENCH, circuits mapped onto a gate library, yosys's gate
// cells and its hierarchies; and every network written in the BENCH words berkeley-abc reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/driver_process.h"
#include "network/network_fixtures.h"
#include "support/peer_tools.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;
using test::DriverRun;
using test::RunCommand;

// Enough cells for berkeley-abc's mapper, with pins that are not in the order of the functions.
constexpr const char* kGenlib =
    "GATE ZERO 0 Y=CONST0;\n"
    "GATE ONE 0 Y=CONST1;\n"
    "GATE INVX1 1 Y=!A; PIN A INV 1 999 1 0 1 0\n"
    "GATE BUFX1 1 Y=A; PIN A NONINV 1 999 1 0 1 0\n"
    "GATE NAND2X1 2 Y=!(A*B); PIN * INV 1 999 1 0 1 0\n"
    "GATE NOR2X1 2 Y=!(A+B); PIN * INV 1 999 1 0 1 0\n"
    "GATE AND2X1 3 Y=A*B; PIN * NONINV 1 999 1 0 1 0\n"
    "GATE OR2X1 3 Y=A+B; PIN * NONINV 1 999 1 0 1 0\n"
    "GATE AOI21X1 3 Y=!(A0*A1+B0); PIN B0 INV 1 999 1 0 1 0 PIN A0 INV 1 999 1 0 1 0 "
    "PIN A1 INV 1 999 1 0 1 0\n"
    "GATE OAI21X1 3 Y=!((A0+A1)*B0); PIN * INV 1 999 1 0 1 0\n"
    "GATE XOR2X1 5 Y=A*!B+!A*B; PIN * UNKNOWN 1 999 1 0 1 0\n"
    "GATE MUX2X1 5 Y=S*B+!S*A; PIN S UNKNOWN 1 999 1 0 1 0 PIN A NONINV 1 999 1 0 1 0 "
    "PIN B NONINV 1 999 1 0 1 0\n";

// Registers with enables and synchronous resets in two modules under a third.
constexpr const char* kRegisters =
    "module cnt(input clk, input en, input rst, input [2:0] d, input ld, output reg [2:0] q);\n"
    "  initial q = 0;\n"
    "  always @(posedge clk) if (rst) q <= 3'b101; else if (en) q <= ld ? d : q + 1;\n"
    "endmodule\n"
    "module acc(input clk, input en, input clr, input [2:0] x, output reg [2:0] s);\n"
    "  initial s = 0;\n"
    "  always @(posedge clk) if (en) begin if (clr) s <= 0; else s <= s ^ x; end\n"
    "endmodule\n"
    "module top(input clk, input en, input rst, input [2:0] d, input ld, output [2:0] q, output [2:0] s);\n"
    "  cnt u_cnt(.clk(clk), .en(en), .rst(rst), .d(d), .ld(ld), .q(q));\n"
    "  acc u_acc(.clk(clk), .en(en), .clr(rst), .x(q), .s(s));\n"
    "endmodule\n";

class PeerFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    MIREWICK_REQUIRE_TOOL("berkeley-abc");
    MIREWICK_REQUIRE_TOOL("yosys");
    dir = test::FreshFolder("peers");
    std::ofstream(dir / "cells.genlib", std::ios::binary) << kGenlib;
    if (Run("--version").exitCode != 0) GTEST_SKIP() << "built without the command line";
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  DriverRun Run(const std::string& arguments) { return test::RunDriverIn(dir, arguments); }
  std::string InDir(const std::string& name) const { return (dir / name).string(); }

  // Reads `file` (with the library when asked), writes it as BLIF and as berkeley-abc's BENCH,
  // and has berkeley-abc prove both equivalent to `source` (sequentially when it has latches).
  void ExpectReadAsSource(const std::string& file, const std::string& source, bool genlib, bool sequential) {
    SCOPED_TRACE(file);
    const std::string library = genlib ? " --genlib cells.genlib" : "";
    for (const char* written : {"written.blif", "written.bench"}) {
      const std::string style = std::string(written) == "written.bench" ? " --bench-style abc" : "";
      const DriverRun convert = Run("-q convert '" + file + "' " + written + library + style);
      ASSERT_EQ(convert.exitCode, 0) << convert.err;
      const std::string check = sequential ? "dsec" : "cec";
      const std::string output =
          RunCommand("cd '" + dir.string() + "' && berkeley-abc -c \"" + check + " " + source + " " + written + "\"");
      EXPECT_NE(output.find("Networks are equivalent"), std::string::npos) << written << ": " << output;
    }
  }

  fs::path dir;
};

TEST_F(PeerFiles, AbcAndYosysFilesOfThePublicCircuits) {
  const std::vector<fs::path> circuits = test::PublicCircuits(50000);
  ASSERT_FALSE(circuits.empty());
  for (const fs::path& circuit : circuits) {
    const std::string source = circuit.string();
    const bool sequential = circuit.filename() == "s27.bench";
    // berkeley-abc's LUT-mapped BENCH and its mapping onto the library.
    RunCommand("cd '" + dir.string() + "' && berkeley-abc -c \"read " + source +
               "; strash; if -K 5; write_bench luts.bench; read_library cells.genlib; read " + source +
               "; strash; map; write_blif mapped.blif\"");
    // yosys reads BLIF; the model is renamed so that a wrapper can instantiate it.
    RunCommand("cd '" + dir.string() + "' && berkeley-abc -c \"read " + source + "; write_blif sub.blif\"");
    std::string text = test::Contents(dir / "sub.blif");
    const std::size_t model = text.find(".model ");
    text.replace(model, text.find('\n', model) - model, ".model sub");
    std::ofstream(dir / "sub.blif", std::ios::binary) << text;
    Network network = test::LoadCircuit(circuit);
    std::string wrapper = "module top(";
    std::string connections;
    auto escaped = [](const std::string& name) { return "\\" + name + " "; };
    for (const std::string& name : network.GetInputNames()) {
      wrapper += (connections.empty() ? "input " : ", input ") + escaped(name);
      connections += (connections.empty() ? "." : ", .") + escaped(name) + "(" + escaped(name) + ")";
    }
    for (const std::string& name : network.GetOutputNames()) {
      wrapper += ", output " + escaped(name);
      connections += ", ." + escaped(name) + "(" + escaped(name) + ")";
    }
    std::ofstream(dir / "wrap.v", std::ios::binary) << wrapper << ");\n  sub u(" << connections << ");\nendmodule\n";
    RunCommand("cd '" + dir.string() + "' && yosys -q -p 'read_blif sub.blif; techmap; opt; write_blif -icells -gates "
               "gates.blif' && yosys -q -p 'read_blif sub.blif; read_verilog wrap.v; hierarchy -top top; techmap; "
               "opt; write_blif -icells hier.blif'");
    SCOPED_TRACE(circuit.filename().string());
    ASSERT_NE(test::Contents(dir / "hier.blif").find(".subckt sub "), std::string::npos);
    if (!sequential) {
      ExpectReadAsSource("luts.bench", source, false, false);
      ExpectReadAsSource("mapped.blif", source, true, false);
    }
    ExpectReadAsSource("gates.blif", source, false, sequential);
    ExpectReadAsSource("hier.blif", source, false, sequential);
    ExpectReadAsSource(source, source, false, sequential);
    for (const char* name : {"luts.bench", "mapped.blif", "sub.blif", "gates.blif", "hier.blif", "wrap.v"}) {
      fs::remove(dir / name);
    }
  }
}

// Flip-flops with enables and synchronous resets, in a hierarchy with named instances: the
// reference is yosys's own flattening, with the enables and resets turned into logic.
TEST_F(PeerFiles, YosysRegistersInAHierarchy) {
  std::ofstream(dir / "registers.v", std::ios::binary) << kRegisters;
  RunCommand("cd '" + dir.string() + "' && yosys -q -p 'read_verilog registers.v; hierarchy -top top; proc; opt; "
             "techmap; opt; write_blif -icells -cname cells.blif; write_blif plain.blif; flatten; opt; dffunmap; "
             "techmap; opt_clean; write_blif reference.blif'");
  const std::string cells = test::Contents(dir / "cells.blif");
  for (const char* cell : {".subckt $_SDFFE_PP0P_", ".subckt $_SDFFCE_PP0P_", ".cname u_cnt"}) {
    EXPECT_NE(cells.find(cell), std::string::npos) << cell;
  }
  ExpectReadAsSource("cells.blif", "reference.blif", false, true);
  ExpectReadAsSource("plain.blif", "reference.blif", false, true);
}

}  // namespace
}  // namespace mirewick
