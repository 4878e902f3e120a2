/*
 * Drives the mirewick command line end to end: a test writes small circuits into the fixture's
 * folder `dir`, runs the driver there, and checks exit code, standard output, standard error and
 * the files left behind. The exit codes form one contract across the tests: 0 for success, 1 for a
 * file, write or computation that failed, 2 for a request that is refused, and 3 when `compare`
 * finds a difference. Expected texts are mostly literal, so a change in wording, spacing or order
 * breaks them. Within a test the runs share `dir`, so later steps may read files that earlier
 * conversions wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "driver/command_line_fixture.h"
#include "engine/fault/fault_list.h"
#include "engine/sim/pattern_set.h"
#include "mirewick.h"
#include "support/peer_tools.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;
using test::CommandLine;
using test::DriverRun;
using test::RunDriverIn;

TEST_F(CommandLine, HelpAndVersion) {
  EXPECT_EQ(Run("--version").out, "mirewick 0.1\n");
  // The empty entry stands for the program itself, whose help must begin with the bare usage
  // prefix. The others must name their own command there, so help that falls back to the general
  // page fails.
  for (const std::string command : {"", "stats", "convert", "complement", "sets", "compare", "draw", "simulate", "delay",
        "components", "cone"}) {
    const DriverRun run = Run(command + " --help");
    EXPECT_EQ(run.exitCode, 0) << command;
    EXPECT_NE(run.out.find("Usage: mirewick " + command), std::string::npos) << run.out;
  }
}

TEST_F(CommandLine, BadUsageExitsWithTwo) {
  // The out-of-range numbers sit just past a type's limit: 18446744073709551616 is 2^64, one more
  // than an unsigned 64-bit value holds, and 2147483648 is 2^31, one more than a signed 32-bit
  // value holds. A parser that wraps would read them as 0 and -2147483648.
  for (const std::string arguments :
       {"bogus", "stats", "stats --nope c17.bench", "convert c17.bench out.xyz",
        "convert c17.bench noextension", "convert c17.bench out.pla", "complement c17.bench",
        "convert c17.bench out.bench --bench-style nope",
        // Numbers are digits within the option's range, never wrapped around.
        "simulate c17.bench --random -1", "simulate c17.bench --random 18446744073709551616",
        "simulate c17.bench --random 2 --seed -5", "delay c17.bench --model -1", "delay c17.bench --model 2147483648"}) {
    const DriverRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    // Usage errors keep standard output empty, so a script that pipes the answer onward never
    // receives the complaint as data.
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_FALSE(run.err.empty()) << arguments;
  }
  EXPECT_FALSE(fs::exists(dir / "out.pla")) << "a refused conversion leaves no file";
}

TEST_F(CommandLine, StatsPrintsOneRowPerFile) {
  const DriverRun run = Run("stats c17.bench cover.pla");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("c17.bench network"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("cover.pla cover"), std::string::npos) << run.out;

  const DriverRun json = Run("stats --json c17.bench");
  // The six NAND gates of c17 form three levels, for example 11, then 16, then 22.
  EXPECT_NE(json.out.find("\"file\": \"c17.bench\", \"kind\": \"network\", \"inputs\": 5, "
                          "\"outputs\": 2, \"nodes\": 6, \"latches\": 0, \"levels\": 3"),
            std::string::npos)
      << json.out;
}

TEST_F(CommandLine, BadFilesAreReportedOnOneLineEach) {
  // The closing parenthesis is left out, so this file opens but does not parse, while missing.blif
  // cannot be opened at all. Both kinds of failure must be reported without ending the run.
  std::ofstream(dir / "broken.bench", std::ios::binary) << "INPUT(a)\nOUTPUT(y)\ny = NAND(a\n";
  const DriverRun run = Run("stats c17.bench missing.blif broken.bench");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("c17.bench"), std::string::npos) << "good files are still measured";
  EXPECT_NE(run.err.find("mirewick: missing.blif: I/O Exception: Cannot open file: missing.blif\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("mirewick: broken.bench"), std::string::npos) << run.err;
  // Two newlines for two bad files: neither message may spread over a second line.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
  EXPECT_EQ(Run("stats missing.blif").out, "") << "no table without rows";
}

// Rows without their last column, the load time, and the blanks that align it: a slow load
// (a busy machine) widens the column.
std::string WithoutLoadTimes(const std::string& table) {
  // Cuts each row at its last blank, which drops the load time, then trims the padding before it:
  // "c17.bench 6   0.1" becomes "c17.bench 6". A line without blanks stays whole, because npos
  // makes `substr` keep everything. A line of blanks only becomes empty, because npos + 1 is 0.
  std::istringstream lines(table);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    const std::string row = line.substr(0, line.find_last_of(' '));
    kept += row.substr(0, row.find_last_not_of(' ') + 1) + '\n';
  }
  return kept;
}

TEST_F(CommandLine, StatsOnSeveralThreadsReportsInTheFilesOrder) {
  // The largest file is read first on several threads; the report must not show it.
  std::ofstream chain(dir / "big.bench", std::ios::binary);
  // Builds a chain of 2000 inverters: n0 reads a, each later n reads the one before it, and y
  // buffers n1999. Its size makes it the file most likely to finish out of order.
  chain << "INPUT(a)\nOUTPUT(y)\n";
  for (int k = 0; k < 2000; ++k) chain << "n" << k << " = NOT(" << (k == 0 ? "a" : "n" + std::to_string(k - 1)) << ")\n";
  chain << "y = BUFF(n1999)\n";
  // The named stream must be closed before the driver starts, or part of the text could still be
  // in its buffer. The other files are written through temporaries, which close at the end of
  // their statement.
  chain.close();
  std::ofstream(dir / "broken.bench", std::ios::binary) << "INPUT(a)\nOUTPUT(y)\ny = NAND(a\n";
  std::ofstream(dir / "empty.blif", std::ios::binary);
  // Good and bad files alternate, so both the table and the messages have an order that threads
  // could disturb.
  const std::string files = " c17.bench broken.bench big.bench missing.blif empty.blif cover.pla";
  const DriverRun one = Run("stats" + files);
  const DriverRun several = Run("stats --threads 3" + files);
  EXPECT_EQ(one.exitCode, 1);
  EXPECT_EQ(several.exitCode, 1);
  EXPECT_EQ(WithoutLoadTimes(several.out), WithoutLoadTimes(one.out));
  // Messages carry no times, so they are compared byte for byte, unlike the table.
  EXPECT_EQ(several.err, one.err);
  const std::size_t c17 = one.out.find("c17.bench"), big = one.out.find("big.bench"), cover = one.out.find("cover.pla");
  EXPECT_TRUE(c17 < big && big < cover) << one.out;
  EXPECT_LT(one.err.find("broken.bench"), one.err.find("missing.blif")) << one.err;
  EXPECT_EQ(Run("stats --threads 0 c17.bench").exitCode, 2);
}

TEST_F(CommandLine, ConvertWritesTheTargetFormat) {
  DriverRun run = Run("convert c17.bench copy.bench");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Leaves out the level count and the file name, so the same text can be sought in the statistics
  // of both copy.bench and c17.blif.
  const std::string measures = "\"inputs\": 5, \"outputs\": 2, \"nodes\": 6, \"latches\": 0";
  EXPECT_NE(Run("stats --json copy.bench").out.find(measures), std::string::npos);

  // A dash names a standard stream and has no extension to tell the format, hence `--format` for
  // the input and `--to` for the output.
  run = Run("convert --format bench - - --to bench");
  EXPECT_EQ(run.exitCode, 0);
  // The shell opens the input after it has changed into `dir`, so the path is built from `dir` and
  // not given relative to the test's own directory.
  run = RunDriverIn(dir, "convert --format bench - - --to bench", (dir / "c17.bench").string());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("INPUT(1)\n"), std::string::npos) << run.out;

  run = Run("convert c17.bench iscas.bench --bench-style ISCAS");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(test::Contents(dir / "iscas.bench").find("\n10 = NAND(1, 3)\n"), std::string::npos);
  // The default writes the format's own words wherever they name the cover.
  EXPECT_NE(test::Contents(dir / "copy.bench").find("\n10 = nand(1, 3)\n"), std::string::npos);

  // The cover has two rows, 11 for y0 and 0- for y1. Each output becomes a node of its own, which
  // gives the two nodes expected below.
  run = Run("convert cover.pla cover.blif");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(Run("stats --json cover.blif").out.find("\"inputs\": 2, \"outputs\": 2, \"nodes\": 2"),
            std::string::npos)
      << "one single-output node per output";

  std::ofstream(dir / "gate.bench", std::ios::binary) << "INPUT(a)\nINPUT(b)\nOUTPUT(y)\ny = NAND(a, b)\n";
  run = Run("convert gate.bench gate.vhd");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(test::Contents(dir / "gate.vhd").find("entity"), std::string::npos);
  // c17's numeric names are no VHDL identifiers: the file says what they became.
  run = Run("convert c17.bench c17.vhd");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(test::Contents(dir / "c17.vhd").find("    n10 <= not (( n1 and n3 ));\n"), std::string::npos);
  EXPECT_NE(test::Contents(dir / "c17.vhd").find("\n--   1 -> n1\n--   2 -> n2\n"), std::string::npos);

  run = Run("convert cover.pla cover.mblif");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(test::Contents(dir / "cover.mblif").find(".onames y0 y1\n"), std::string::npos);
  run = Run("convert c17.bench c17.blif");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(Run("stats --json c17.blif").out.find(measures), std::string::npos);

  // CNF: by default a variable per signal and per row (the two rows of an XOR), with --cnf-form
  // relation each node's clauses from its cover and its complement, on the signals only.
  std::ofstream(dir / "xor.blif", std::ios::binary) << ".model x\n.inputs a b\n.outputs y\n.names a b y\n10 1\n01 1\n.end\n";
  run = Run("convert xor.blif xor.cnf");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Signals a, b and y plus one variable for each of the two rows make 5. Each row variable takes
  // three clauses to equal its two literals, and y takes three more to equal the OR of the rows: 3
  // + 3 + 3 = 9.
  EXPECT_NE(test::Contents(dir / "xor.cnf").find("\nc 3 y\np cnf 5 9\n"), std::string::npos);
  run = Run("convert xor.blif relation.cnf --cnf-form relation");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Only the three signals remain. The two rows of the cover and the two of its complement (00 and
  // 11) give one clause each, 4 in all.
  EXPECT_NE(test::Contents(dir / "relation.cnf").find("\nc 3 y\np cnf 3 4\n"), std::string::npos);

  run = Run("convert cover.pla copy.pla");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // A file without .type is an fd cover, whose 0 outputs are stored as ~ and written back so.
  EXPECT_EQ(test::Contents(dir / "copy.pla"),
            ".i 2\n.o 2\n.p 2\n\n.ilb a b\n.ob y0 y1\n11 1~\n0- ~1\n.e\n");
}

// A conversion that fails must leave the folder as it found it, whether the output cannot be
// created at all or only the last step, putting the finished file under its name, goes wrong.
TEST_F(CommandLine, FailedWritesLeaveNothingUnderTheName) {
  DriverRun run = Run("convert c17.bench no/such/folder/out.bench");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "mirewick: no/such/folder/out.bench: I/O Exception: Cannot create a file: "
            "no/such/folder/out.bench\n");

  // A folder in the way of the final rename: the staging file must not stay behind.
  fs::create_directory(dir / "taken.bench");
  run = Run("convert c17.bench taken.bench");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(fs::is_directory(dir / "taken.bench"));
  int entries = 0;
  // Counts every entry, so a leftover staging file is noticed whatever its name. The captured
  // stdout.txt and stderr.txt are already deleted by the time the folder is read.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 3) << "c17.bench, cover.pla and the folder only";
}

TEST_F(CommandLine, AnswersThatCannotBeWrittenAreFailures) {
  // /dev/full is a Linux device on which every write fails as if the disk were full. Systems
  // without it skip the test.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::ofstream(dir / "esop.pla", std::ios::binary) << ".i 2\n.o 1\n.type esop\n11 1\n.e\n";
  // Simulation stops at its first failed write: going on through 10^12 vectors would outlast the
  // time limit (exit code 124).
  for (const std::string arguments :
       {"stats c17.bench", "compare c17.bench c17.bench", "delay c17.bench", "components c17.bench",
        "sets cover.pla", "complement cover.pla", "convert c17.bench - --to blif",
        "simulate c17.bench --random 1000000000000"}) {
    // The command is built here because `RunDriverIn` sends standard output to a file of its own,
    // whereas this test has to send it to /dev/full. Only standard error is kept, in err.txt.
    const std::string command = "cd '" + dir.string() + "' && timeout 60 '" MIREWICK_DRIVER_PATH "' " +
                                arguments + " > /dev/full 2> err.txt";
    const int status = std::system(command.c_str());
    // A run ended by a signal maps to -1 and one stopped by `timeout` to 124, so neither can pass
    // for the expected 1.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << arguments;
    EXPECT_NE(test::Contents(dir / "err.txt").find("Cannot write file: <stdout>"), std::string::npos)
        << arguments;
  }
  // An ESOP cover is read as a network, which the cover commands cannot take.
  for (const std::string command : {"sets", "complement"}) {
    const DriverRun run = Run(command + " esop.pla");
    EXPECT_EQ(run.exitCode, 2) << command;
    EXPECT_NE(run.err.find("'esop.pla' holds an ESOP cover"), std::string::npos) << run.err;
  }
}

TEST_F(CommandLine, CoverCommands) {
  DriverRun run = Run("sets cover.pla");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // y0 is 1 on the row 11, and its off-set needs the two rows 0- and -0. y1 is 1 on 0- and 0 on
  // 1-, one row each. Nothing is left over as don't care.
  EXPECT_EQ(run.out,
            "output                   on        off         dc\n"
            "y0                        1          2          0\n"
            "y1                        1          1          0\n");

  run = Run("complement cover.pla");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The complement lists the off-set rows: 0- and -0 for y0, then 1- for y1, hence `.p 3`. The ~
  // marks the output a row says nothing about.
  EXPECT_EQ(run.out, ".i 2\n.o 2\n.p 3\n.type f\n.ilb a b\n.ob y0 y1\n0- 1~\n-0 1~\n1- ~1\n.e\n");
  EXPECT_EQ(Run("complement cover.pla out.pla").exitCode, 0);
  EXPECT_EQ(test::Contents(dir / "out.pla"), run.out);
}

TEST_F(CommandLine, CompareTellsEqualFromDifferent) {
  // Only the inner signals get new names. Inputs, outputs and gates stay as in c17, so the
  // comparison must not depend on inner names.
  std::ofstream(dir / "renamed.bench", std::ios::binary)
      << "INPUT(1)\nINPUT(2)\nINPUT(3)\nINPUT(6)\nINPUT(7)\nOUTPUT(22)\nOUTPUT(23)\n"
         "t10 = NAND(1, 3)\nt11 = NAND(3, 6)\nt16 = NAND(2, t11)\nt19 = NAND(t11, 7)\n"
         "22 = NAND(t10, t16)\n23 = NAND(t16, t19)\n";
  // Keeps the names and wiring of c17 but makes 11 a NOR. The function differs, while
  // `--connectivity` still finds the two equal because it looks past what a node computes.
  std::ofstream(dir / "changed.bench", std::ios::binary)
      << "INPUT(1)\nINPUT(2)\nINPUT(3)\nINPUT(6)\nINPUT(7)\nOUTPUT(22)\nOUTPUT(23)\n"
         "10 = NAND(1, 3)\n11 = NOR(3, 6)\n16 = NAND(2, 11)\n19 = NAND(11, 7)\n"
         "22 = NAND(10, 16)\n23 = NAND(16, 19)\n";
  EXPECT_EQ(Run("compare c17.bench renamed.bench").out, "equal\n");
  EXPECT_EQ(Run("compare c17.bench renamed.bench").exitCode, 0);
  EXPECT_EQ(Run("compare c17.bench changed.bench").out, "different\n");
  // Code 3 lets a script tell a real difference from a file that could not be read, which gives 1
  // below.
  EXPECT_EQ(Run("compare c17.bench changed.bench").exitCode, 3);
  EXPECT_EQ(Run("compare --connectivity c17.bench changed.bench").out, "equal\n");
  EXPECT_EQ(Run("compare c17.bench missing.bench").exitCode, 1);
}

TEST_F(CommandLine, DrawWritesDotAndRendersIt) {
  DriverRun run = Run("draw c17.bench c17.dot");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  EXPECT_EQ(test::Contents(dir / "c17.dot").rfind("digraph", 0), 0u);
  EXPECT_EQ(Run("draw c17.bench c17.txt").exitCode, 2);

  // Without Graphviz on the search path the DOT is kept and the way to render it is shown.
  run = RunDriverIn(dir, "draw c17.bench nodot.svg", "/dev/null", "PATH=/nonexistent");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(fs::exists(dir / "nodot.svg"));
  EXPECT_TRUE(fs::exists(dir / "nodot.dot"));
  EXPECT_NE(run.err.find("dot -Tsvg -o nodot.svg nodot.dot"), std::string::npos) << run.err;

  // Everything above runs without Graphviz. Only the checks that render a picture depend on it.
  if (std::system("command -v dot >/dev/null 2>&1") != 0) GTEST_SKIP() << "Graphviz not installed";
  run = Run("draw --labels --functions c17.bench c17.svg");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(test::Contents(dir / "c17.svg").find("<svg"), std::string::npos);
  // Names that Graphviz would take for its options ("-V" prints its version).
  run = Run("draw c17.bench -- -V.svg");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(test::Contents(dir / "-V.svg").find("<svg"), std::string::npos);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++entries;
  // Only nodot.dot and the requested c17.dot are DOT files, so a successful rendering leaves no
  // intermediate DOT beside its picture.
  EXPECT_EQ(entries, 6) << "the two inputs, c17.dot, nodot.dot and the two pictures";
}

TEST_F(CommandLine, SimulatePrintsOneRowPerVector) {
  std::ofstream(dir / "vectors.txt", std::ios::binary) << "# inputs 1 2 3 6 7\n11111\n0000x\n";
  // For 11111, 10 and 11 are 0, so 16 and 19 are 1, 22 = NAND(0, 1) = 1 and 23 = NAND(1, 1) = 0.
  // For 0000x, 10, 11 and 16 are 1, so 22 is 0, while 19 and with it 23 depend on the unknown
  // input 7. The input x is echoed as a dash and an unknown result is printed as X.
  EXPECT_EQ(Run("simulate c17.bench --vectors vectors.txt").out, "# 1 2 3 6 7 | 22 23\n11111 10\n0000- 0X\n");
  // Stuck at 1 on the stem of 11 turns both readers' results around on 11111.
  EXPECT_EQ(Run("simulate c17.bench --vectors vectors.txt --fault 11=1 --no-header").out, "11111 11\n0000- 0X\n");
  // On the branch into 16 only: 19 still sees 11 = 0.
  EXPECT_EQ(Run("simulate c17.bench --vectors vectors.txt --fault 11@16=1 --no-header").out,
            "11111 11\n0000- 0X\n");
  // `--all` appends the inner nodes after the outputs. The header takes 32 characters and the
  // first row 13, which makes the 45 compared.
  EXPECT_EQ(Run("simulate c17.bench --vectors vectors.txt --all").out.substr(0, 45),
            "# 1 2 3 6 7 | 22 23 10 11 16 19\n11111 100011\n");

  const DriverRun random = Run("simulate c17.bench --random 5 --seed 3");
  // One header line and five rows.
  EXPECT_EQ(std::count(random.out.begin(), random.out.end(), '\n'), 6);
  EXPECT_EQ(Run("simulate c17.bench --random 5 --seed 3").out, random.out) << "seeded runs repeat";

  std::ofstream(dir / "short.txt", std::ios::binary) << "11111\n111\n";
  const DriverRun bad = Run("simulate c17.bench --vectors short.txt");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.err, "mirewick: short.txt:2: I/O Exception: Bad vector: 3 values for 5 inputs: \"111\"\n");
  EXPECT_EQ(Run("simulate c17.bench").exitCode, 2) << "no vectors asked for";
  // A fault without its stuck value is malformed on its face and counts as bad usage. An unknown
  // signal is an ordinary failure, since it takes the circuit to tell.
  EXPECT_EQ(Run("simulate c17.bench --random 1 --fault 11").exitCode, 2);
  EXPECT_EQ(Run("simulate c17.bench --random 1 --fault nosuch=1").exitCode, 1);
}

// The rows the reference simulation gives the random vectors that `simulate --random N --seed S`
// draws, under the fault if any.
std::string ReferenceRows(Network& network, uint64_t count, uint64_t seed, const Fault* fault, bool all) {
  // The generator must get the same input count, vector count and seed as the driver uses, or the
  // rows would differ for reasons unrelated to simulation.
  const engine::PatternSet vectors = engine::PatternSet::Random(network.GetInputCount(), count, seed);
  std::string rows;
  for (uint64_t k = 0; k < count; ++k) {
    const std::string vector = vectors.Vector(k);
    rows += vector + ' ';
    // The value indexes the literal, so it must lie between 0 and 3: 0 and 1 print as themselves,
    // 2 as X and 3 as a question mark.
    for (const int32_t value : network.Simulate(Cube(vector), fault, all)) rows += "01X?"[value];
    rows += '\n';
  }
  return rows;
}

TEST_F(CommandLine, SimulateGivesTheReferenceRowsOverSeveralPasses) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  const std::string c432 = (iscas / "c432.bench").string();
  Network network;
  network.LoadBench(c432);
  // A stem and a branch of a signal read twice, and an output under a branch that does not read it
  // (the output's value is replaced all the same).
  const std::vector<Fault> faults = engine::ListFaults(network);
  // A fault with a nonempty `branch` sits on the connection into one reader. Finding the first one
  // supplies a signal and a reader that really belong together.
  const auto branched = std::find_if(faults.begin(), faults.end(), [](const Fault& f) { return !f.branch.empty(); });
  ASSERT_NE(branched, faults.end());
  // An empty `branch` places the fault on the stem, so all readers of the signal see it.
  const Fault stem{branched->signal, "", true};
  const Fault branch = *branched;
  const Fault output{network.getOName(0), branched->branch, true};
  const auto text = [](const Fault& f) { return " --fault '" + engine::FaultText(f) + "'"; };
  struct Case {
    std::string options;
    const Fault* fault;
    bool all;
  };
  // The first case is the fault-free baseline. Each option text starts with a blank so that it can
  // be appended to the command as it is, and the pointers refer to locals that outlive the loop.
  const std::vector<Case> cases = {{"", nullptr, false},
                                   {text(stem), &stem, false},
                                   {text(branch), &branch, false},
                                   {text(output), &output, false},
                                   {" --all" + text(stem), &stem, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(Run("simulate '" + c432 + "' --random 600 --seed 4 --no-header" + c.options).out,
              ReferenceRows(network, 600, 4, c.fault, c.all))
        << c.options;
  }
}

TEST_F(CommandLine, FaultsListsAndFsimGrades) {
  // c17 has 5 inputs and 6 gates, and signals 3, 11 and 16 each branch to two readers: 5 + 6 + 6 =
  // 17 places, each stuck at 0 or at 1, give 34 faults. Collapsing equivalent ones leaves 22.
  EXPECT_EQ(Run("faults c17.bench --json").out.substr(0, 32), "{\"faults\": 34, \"collapsed\": 22, ");
  const DriverRun list = Run("faults c17.bench");
  EXPECT_EQ(list.out.substr(0, 35), "# 34 faults, 22 collapsed\n1=1\n2=1\n3");
  // The header adds one line to the 22 collapsed faults, and below one line to the full 34.
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 23);
  const std::string full = Run("faults c17.bench --all").out;
  EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 35);

  // Grading works on the collapsed list, so the total is 22 and not 34.
  EXPECT_EQ(Run("fsim c17.bench --random 200 --json").out,
            "{\"faults\": 22, \"detected\": 22, \"undetected\": 0, \"coverage\": 1.000000, \"patterns\": 200}\n");
  // Two patterns leave faults undetected; the report names each fault's first detecting pattern.
  std::ofstream(dir / "two.txt", std::ios::binary) << "11111\n00000\n";
  const DriverRun two = Run("fsim c17.bench --patterns two.txt --report report.tsv --threads 2");
  EXPECT_EQ(two.exitCode, 0);
  EXPECT_NE(two.out.find("undetected  "), std::string::npos);
  const std::string report = test::Contents(dir / "report.tsv");
  EXPECT_EQ(report.substr(0, 21), "fault\tstatus\tpattern\n");
  EXPECT_NE(report.find("\tdetected\t1\n"), std::string::npos);
  EXPECT_NE(report.find("\tundetected\t-\n"), std::string::npos);
  // The header and one row for each of the 22 faults, detected or not, even with two threads
  // sharing the work.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 23);
}

TEST_F(CommandLine, FsimRefusesWhatItCannotGrade) {
  std::ofstream(dir / "bad.txt", std::ios::binary) << "11111\n11z11\n";
  // y reads z and z reads y with no latch between them, so no order of evaluation exists.
  std::ofstream(dir / "loop.blif", std::ios::binary)
      << ".model l\n.inputs a\n.outputs y\n.names a z y\n11 1\n.names y z\n1 1\n.end\n";
  // Each case pairs the arguments with an exit code and a part of the message. Limits visible in
  // the arguments give 2. A bad pattern file, a loop or an oversized run give 1. The limit
  // 17179869184 is 2^34, which 10^11 patterns exceed even at one value each.
  const std::vector<std::pair<std::string, std::pair<int, std::string>>> cases = {
      {"fsim c17.bench --patterns bad.txt", {1, "bad.txt:2: I/O Exception: Bad vector: 'z' is not 0, 1, - or x"}},
      {"fsim c17.bench --random 0", {2, "--random needs at least 1 pattern"}},
      {"fsim c17.bench --random 5 --threads 100000", {2, "--threads 100000 is not between 1 and"}},
      {"fsim c17.bench --random 5 --threads 0", {2, "--threads 0 is not between 1 and"}},
      {"fsim c17.bench", {2, "fsim needs --patterns FILE or --random N"}},
      {"fsim loop.blif --random 5", {1, "combinational loop through node y"}},
      {"fsim c17.bench --random 100000000000", {1, "exceed the limit of 17179869184 values"}},
  };
  for (const auto& [arguments, expected] : cases) {
    const DriverRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, expected.first) << arguments;
    EXPECT_NE(run.err.find(expected.second), std::string::npos) << arguments << ": " << run.err;
  }
}

TEST_F(CommandLine, DelayComponentsAndCones) {
  // Model 1: every NAND has fan-in 2 (38/15), and the longest path has three of them.
  EXPECT_EQ(Run("delay c17.bench --model 1").out,
            "delay 7.6\naverage output delay 7.6\nminimum output delay 7.6\n");
  // The number 9 is well formed, so this is a failure with code 1, unlike the unparsable model
  // numbers that give 2.
  EXPECT_EQ(Run("delay c17.bench --model 9").exitCode, 1);
  EXPECT_EQ(Run("components c17.bench").out, "1\n");

  DriverRun run = Run("cone c17.bench 11 - --to bench --tfi");
  // The fan-in cone of 11 holds that gate and its two inputs, and 11 itself becomes the output.
  EXPECT_EQ(run.out, "INPUT(3)\nINPUT(6)\nOUTPUT(11)\n\n11 = nand(3, 6)\n") << run.err;
  run = Run("cone c17.bench 11 fanout.bench --fanout --branch 16");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string fanout = test::Contents(dir / "fanout.bench");
  EXPECT_NE(fanout.find("16 = nand(2, 11)"), std::string::npos) << fanout;
  EXPECT_EQ(fanout.find("19 = "), std::string::npos) << "19 reads 11 through another branch";
  EXPECT_EQ(Run("cone c17.bench nosuch out.bench").exitCode, 2);
}

TEST_F(CommandLine, StatsOfARealCircuit) {
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  const DriverRun run = Run("stats --json '" + (epfl / "adder.blif").string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\"inputs\": 256, \"outputs\": 129, \"nodes\": 1020"), std::string::npos)
      << run.out;
}

// EPFL circuits consist of covers no gate word names (hyp's among them); written as BENCH and
// read back, a circuit keeps its function, as berkeley-abc proves.
TEST_F(CommandLine, BenchRoundTripOfRealCircuitsIsEquivalent) {
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  for (const char* name : {"int2float", "sin"}) {
    // Leaves out the larger circuit in sanitized builds, yet the loop still checks int2float
    // there.
    if (test::kSanitized && std::string(name) == "sin") continue;
    SCOPED_TRACE(name);
    const std::string source = (epfl / (std::string(name) + ".blif")).string();
    DriverRun run = Run("convert '" + source + "' copy.bench");
    // Stops the whole test, because copy.bench is reused for each circuit and a failed conversion
    // could leave the previous one to be compared.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Shows that the circuit really contains covers written as lookup tables, the form this round
    // trip is meant to exercise.
    EXPECT_NE(test::Contents(dir / "copy.bench").find(" = LUT_0X"), std::string::npos);
    run = Run("convert copy.bench copy.blif");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string output = test::AbcCec(source, (dir / "copy.blif").string());
    EXPECT_TRUE(test::CecSaysEquivalent(output)) << output;
  }
}

// A DFF line is a flip-flop for every command: counted as a latch, written as ".latch" in BLIF and
// as DFF again in BENCH (left as the reader keeps it, BLIF would get a constant 0).
TEST_F(CommandLine, BenchFlipFlopsStayFlipFlops) {
  // q feeds d and d feeds q, a cycle that is legal only because the flip-flop breaks it.
  std::ofstream(dir / "seq.bench", std::ios::binary)
      << "INPUT(a)\nOUTPUT(y)\nq = DFF(d)\nd = NAND(a, q)\ny = NOT(q)\n";
  EXPECT_NE(Run("stats --json seq.bench").out.find("\"latches\": 1"), std::string::npos);
  DriverRun run = Run("convert seq.bench seq.blif");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(test::Contents(dir / "seq.blif").find("\n.latch d q\n"), std::string::npos);
  run = Run("convert seq.blif back.bench");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(test::Contents(dir / "back.bench").find("\nq = DFF(d)\n"), std::string::npos);
}

TEST_F(CommandLine, EsopCoversAreReadAsNetworks) {
  // The rows overlap on 11. Under exclusive OR they cancel there, so y is a XOR b, whereas an
  // ordinary cover would give a OR b.
  std::ofstream(dir / "xor.pla", std::ios::binary)
      << ".i 2\n.o 1\n.ilb a b\n.ob y\n.type esop\n.p 2\n1- 1\n-1 1\n.e\n";
  const DriverRun run = Run("convert xor.pla xor.blif");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(Run("stats --json xor.blif").out.find("\"kind\": \"network\", \"inputs\": 2"),
            std::string::npos);
}

}  // namespace
}  // namespace mirewick
