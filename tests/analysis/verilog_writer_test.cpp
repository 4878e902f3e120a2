// The structural Verilog writer: the module's text on a small network, its refusals, and yosys
// reading what it writes for the public circuits, proven equivalent by berkeley-abc.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "mirewick.h"
#include "support/circuit_files.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

// Checks the structural Verilog writer from small in-memory networks up to whole benchmark
// circuits. The small tests parse BLIF or AIGER text into a Network, write it back to a string and
// compare the text exactly or by fragment, or expect an IOException. The peer test instead goes
// through temporary files: a circuit is loaded, written as Verilog, turned into BLIF by yosys and
// compared with its source by ABC.
Network BlifNetwork(const std::string& text) {
  Network network;
  std::istringstream in(text);
  network.LoadBlif(in, "mem.blif");
  return network;
}

std::string Verilog(const Network& network) {
  std::ostringstream out;
  network.SaveVerilog(out);
  return out.str();
}

// The input names force each naming case: a[0] and the keyword wire become escaped identifiers,
// whose trailing blank ends the name, and an input already called clk pushes the added clock port
// to clk_1. The cover of y lists its off-set (output 0), hence the outer negation. Latch value 1
// becomes an initial value, while 2 (don't care) leaves s without one.
TEST(VerilogWriter, WritesOneStructuralModule) {
  Network network = BlifNetwork(
      ".model m1\n.inputs a[0] wire clk\n.outputs y q\n"
      ".names a[0] wire t\n10 1\n-1 1\n"
      ".names t clk y\n11 0\n"
      ".names k\n1\n"
      ".latch y q 1\n"
      ".latch k s 2\n"
      ".end\n");
  EXPECT_EQ(Verilog(network),
            "module m1(\\a[0] , \\wire , clk, clk_1, y, q);\n"
            "  input \\a[0] ;\n"
            "  input \\wire ;\n"
            "  input clk;\n"
            "  input clk_1;\n"
            "  output y;\n"
            "  output q;\n"
            "  wire t;\n"
            "  wire k;\n"
            "  reg q = 1'b1;\n"
            "  reg s;\n"
            "  assign t = (\\a[0]  & ~\\wire ) | (\\wire );\n"
            "  assign y = ~((t & clk));\n"
            "  assign k = 1'b1;\n"
            "  always @(posedge clk_1) q <= y;\n"
            "  always @(posedge clk_1) s <= k;\n"
            "endmodule\n");
}

TEST(VerilogWriter, AnInvertedNextStateIsComputed) {
  Network network;
  // Literal 2 is the input, variable 1. The latch is literal 4, variable 2, and its next state 3 =
  // 2*1 + 1 is variable 1 inverted, hence ~n1.
  std::istringstream in("aag 2 1 1 1 0\n2\n4 3\n4\n");
  network.LoadAAG(in, "mem.aag");
  const std::string text = Verilog(network);
  EXPECT_NE(text.find("  reg n2 = 1'b0;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  always @(posedge clk) n2 <= ~n1;\n"), std::string::npos) << text;
}

TEST(VerilogWriter, RefusesWhatVerilogCannotName) {
  const char* const refused[] = {
      ".model m\n.inputs a\n.outputs a\n.end\n",                     // a port that is both
      ".model m\n.inputs a\n.outputs y\n.gate nand2 A=a O=y\n.end\n",  // a gate without function
  };
  for (const char* text : refused) EXPECT_THROW(Verilog(BlifNetwork(text)), IOException) << text;
  Network network = BlifNetwork(".model m\n.inputs a\n.outputs y\n.names a y\n1 1\n.end\n");
  // A blank cannot come from BLIF text, where it separates names, so it is set afterwards, in the
  // network and in the node's cover alike to keep the two consistent. Even an escaped Verilog
  // identifier ends at a blank.
  network.setIName(0, "a b");
  network.GetNodes().front().GetPLA().setIName(0, "a b");
  EXPECT_THROW(Verilog(network), IOException);
}


// yosys reads the module and writes BLIF; ABC proves it equivalent to the source (for s27,
// sequentially, to our BLIF of it with the clock input the module adds).
TEST(VerilogPeers, YosysReadsWhatWeWrite) {
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  MIREWICK_REQUIRE_TOOL("yosys");
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  std::vector<std::filesystem::path> circuits;
  for (const char* name : {"c17", "c432", "c499", "c880", "c1355", "c1908", "c2670", "c3540", "c5315", "c6288", "c7552", "s27"}) {
    circuits.push_back(iscas / (std::string(name) + ".bench"));
  }
  if (!test::kSanitized) {
    for (const char* name : {"ctrl", "int2float", "router", "dec", "cavlc", "priority", "i2c"}) {
      circuits.push_back(epfl / (std::string(name) + ".blif"));
    }
  }
  for (const std::filesystem::path& circuit : circuits) {
    if (!std::filesystem::exists(circuit)) continue;
    Network network = test::LoadMarkingFlipFlops(circuit);
    const std::string verilog = test::TempPath(circuit.stem().string() + ".v");
    const std::string blif = test::TempPath(circuit.stem().string() + "_yosys.blif");
    network.SaveVerilog(verilog);
    // The single quotes keep the shell from splitting the script at its semicolons. proc turns the
    // always blocks into flip-flop cells and techmap breaks word-level operators into gates before
    // the BLIF is written.
    test::RunCommand("yosys -q -p 'read_verilog " + verilog + "; proc; opt_clean; techmap; opt_clean; dffunmap; write_blif " +
                     blif + "'");
    // Without latches a combinational check against the source file is enough.
    if (network.GetLatchCount() == 0) {
      EXPECT_TRUE(test::CecSaysEquivalent(test::AbcCec(circuit.string(), blif))) << circuit;
    } else {
      const std::string ours = test::TempPath(circuit.stem().string() + "_ours.blif");
      // Added only after SaveVerilog: an input named clk present earlier would make the writer
      // call its own clock clk_1, and the two sides would no longer have the same inputs.
      network.AddInput("clk");
      network.SaveBlif(ours);
      const std::string output = test::RunCommand("berkeley-abc -c \"dsec " + ours + " " + blif + "\"");
      EXPECT_NE(output.find("Networks are equivalent"), std::string::npos) << circuit << ":\n" << output;
      std::filesystem::remove(ours);
    }
    std::filesystem::remove(verilog);
    std::filesystem::remove(blif);
  }
}

}  // namespace
}  // namespace mirewick
