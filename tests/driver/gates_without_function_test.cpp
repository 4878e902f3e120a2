// Gates whose file gives no function are never read as constants without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "driver/driver_process.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;
using test::DriverRun;

// Two cells of a library the file does not define, around a cover that has its function.
constexpr const char* kMapped =
    ".model mapped\n.inputs a b\n.outputs y z\n"
    ".gate NAND2X1 A=a B=b Y=n\n"
    ".names n z\n0 1\n"
    ".gate INVX1 A=n Y=y\n"
    ".end\n";

// Gives each test a fresh folder with the mapped netlist and a single vector, and removes it
// afterwards.
class GatesWithoutFunction : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::FreshFolder("nofunction");
    std::ofstream(dir / "mapped.blif", std::ios::binary) << kMapped;
    std::ofstream(dir / "vectors.txt", std::ios::binary) << "11\n";
    // Asking for the version doubles as a probe: a binary that cannot answer it has no commands to
    // test. `TearDown` still runs after a skip, so the folder goes away in that case too.
    if (Run("--version").exitCode != 0) GTEST_SKIP() << "built without the command line";
  }
  void TearDown() override { fs::remove_all(dir); }

  DriverRun Run(const std::string& arguments) { return test::RunDriverIn(dir, arguments); }

  fs::path dir;
};

// The two `.gate` lines are the 4th and 7th of `kMapped`. The `.names` node between them has a
// function and must not be mentioned. Tests compare this whole text, so its order matters as well.
constexpr const char* kWarnings =
    "mirewick: warning: mapped.blif:4: no function for gate 'NAND2X1' (node 'n'); give its "
    "library with --genlib FILE\n"
    "mirewick: warning: mapped.blif:7: no function for gate 'INVX1' (node 'y'); give its library "
    "with --genlib FILE\n";

// Statistics need no functions, so the command succeeds and the warnings are its only complaint.
// The count of 2 covers the two `.gate` cells and leaves out the `.names` node.
TEST_F(GatesWithoutFunction, EveryReadWarnsWithFileAndLine) {
  const DriverRun stats = Run("stats mapped.blif");
  EXPECT_EQ(stats.exitCode, 0);
  EXPECT_EQ(stats.err, kWarnings);
  EXPECT_NE(stats.out.find("library_gates"), std::string::npos) << stats.out;
  const DriverRun json = Run("stats --json mapped.blif");
  EXPECT_NE(json.out.find("\"library_gates\": 2,"), std::string::npos) << json.out;

  // A BENCH word the reader does not know is the same case; DFF is a flip-flop, not counted.
  std::ofstream(dir / "words.bench", std::ios::binary)
      << "INPUT(a)\nOUTPUT(y)\nq = DFF(y)\n\ny = MAJ3(a, a, q)\n";
  const DriverRun bench = Run("stats --json words.bench");
  EXPECT_EQ(bench.err,
            "mirewick: warning: words.bench:5: no function for gate 'MAJ3' (node 'y'); give its "
            "library with --genlib FILE\n");
  EXPECT_NE(bench.out.find("\"latches\": 1,"), std::string::npos) << bench.out;
  EXPECT_NE(bench.out.find("\"library_gates\": 1,"), std::string::npos) << bench.out;
}

TEST_F(GatesWithoutFunction, ManyGatesWarnAboutTheFirstFewAndCountTheRest) {
  std::string text = ".model many\n.inputs a\n.outputs y0\n";
  for (int k = 0; k < 13; ++k) text += ".gate BUFX2 A=a Y=y" + std::to_string(k) + "\n";
  std::ofstream(dir / "many.blif", std::ios::binary) << text << ".end\n";
  const DriverRun run = Run("stats many.blif");
  // Ten gates get a warning each and one line sums up the other three, 13 - 10, so 11 lines in
  // all.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 11) << run.err;
  EXPECT_NE(run.err.find("many.blif:13: no function for gate 'BUFX2' (node 'y9')"), std::string::npos);
  EXPECT_NE(run.err.find("\nmirewick: warning: many.blif: 3 more gates without a function\n"),
            std::string::npos)
      << run.err;
}

TEST_F(GatesWithoutFunction, CommandsThatNeedTheFunctionsRefuse) {
  const DriverRun simulate = Run("simulate mapped.blif --vectors vectors.txt");
  EXPECT_EQ(simulate.exitCode, 1);
  EXPECT_EQ(simulate.out, "");
  // The warnings from reading come first, followed by the refusal, which names the first gate
  // without a function.
  EXPECT_EQ(simulate.err, std::string(kWarnings) +
                              "mirewick: mapped.blif:4: I/O Exception: cannot simulate: no function "
                              "for gate 'NAND2X1' (node 'n'); give its library with --genlib FILE\n");
  for (const std::string format : {"blif", "bench", "vhd", "mblif", "cnf"}) {
    const DriverRun convert = Run("convert mapped.blif out." + format);
    EXPECT_EQ(convert.exitCode, 1) << format;
    EXPECT_NE(convert.err.find("mirewick: mapped.blif:4: I/O Exception: cannot write " + format +
                               ": no function for gate 'NAND2X1'"),
              std::string::npos)
        << convert.err;
    // The refusal must not leave an empty or partial output file behind.
    EXPECT_FALSE(fs::exists(dir / ("out." + format))) << format;
  }
  // A drawing needs no functions.
  EXPECT_EQ(Run("convert mapped.blif out.dot").exitCode, 0);
}

TEST_F(GatesWithoutFunction, GenlibGivesTheFunctions) {
  // Pins are matched by name: the netlist's A and B are the variables of the NAND expression, and
  // n is wired to its output Y.
  std::ofstream(dir / "cells.genlib", std::ios::binary)
      << "GATE NAND2X1 2 Y=!(A*B); PIN * INV 1 999 1 0 1 0\nGATE INVX1 1 Y=!A; PIN * INV 1 999 1 0 1 0\n";
  std::ofstream(dir / "all.txt", std::ios::binary) << "00\n01\n10\n11\n";
  // y = a AND b, z = NOT n = a AND b.
  const DriverRun simulate = Run("simulate mapped.blif --vectors all.txt --genlib cells.genlib --no-header");
  EXPECT_EQ(simulate.exitCode, 0) << simulate.err;
  // With the library bound no gate lacks a function, so the warnings disappear altogether.
  EXPECT_EQ(simulate.err, "");
  EXPECT_EQ(simulate.out, "00 00\n01 00\n10 00\n11 11\n");
  EXPECT_NE(Run("stats --json mapped.blif --genlib cells.genlib").out.find("\"library_gates\": 0,"),
            std::string::npos);

  std::ofstream(dir / "broken.genlib", std::ios::binary) << "GATE NAND2X1 2 Y=!(A*B); PIN * INV 1 999 1 0 1 0\n"
                                                           << "GATE INVX1 1 Y=!(A; PIN * INV 1 999 1 0 1 0\n";
  const DriverRun broken = Run("stats mapped.blif --genlib broken.genlib");
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_EQ(broken.err,
            "mirewick: broken.genlib:2: I/O Exception: GateLibrary::LoadGenlib: gate 'INVX1': missing ')' "
            "in expression '!(A': \"GATE INVX1 1 Y=!(A; PIN * INV 1 999 1 0 1 0\"\n");
  std::ofstream(dir / "wrong.genlib", std::ios::binary) << "GATE NAND2X1 2 Y=!(A*C); PIN * INV 1 999 1 0 1 0\n";
  const DriverRun wrong = Run("simulate mapped.blif --random 1 --genlib wrong.genlib");
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_EQ(wrong.err, "mirewick: mapped.blif:4: I/O Exception: BindLibraryGates: gate 'NAND2X1' has no pin 'B'\n");
}

// An instance whose input is left unconnected reads a signal nothing drives.
TEST_F(GatesWithoutFunction, UndrivenSignalsAreWarnedAbout) {
  // The instance connects p and r but not q, and no line drives the output z. That makes two
  // undriven signals, and the inner one is reported under its instance's name, and2_0.q.
  std::ofstream(dir / "open.blif", std::ios::binary)
      << ".model top\n.inputs a\n.outputs y z\n.subckt and2 p=a r=y\n.end\n"
         ".model and2\n.inputs p q\n.outputs r\n.names p q r\n11 1\n.end\n";
  const DriverRun run = Run("stats open.blif");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "mirewick: warning: open.blif: 2 signals without a driver (z, and2_0.q)\n");
}

}  // namespace
}  // namespace mirewick
