// `mirewick atpg`: the summary, the pattern file and the report, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "driver_process.h"
#include "mirewick.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;
using test::DriverRun;

// Commands run inside the test's own folder, so they can name files without a path, and the folder
// goes away with whatever they wrote.
class AtpgCommand : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::FreshFolder("atpg_cli"); }
  void TearDown() override { fs::remove_all(dir); }

  // The temporary stream closes at the end of the statement, so the file is complete before the
  // driver reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
  DriverRun Run(const std::string& arguments) { return test::RunDriverIn(dir, arguments); }

  fs::path dir;
};

// y = ab + a'c + bc, where bc is implied by the other two terms: with b = c = 1, either ab or a'c
// is already 1. Forcing t3 to 0 therefore never changes y, which gives the circuit an undetectable
// fault.
constexpr const char* kRedundant =
    ".model r\n.inputs a b c\n.outputs y\n"
    ".names a b t1\n11 1\n.names a c t2\n01 1\n.names b c t3\n11 1\n"
    ".names t1 t2 t3 y\n1-- 1\n-1- 1\n--1 1\n.end\n";

TEST_F(AtpgCommand, WritesPatternsAndAReportThatTheReferenceConfirms) {
  Write("r.blif", kRedundant);
  const DriverRun run = Run("atpg r.blif -o p.txt --report r.tsv --json");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // With no aborted fault, each report row must be either redundant or detected, as the loop below
  // demands.
  EXPECT_NE(run.out.find("\"aborted\": 0"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"redundant\": "), std::string::npos);
  Network network;
  network.LoadBlif((dir / "r.blif").string());
  std::vector<std::string> patterns;
  std::istringstream lines(test::Contents(dir / "p.txt"));
  for (std::string line; std::getline(lines, line);) patterns.push_back(line);
  ASSERT_FALSE(patterns.empty());
  std::istringstream report(test::Contents(dir / "r.tsv"));
  std::string line;
  std::getline(report, line);
  EXPECT_EQ(line, "fault\tstatus\tpattern");
  int redundant = 0;
  while (std::getline(report, line)) {
    std::istringstream fields(line);
    std::string fault, status, pattern;
    fields >> fault >> status >> pattern;
    if (status == "redundant") {
      ++redundant;
      EXPECT_EQ(pattern, "-");
      continue;
    }
    ASSERT_EQ(status, "detected") << line;
    // The name splits at the first '@' and the last '='. For example, "t3@y=0" gives "t3", "y" and
    // false. Without an '@', find returns npos, the largest value, so min picks the '=' and the
    // second field stays empty.
    const std::size_t at = fault.find('@');
    const std::size_t eq = fault.rfind('=');
    Fault parsed{fault.substr(0, std::min(at, eq)), at == std::string::npos ? "" : fault.substr(at + 1, eq - at - 1),
                 fault[eq + 1] == '1'};
    // The report's pattern number is a zero-based line index into the pattern file, and at()
    // throws if it points past the end.
    const std::string& vector = patterns.at(std::stoul(pattern));
    // The claimed pattern is simulated with and without the fault, and the outputs must differ for
    // the detection to count.
    EXPECT_NE(network.Simulate(Cube(vector)), network.Simulate(Cube(vector), &parsed)) << line;
  }
  // Without this check, a run that reported no redundant fault at all would pass the loop.
  EXPECT_GT(redundant, 0);
}

TEST_F(AtpgCommand, RefusesWhatItCannotDoWithItsExitCode) {
  Write("loop.blif", ".model l\n.inputs a\n.outputs y\n.names a z y\n11 1\n.names y z\n1 1\n.end\n");
  Write("r.blif", kRedundant);
  // Trouble with the circuit file gives exit code 1, a bad option value 2. Only a fragment of each
  // message is compared, so its wording may change around it.
  const struct {
    const char* arguments;
    int exitCode;
    const char* message;
  } cases[] = {
      {"atpg loop.blif", 1, "combinational loop"},
      {"atpg missing.blif", 1, "Cannot open file"},
      {"atpg r.blif --conflicts 0", 2, "--conflicts"},
      {"atpg r.blif --threads 0", 2, "--threads"},
      {"atpg r.blif --compact most", 2, "none, static or full"},
      {"atpg r.blif --fill 2", 2, "0, 1 or random"},
  };
  for (const auto& c : cases) {
    const DriverRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    // A refused run must not print a partial summary.
    EXPECT_TRUE(run.out.empty()) << c.arguments;
  }
}

}  // namespace
}  // namespace mirewick
