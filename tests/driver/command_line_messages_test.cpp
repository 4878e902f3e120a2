// What the command line says: usage errors that list the choices, help texts that explain the
// values, warnings that name what a file lacks, exit codes that answer a comparison.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "driver/command_line_fixture.h"

namespace mirewick {
namespace {

using test::CommandLine;
using test::DriverRun;
using test::RunDriverIn;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(CommandLine, UsageErrorsListTheChoices) {
  DriverRun run = Run("stast c17.bench");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(Has(run.err, "mirewick: unknown subcommand 'stast' (subcommands: stats, convert, ")) << run.err;
  // An option in front must not be mistaken for the subcommand or hide the error.
  run = Run("-q stast c17.bench");
  EXPECT_TRUE(Has(run.err, "unknown subcommand 'stast'")) << run.err;

  // The list is matched whole and in order, so a change to the known formats must be repeated
  // here. The help texts below are matched only on the first few names.
  const std::string formats = "(formats: blif, mblif, bench, aag, aig, pla, esop, cnf, dot, vhd, vhdl, v, verilog)";
  run = Run("stats --format xyz c17.bench");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(Has(run.err, "mirewick: unknown format 'xyz' " + formats)) << run.err;
  EXPECT_TRUE(Has(Run("convert --help").out, "extension (blif, mblif, bench, aag,")) << "--to lists them";
  EXPECT_TRUE(Has(Run("simulate --help").out, "extension (blif, mblif, bench, aag,")) << "--format lists them";
}

TEST_F(CommandLine, GlobalOptionsAfterTheSubcommand) {
  // The flag is tried before the subcommand, at the very end and in its long form before the file
  // name.
  for (const std::string arguments : {"-q stats c17.bench", "stats c17.bench -q", "stats --quiet c17.bench"}) {
    const DriverRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 0) << arguments << ": " << run.err;
    EXPECT_TRUE(Has(run.out, "c17.bench network")) << arguments;
  }
}

TEST_F(CommandLine, CompareAnswersWithItsExitCode) {
  std::ofstream(dir / "nor.bench", std::ios::binary)
      << "INPUT(a)\nINPUT(b)\nOUTPUT(y)\ny = NOR(a, b)\n";
  // NOT a AND NOT b equals NOR(a, b) by De Morgan's law, but takes three gates instead of one.
  std::ofstream(dir / "demorgan.bench", std::ios::binary)
      << "INPUT(a)\nINPUT(b)\nOUTPUT(y)\nna = NOT(a)\nnb = NOT(b)\ny = AND(na, nb)\n";
  EXPECT_EQ(Run("compare nor.bench nor.bench").exitCode, 0);
  // The same function in another structure is "different": compare is not cec.
  const DriverRun run = Run("compare nor.bench demorgan.bench");
  EXPECT_EQ(run.out, "different\n");
  // Exit code 3 keeps "different" apart from 1, a file that can't be read, so a script can tell an
  // answer from a failure.
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(Run("compare nor.bench missing.bench").exitCode, 1);
  const std::string help = Run("compare --help").out;
  EXPECT_TRUE(Has(help, "structurally") && Has(help, "use cec")) << help;
}

TEST_F(CommandLine, SimulateNamesItsColumnsAndReadsStandardInput) {
  // For 11111, gates 10 and 11 are 0 and 16 and 19 are 1, so 22 = 1 and 23 = 0. For 0000x, gates
  // 10, 11 and 16 are 1, which fixes 22 at 0, but 19 = NAND(1, x) stays unknown and so does 23. An
  // unknown prints as '-' among the inputs and 'X' among the outputs.
  std::ofstream(dir / "vectors.txt", std::ios::binary) << "11111\n0000x\n";
  const std::string rows = "11111 10\n0000- 0X\n";
  EXPECT_EQ(Run("simulate c17.bench --vectors vectors.txt").out, "# 1 2 3 6 7 | 22 23\n" + rows);
  EXPECT_EQ(Run("simulate c17.bench --vectors vectors.txt --no-header").out, rows);
  // The last argument is the file fed to the driver as standard input.
  DriverRun run = RunDriverIn(dir, "simulate c17.bench --vectors - --no-header", (dir / "vectors.txt").string());
  EXPECT_EQ(run.out, rows) << run.err;
  // A bad vector on standard input is reported at its line.
  std::ofstream(dir / "short.txt", std::ios::binary) << "11111\n111\n";
  run = RunDriverIn(dir, "simulate c17.bench --vectors -", (dir / "short.txt").string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "mirewick: <stdin>:2: I/O Exception: Bad vector: 3 values for 5 inputs: \"111\"\n");
  // The circuit and the vectors both ask for the one stream, which is a usage error and so exits
  // with 2.
  run = Run("simulate - --format bench --vectors -");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(Has(run.err, "cannot both come from standard input")) << run.err;

  // A value behind a flip-flop is not computed: '?'.
  std::ofstream(dir / "seq.blif", std::ios::binary)
      << ".model seq\n.inputs a\n.outputs y\n.names q a y\n11 1\n.latch y q\n.end\n";
  run = Run("simulate seq.blif --random 1 --no-header");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The input value is random, so the row's first two characters, the bit and the blank, are
  // skipped. The output must be '?' whichever value was drawn.
  EXPECT_EQ(run.out.substr(2), "?\n");
  const std::string help = Run("simulate --help").out;
  EXPECT_TRUE(Has(help, "X (unknown:") && Has(help, "? (not computed:") && Has(help, "--no-header")) << help;
}

TEST_F(CommandLine, DelayWithoutOutputDelaysSaysSo) {
  // Under model 0 the circuit delay is still a number, 0, while the average and the minimum have
  // nothing to report and print n/a.
  const DriverRun run = Run("delay c17.bench --model 0");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "delay 0\naverage output delay n/a\nminimum output delay n/a\n");
  const std::string help = Run("delay --help").out;
  EXPECT_TRUE(Has(help, "0 none") && Has(help, "3 0, 8.2, 15.1, 21.3") && Has(help, "n/a")) << help;
}

TEST_F(CommandLine, StatsWarnsOfWhatItsRowDoesNotShow) {
  // Opening the stream is enough to create a file of zero bytes.
  std::ofstream(dir / "empty.blif", std::ios::binary);
  // Output z has no table, and b is read by y's table without being an input, which makes the two
  // signals of the warning.
  std::ofstream(dir / "undriven.blif", std::ios::binary)
      << ".model u\n.inputs a\n.outputs y z\n.names a b y\n11 1\n.end\n";
  // y = a AND p and p = y, so both nodes lie on the cycle.
  std::ofstream(dir / "loop.blif", std::ios::binary)
      << ".model l\n.inputs a\n.outputs y\n.names a p y\n11 1\n.names y p\n1 1\n.end\n";
  const DriverRun run = Run("stats empty.blif undriven.blif loop.blif c17.bench");
  EXPECT_EQ(run.exitCode, 0);
  // The whole error text is compared, which also shows that c17.bench draws no warning. Warnings
  // leave the exit code at 0.
  EXPECT_EQ(run.err,
            "mirewick: warning: empty.blif: the file is empty\n"
            "mirewick: warning: undriven.blif: 2 signals without a driver (z, b)\n"
            "mirewick: warning: loop.blif: 2 nodes (y, p) on or behind a combinational loop, not levelled\n");
  // The blank after each name requires another column to follow it in the row.
  for (const char* file : {"empty.blif ", "undriven.blif ", "loop.blif ", "c17.bench "}) {
    EXPECT_TRUE(Has(run.out, file)) << "every file keeps its row: " << file;
  }
}

TEST_F(CommandLine, FailuresNameTheirCulprit) {
  // The gates count from 1 in file order: y is node 1, t is node 2 and the second y is node 3, as
  // the message reports.
  std::ofstream(dir / "twice.bench", std::ios::binary)
      << "INPUT(a)\nINPUT(b)\nOUTPUT(y)\ny = AND(a, b)\nt = NOT(a)\ny = OR(a, t)\n";
  const DriverRun run = Run("stats twice.bench");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "mirewick: twice.bench: Runtime Exception: Network::GenerateSignals: Multiple net drivers: "
            "signal y, driven by node 1 and node 3 (in file order)\n");
  // The two rows make y = NOT a OR b, which the iscas style has no gate name for. The error must
  // say which node was refused, and its text is matched letter for letter.
  std::ofstream(dir / "imply.blif", std::ios::binary) << ".model m\n.inputs a b\n.outputs y\n.names a b y\n0- 1\n-1 1\n.end\n";
  EXPECT_TRUE(Has(Run("convert --bench-style iscas imply.blif out.bench").err,
                  "Network::SaveBench: Gate name not recoginzed: node y\n"));
}

}  // namespace
}  // namespace mirewick
