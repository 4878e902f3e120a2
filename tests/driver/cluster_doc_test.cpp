// The GNU parallel line of docs/cluster.md, run as written through the shell against the built
// binary: its merge must be the unsharded run's report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "driver_process.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;

// The documented line that starts with `start`, and the line after it.
std::string DocumentedLines(const std::string& start) {
  std::istringstream doc(test::Contents(fs::path(MIREWICK_SOURCE_DIR) / "docs" / "cluster.md"));
  for (std::string line; std::getline(doc, line);) {
    if (line.rfind(start, 0) != 0) continue;
    std::string next;
    std::getline(doc, next);
    return line + '\n' + next + '\n';
  }
  return "";
}

TEST(ClusterDoc, TheGnuParallelLineMergesIntoTheUnshardedReport) {
  if (std::system("command -v parallel > /dev/null 2>&1") != 0) GTEST_SKIP() << "GNU parallel is not installed";
  const std::string lines = DocumentedLines("parallel mirewick fsim c.bench");
  ASSERT_NE(lines.find("mirewick merge r{0..7}.tsv -o c.tsv"), std::string::npos) << lines;
  const fs::path dir = test::FreshFolder("cluster_doc");
  std::ofstream(dir / "c.bench") << "INPUT(a)\nINPUT(b)\nINPUT(c)\nINPUT(d)\nOUTPUT(y)\nOUTPUT(z)\n"
                                    "n1 = NAND(a, b)\nn2 = NOR(b, c)\nn3 = XOR(n1, d)\n"
                                    "y = AND(n3, n2)\nz = OR(n1, c)\n";
  std::ofstream(dir / "run.sh") << lines;
  const std::string bin = fs::path(MIREWICK_DRIVER_PATH).parent_path().string();
  const std::string command = "cd '" + dir.string() + "' && PATH='" + bin + "':\"$PATH\" bash -e run.sh > out.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << test::Contents(dir / "out.txt");
  const test::DriverRun whole = test::RunDriverIn(dir, "fsim c.bench --random 10000 --report full.tsv");
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  EXPECT_EQ(test::Contents(dir / "c.tsv"), test::Contents(dir / "full.tsv"));
  EXPECT_GT(test::Contents(dir / "full.tsv").size(), std::string("fault\tstatus\tpattern\n").size());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace mirewick
