// `--shard I/N` on fsim and atpg, and `mirewick merge` of the shards' reports: the merge gives back
// what one unsharded run gives, and refuses reports that cannot be the shards of one list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "driver_process.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;
using test::DriverRun;

// Two outputs over a consensus term (the faults of t3 are redundant) and a third over a NAND.
constexpr const char* kCircuit =
    ".model f\n.inputs a b c d e\n.outputs y z w\n"
    ".names a b t1\n11 1\n.names a c t2\n01 1\n.names b c t3\n11 1\n"
    ".names t1 t2 t3 y\n1-- 1\n-1- 1\n--1 1\n"
    ".names y d e z\n1-0 1\n-11 1\n"
    ".names c d e w\n0-- 1\n-0- 1\n--0 1\n.end\n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The status of each fault of a report, by the fault's text.
std::map<std::string, std::string> Statuses(const std::string& report) {
  std::map<std::string, std::string> statuses;
  for (const std::string& line : Lines(report)) {
    const std::size_t tab = line.find('\t');
    statuses[line.substr(0, tab)] = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
  }
  return statuses;
}

class ShardCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::FreshFolder("shard_cli");
    Write("c.blif", kCircuit);
  }
  void TearDown() override { fs::remove_all(dir); }

  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
  std::string Read(const std::string& name) const { return test::Contents(dir / name); }
  DriverRun Run(const std::string& arguments) { return test::RunDriverIn(dir, arguments); }

  fs::path dir;
};

TEST_F(ShardCommand, AShardReportsAndCountsEveryNthFaultOfTheList) {
  for (const std::string command : {"fsim c.blif --random 64", "atpg c.blif"}) {
    ASSERT_EQ(Run(command + " --report full.tsv").exitCode, 0) << command;
    const std::vector<std::string> full = Lines(Read("full.tsv"));
    const std::size_t faults = full.size() - 1;
    ASSERT_GT(faults, 8u);
    for (const int count : {1, 3, 8, 50}) {
      for (int i = 0; i < count; i += count > 3 ? 7 : 1) {
        const std::string shard = std::to_string(i) + "/" + std::to_string(count);
        const DriverRun run = Run(command + " --shard " + shard + " --report part.tsv --json");
        ASSERT_EQ(run.exitCode, 0) << command << " " << shard << ": " << run.err;
        std::string expected = full[0] + '\n';
        uint64_t held = 0;
        for (std::size_t k = i; k < faults; k += count, ++held) expected += full[k + 1] + '\n';
        if (command.rfind("fsim", 0) == 0) {
          EXPECT_EQ(Read("part.tsv"), expected) << shard;
        } else {
          // A shard's pattern indices count through its own test set: only the statuses carry over.
          EXPECT_EQ(Statuses(Read("part.tsv")), Statuses(expected)) << shard;
        }
        EXPECT_NE(run.out.find("\"faults\": " + std::to_string(held) + ","), std::string::npos)
            << command << " " << shard << ": " << run.out;
      }
    }
  }
}

TEST_F(ShardCommand, RefusesAShardThatIsNotIOfN) {
  for (const std::string command : {"fsim c.blif --random 8", "atpg c.blif"}) {
    for (const char* shard : {"3", "3/3", "4/3", "0/0", "-1/2", "1/", "/2", "a/2", "1/2/3", "' 1/2'", "1/+2"}) {
      const DriverRun run = Run(command + " --shard " + shard + " --report r.tsv");
      EXPECT_EQ(run.exitCode, 2) << command << " --shard " << shard << ": " << run.err;
      EXPECT_NE(run.err.find("--shard takes I/N"), std::string::npos) << shard << ": " << run.err;
      EXPECT_TRUE(run.out.empty()) << shard;
      EXPECT_FALSE(fs::exists(dir / "r.tsv")) << shard;
    }
  }
}

}  // namespace
}  // namespace mirewick
