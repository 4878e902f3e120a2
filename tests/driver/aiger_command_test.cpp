// `convert` to and from the AIGER forms and to Verilog, and what it says when it cannot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "driver/command_line_fixture.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;
using test::CommandLine;
using test::DriverRun;

// The comparison runs on the simulator's printed text, so a round trip must keep the port names
// and their order as well as the function. Each simulate call has to draw the same 64 random
// vectors for the texts to match.
TEST_F(CommandLine, ConvertWritesAndReadsAiger) {
  const std::string behaviour = Run("simulate --random 64 c17.bench").out;
  ASSERT_NE(behaviour, "");
  for (const std::string form : {"aig", "aag"}) {
    SCOPED_TRACE(form);
    const std::string file = "c17." + form;
    DriverRun run = Run("convert c17.bench " + file);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Six NANDs are six AND gates over the five inputs; the ports keep their names.
    const std::string text = test::Contents(dir / file);
    // The AIGER header gives the highest variable, inputs, latches, outputs and AND gates: 5
    // inputs plus 6 gates make 11 variables, with 0 latches and 2 outputs. Searching backwards
    // from position 0 makes this a test of the prefix alone.
    EXPECT_EQ(text.rfind(form + " 11 5 0 2 6\n", 0), 0U) << text;
    // The symbol table names ports by position, i0 being the first input and o0 the first output.
    EXPECT_NE(text.find("i0 1\ni1 2\ni2 3\ni3 6\ni4 7\no0 22\no1 23\n"), std::string::npos);
    EXPECT_EQ(Run("simulate --random 64 " + file).out, behaviour);
    run = Run("convert " + file + " back.blif");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Run("simulate --random 64 back.blif").out, behaviour);
    // Standard output carries the same bytes, binary included, and standard input reads them.
    run = Run("convert c17.bench - --to " + form);
    // A dash has no extension to tell the form by, so --to names it here and --format does for the
    // input below.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, text);
    run = test::RunDriverIn(dir, "convert --format " + form + " - piped.blif", (dir / file).string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Run("simulate --random 64 piped.blif").out, behaviour);
  }
}

TEST_F(CommandLine, ConvertWritesVerilog) {
  // A Verilog identifier can't begin with a digit unless it is escaped. An escaped one starts with
  // a backslash and runs up to white space, so the blank after each name belongs to the syntax and
  // must stay.
  const std::string module =
      "module c17(\\1 , \\2 , \\3 , \\6 , \\7 , \\22 , \\23 );\n  input \\1 ;\n";
  for (const std::string arguments : {"convert c17.bench c17.v", "convert c17.bench - --to verilog"}) {
    SCOPED_TRACE(arguments);
    const DriverRun run = Run(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The first command writes c17.v and the second prints the module, so an empty standard output
    // sends the check to the file.
    const std::string text = run.out.empty() ? test::Contents(dir / "c17.v") : run.out;
    EXPECT_EQ(text.rfind(module, 0), 0U) << text;
    EXPECT_NE(text.find("  assign \\22  = ~((\\10  & \\16 ));\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nendmodule"), std::string::npos) << text;
  }
}

// A flip-flop with an initial value goes through both AIGER forms and comes back with it.
TEST_F(CommandLine, ConvertKeepsFlipFlopsThroughAiger) {
  // The next state is d = a AND NOT q. The final 1 on the latch line is the initial value that has
  // to survive, while "re clk" describes the clock.
  std::ofstream(dir / "seq.blif", std::ios::binary)
      << ".model seq\n.inputs a\n.outputs q\n.names a q d\n10 1\n.latch d q re clk 1\n.end\n";
  for (const std::string form : {"aig", "aag"}) {
    SCOPED_TRACE(form);
    ASSERT_EQ(Run("convert seq.blif seq." + form).exitCode, 0);
    const DriverRun run = Run("convert seq." + form + " back.blif");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string blif = test::Contents(dir / "back.blif");
    // AIGER has no symbols for AND gates, so the data signal returns as n3 rather than d. The
    // latch keeps its name q and its initial value 1, and the line carries no clock.
    EXPECT_NE(blif.find(".latch n3 q 1\n"), std::string::npos) << blif;
    EXPECT_NE(Run("stats --json back.blif").out.find("\"nodes\": 2, \"latches\": 1"), std::string::npos)
        << "the output is the flip-flop itself, with no second driver of q";
  }
}

// The three conversions first make the files that the failing cases start from. Their names differ
// from the out.* names checked at the end, so they can stay in the folder.
TEST_F(CommandLine, AigerFailuresSayWhyAndLeaveNoFile) {
  ASSERT_EQ(Run("convert c17.bench c17.aig").exitCode, 0);
  ASSERT_EQ(Run("convert c17.bench c17.aag").exitCode, 0);
  ASSERT_EQ(Run("convert c17.bench c17.v").exitCode, 0);
  // Counting bytes from 0, gate 3 ends at byte 28 and gate 4 owns bytes 29 and 30. Keeping 30
  // bytes leaves only its first one, hence the offset 30 in the expected message.
  const std::string binary = test::Contents(dir / "c17.aig");
  // The header and two outputs take 21 bytes, each gate two more: the cut falls inside gate 4.
  std::ofstream(dir / "cut.aig", std::ios::binary) << binary.substr(0, 30);
  // Output z is declared but no table drives it.
  std::ofstream(dir / "undriven.blif", std::ios::binary)
      << ".model u\n.inputs a\n.outputs y z\n.names a y\n1 1\n.end\n";
  // Here y = a AND z while z = y, a cycle with no flip-flop to break it.
  std::ofstream(dir / "loop.blif", std::ios::binary)
      << ".model l\n.inputs a\n.outputs y\n.names a z y\n11 1\n.names y z\n1 1\n.end\n";
  // Exit code 1 stands for a file that can't be converted and 2 for a request the command line
  // refuses. The message names the input when reading fails and the output when building the AIG
  // fails.
  const struct {
    const char* arguments;
    int exitCode;
    const char* message;
  } cases[] = {
      {"convert cut.aig out.blif", 1,
       "mirewick: cut.aig: I/O Exception: Network::LoadAIG: AND gate 4: the file ends inside the gate at byte 30\n"},
      {"convert --format aig c17.aag out.blif", 1,
       "mirewick: c17.aag:1: I/O Exception: Network::LoadAIG: wrong file format.: \"aag 11 5 0 2 6\"\n"},
      {"convert --format aag c17.aig out.blif", 1,
       "mirewick: c17.aig:1: I/O Exception: Network::LoadAAG: wrong file format.: \"aig 11 5 0 2 6\"\n"},
      {"convert undriven.blif out.aig", 1,
       "mirewick: out.aig: Runtime Exception: BuildAig: primary output without a driver: z\n"},
      {"convert loop.blif out.aag", 1, "mirewick: out.aag: Runtime Exception: BuildAig: combinational loop through y\n"},
      {"convert c17.v out.blif", 2, "mirewick: cannot read v files\nRun with --help for more information.\n"},
  };
  for (const auto& failure : cases) {
    SCOPED_TRACE(failure.arguments);
    const DriverRun run = Run(failure.arguments);
    EXPECT_EQ(run.exitCode, failure.exitCode);
    EXPECT_EQ(run.err, failure.message);
    // All three possible outputs are checked after each case, so a file left by one case would
    // also fail those after it.
    EXPECT_FALSE(fs::exists(dir / "out.blif") || fs::exists(dir / "out.aig") || fs::exists(dir / "out.aag"));
  }
}

}  // namespace
}  // namespace mirewick
