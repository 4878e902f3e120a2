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

// Splits at line ends. A final newline adds no empty entry, so a report of n faults gives n + 1
// entries with the header at 0, and fault k stands at k + 1. The tests below lean on that offset.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The pattern stays text because it is converted to a number only for rows whose status is
// "detected".
struct Row {
  std::string fault, status, pattern;
};

// A report line's three tab-separated fields.
Row Fields(const std::string& line) {
  // The line must hold two tabs. For "a=0\tdetected\t7" they are at 3 and 12, so the middle field
  // starts at 4 and has 12 - 3 - 1 = 8 characters.
  const std::size_t first = line.find('\t');
  const std::size_t second = line.find('\t', first + 1);
  return {line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)};
}

// The status of each fault of a report, by the fault's text.
std::map<std::string, std::string> Statuses(const std::string& report) {
  // The header line goes in as well, as "fault" with the value "status". That does no harm when
  // two maps are compared, but a count of faults must take one off. The map also drops the order
  // of the rows and the pattern column.
  std::map<std::string, std::string> statuses;
  for (const std::string& line : Lines(report)) statuses[Fields(line).fault] = Fields(line).status;
  return statuses;
}

// Holds the folder in which shards, merges and unsharded runs leave their files. Names such as
// r0.tsv and p0.txt are reused by later runs within a test, so a test must read them before it
// starts the next round.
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

  // Runs `command` once per shard of `count` (its report r<I>.tsv, with "{}" in `command` replaced by
  // I), then merges them with `mergeOptions`; returns the merge's run.
  DriverRun RunShardsAndMerge(const std::string& command, int count, const std::string& mergeOptions) {
    std::string reports;
    for (int i = 0; i < count; ++i) {
      std::string arguments = command;
      // Each search starts from the beginning again; it ends because the digits put in never
      // contain "{}".
      for (std::size_t at; (at = arguments.find("{}")) != std::string::npos;) {
        arguments.replace(at, 2, std::to_string(i));
      }
      const DriverRun run = Run(arguments + " --shard " + std::to_string(i) + "/" + std::to_string(count) +
                                " --report r" + std::to_string(i) + ".tsv");
      // A failed shard is noted and the merge still runs. An ASSERT would not compile here, since
      // it returns without a value and this method returns a DriverRun.
      EXPECT_EQ(run.exitCode, 0) << arguments << ": " << run.err;
      // The reports are named in shard order, which the merge depends on: the same files in
      // another order are refused.
      reports += " r" + std::to_string(i) + ".tsv";
    }
    return Run("merge" + reports + " " + mergeOptions);
  }

  // The circuits the merges are checked on: the fixture, and c880 when the benchmarks are there
  // (a failure when MIREWICK_REQUIRE_BENCHMARKS asks for them).
  std::vector<std::string> Circuits() const {
    std::vector<std::string> circuits = {"c.blif"};
    const fs::path iscas = test::BenchmarkFolder("iscas");
    if (!iscas.empty()) {
      // The entries are pasted into command lines as they are, so the path brings its own quotes.
      circuits.push_back("'" + (iscas / "c880.bench").string() + "'");
    } else if (test::BenchmarksRequired()) {
      ADD_FAILURE() << "benchmark folder iscas not found under " << test::BenchmarksDir();
    }
    return circuits;
  }

  fs::path dir;
};

TEST_F(ShardCommand, AShardReportsAndCountsEveryNthFaultOfTheList) {
  for (const std::string command : {"fsim c.blif --random 64", "atpg c.blif"}) {
    ASSERT_EQ(Run(command + " --report full.tsv").exitCode, 0) << command;
    const std::vector<std::string> full = Lines(Read("full.tsv"));
    const std::size_t faults = full.size() - 1;
    // More than 8 faults, so with 8 shards each one holds at least one fault. With 50 shards and
    // the fixture's 34 faults, those from 34 on are empty.
    ASSERT_GT(faults, 8u);
    for (const int count : {1, 3, 8, 50}) {
      // Up to 3 shards are all tried, larger splits only at every seventh: 0 and 7 of 8, and 0, 7,
      // 14 up to 49 of 50. Of the latter, 35, 42 and 49 hold no fault and must still give a header
      // and a count of 0.
      for (int i = 0; i < count; i += count > 3 ? 7 : 1) {
        const std::string shard = std::to_string(i) + "/" + std::to_string(count);
        const DriverRun run = Run(command + " --shard " + shard + " --report part.tsv --json");
        ASSERT_EQ(run.exitCode, 0) << command << " " << shard << ": " << run.err;
        std::string expected = full[0] + '\n';
        uint64_t held = 0;
        // Shard i holds the faults i, i + count, i + 2 * count and so on. For 1/3 of 34 faults
        // these are 1, 4, up to 31, which makes 11. The + 1 steps over the header.
        for (std::size_t k = i; k < faults; k += count, ++held) expected += full[k + 1] + '\n';
        // Tests for a prefix. Fault simulation applies the same vectors in every shard, so here
        // even the pattern column must agree and the bytes can be compared.
        if (command.rfind("fsim", 0) == 0) {
          EXPECT_EQ(Read("part.tsv"), expected) << shard;
        } else {
          // A shard's pattern indices count through its own test set: only the statuses carry over.
          EXPECT_EQ(Statuses(Read("part.tsv")), Statuses(expected)) << shard;
        }
        // The comma closes the number, so an expected 1 does not match a reported 11.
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
      // Exit code 2 marks a wrong command line, as against 1 for bad file contents, and it must
      // come before anything is printed or written.
      EXPECT_EQ(run.exitCode, 2) << command << " --shard " << shard << ": " << run.err;
      EXPECT_NE(run.err.find("--shard takes I/N"), std::string::npos) << shard << ": " << run.err;
      EXPECT_TRUE(run.out.empty()) << shard;
      EXPECT_FALSE(fs::exists(dir / "r.tsv")) << shard;
    }
  }
}

TEST_F(ShardCommand, MergedFsimShardsGiveTheUnshardedReportByteForByte) {
  for (const std::string& circuit : Circuits()) {
    // The fixed seed gives the unsharded run and all shards the same 300 patterns; without it the
    // reports could not be compared byte for byte.
    const std::string command = "fsim " + circuit + " --random 300 --seed 5";
    ASSERT_EQ(Run(command + " --report full.tsv").exitCode, 0) << circuit;
    // 40 shards are more than the fixture has faults, so the merge must also take reports that
    // hold only a header.
    for (const int count : {1, 3, 8, 40}) {
      const DriverRun merge = RunShardsAndMerge(command, count, "-o merged.tsv --json");
      ASSERT_EQ(merge.exitCode, 0) << circuit << " " << count << ": " << merge.err;
      EXPECT_EQ(Read("merged.tsv"), Read("full.tsv")) << circuit << " in " << count << " shards";
      const std::map<std::string, std::string> statuses = Statuses(Read("full.tsv"));
      uint64_t detected = 0;
      for (const auto& [fault, status] : statuses) detected += status == "detected" ? 1 : 0;
      // The expected figures come from the unsharded report, not from the merged one. The - 1
      // takes off the header's entry in the map.
      EXPECT_NE(merge.out.find("\"faults\": " + std::to_string(statuses.size() - 1) + ", \"detected\": " +
                               std::to_string(detected) + ","),
                std::string::npos)
          << merge.out;
    }
  }
}

TEST_F(ShardCommand, MergedAtpgShardsKeepEveryStatusAndTheirPatternsDetectWhatTheyClaim) {
  for (const std::string& circuit : Circuits()) {
    ASSERT_EQ(Run("atpg " + circuit + " --report full.tsv").exitCode, 0) << circuit;
    const std::map<std::string, std::string> unsharded = Statuses(Read("full.tsv"));
    const int count = 4;
    std::string patterns;
    // Pattern files are listed in the order of the reports, because the merge pairs them by
    // position.
    for (int i = 0; i < count; ++i) patterns += " p" + std::to_string(i) + ".txt";
    const DriverRun merge = RunShardsAndMerge("atpg " + circuit + " -o p{}.txt", count,
                                              "-o merged.tsv --patterns" + patterns + " --patterns-out all.txt");
    ASSERT_EQ(merge.exitCode, 0) << circuit << ": " << merge.err;
    EXPECT_EQ(Statuses(Read("merged.tsv")), unsharded) << circuit;
    // The joined set detects every fault the merge calls detected, each by the very vector its
    // shard's report named in its shard's file.
    ASSERT_EQ(Run("fsim " + circuit + " --patterns all.txt --report check.tsv").exitCode, 0) << circuit;
    const std::map<std::string, std::string> checked = Statuses(Read("check.tsv"));
    const std::vector<std::string> all = Lines(Read("all.txt"));
    std::vector<std::vector<std::string>> reports, vectors;
    for (int i = 0; i < count; ++i) {
      reports.push_back(Lines(Read("r" + std::to_string(i) + ".tsv")));
      vectors.push_back(Lines(Read("p" + std::to_string(i) + ".txt")));
    }
    const std::vector<std::string> merged = Lines(Read("merged.tsv"));
    // Undoes the split: fault k is in shard k % count, at row k / count + 1 below that report's
    // header. With 4 shards, fault 6 is in r2.tsv at entry 2.
    for (std::size_t k = 0; k + 1 < merged.size(); ++k) {
      const Row row = Fields(merged[k + 1]);
      if (row.status != "detected") continue;
      EXPECT_EQ(checked.at(row.fault), "detected") << circuit << ": " << row.fault;
      const Row own = Fields(reports[k % count].at(k / count + 1));
      // The two indices may differ, as one counts through the joined file and the other through
      // the shard's, so the vectors themselves are compared. Both are used directly as line
      // numbers, which needs one vector per line and no header. An index past the end throws and
      // fails the test.
      EXPECT_EQ(all.at(std::stoull(row.pattern)), vectors[k % count].at(std::stoull(own.pattern)))
          << circuit << ": " << row.fault << " at " << row.pattern << ", in its shard at " << own.pattern;
    }
  }
}

// With the circuit, the joined patterns are covered again: a subset of them that keeps every
// status, and whose fault simulation gives each detected fault the pattern the merge names.
TEST_F(ShardCommand, MergeWithTheCircuitCoversTheJoinedPatternsAgain) {
  for (const std::string& circuit : Circuits()) {
    ASSERT_EQ(Run("atpg " + circuit + " --report full.tsv").exitCode, 0) << circuit;
    const int count = 4;
    std::string patterns;
    std::size_t joined = 0;
    for (int i = 0; i < count; ++i) patterns += " p" + std::to_string(i) + ".txt";
    const DriverRun merge = RunShardsAndMerge("atpg " + circuit + " -o p{}.txt", count,
                                              "-o merged.tsv --patterns" + patterns + " --patterns-out all.txt --circuit " +
                                                  circuit + " --threads 2 --json");
    ASSERT_EQ(merge.exitCode, 0) << circuit << ": " << merge.err;
    // Counted only after the shards have run, since they write these files. The sum is the upper
    // bound for the covered set.
    for (int i = 0; i < count; ++i) joined += Lines(Read("p" + std::to_string(i) + ".txt")).size();
    const std::vector<std::string> all = Lines(Read("all.txt"));
    EXPECT_LE(all.size(), joined) << circuit;
    EXPECT_GT(all.size(), 0u) << circuit;
    EXPECT_EQ(Statuses(Read("merged.tsv")), Statuses(Read("full.tsv"))) << circuit;
    ASSERT_EQ(Run("fsim " + circuit + " --patterns all.txt --report check.tsv").exitCode, 0) << circuit;
    const std::vector<std::string> merged = Lines(Read("merged.tsv")), checked = Lines(Read("check.tsv"));
    // Must be fatal: the loop below uses one index for both reports.
    ASSERT_EQ(merged.size(), checked.size()) << circuit;
    uint64_t detected = 0;
    for (std::size_t k = 1; k < merged.size(); ++k) {
      // Other rows are passed over because fault simulation cannot prove a fault redundant, so its
      // status for them may differ from the merge's.
      if (Fields(merged[k]).status != "detected") continue;
      ++detected;
      // Compares the whole row, so the pattern index must be the one that simulating all.txt
      // reports, not just some vector that detects the fault.
      EXPECT_EQ(merged[k], checked[k]) << circuit;
    }
    const std::string key = "\"detected\": " + std::to_string(detected);
    const std::size_t at = merge.out.find(key);
    ASSERT_NE(at, std::string::npos) << merge.out;
    // The figure may be the last in its object or not, so either a comma or a brace may follow. A
    // digit there would mean that only the start of a longer number matched.
    EXPECT_NE(std::string(",}").find(merge.out.at(at + key.size())), std::string::npos) << merge.out;
  }
}

// First makes three good shards, whose r and p files the cases then combine with damaged ones.
// Each damaged file has a single defect, so the message shows which check caught it.
TEST_F(ShardCommand, MergeRefusesReportsThatCannotBeTheShardsOfOneList) {
  // The fixture's 34 faults split 3 ways hold 12, 11 and 11.
  ASSERT_EQ(RunShardsAndMerge("atpg c.blif -o p{}.txt", 3, "").exitCode, 0);
  const std::string header = "fault\tstatus\tpattern\n";
  // Only the header loses a column; the rows below it remain those of a good shard.
  Write("bad_header.tsv", "fault\tstatus\n" + Read("r1.tsv").substr(header.size()));
  Write("two_fields.tsv", header + "a=0\tdetected\n");
  Write("four_fields.tsv", header + "a=0\tdetected\t0\t1\n");
  Write("empty_field.tsv", header + "a=0\t\t0\n");
  Write("bad_index.tsv", header + "a=0\tdetected\tseven\n");
  // A well-formed row whose index is out of range only in relation to a pattern file, so the
  // refusal must come from the comparison with one.txt and its single vector.
  Write("far.tsv", header + "a=0\tdetected\t999\n");
  Write("one.txt", "00000\n");
  Write("none.txt", "# no patterns\n");
  // Four values, where the fixture has five inputs.
  Write("width.txt", "0000\n");
  std::string zeros;
  // As many vectors as p0.txt has, so that all indices stay in range and the merge gets as far as
  // simulating the circuit, where the detections turn out to be missing.
  for (std::size_t line = 0; line < Lines(Read("p0.txt")).size(); ++line) zeros += "00000\n";
  Write("zeros.txt", zeros);
  std::string renamed = kCircuit;  // the same circuit with t3 named u3: other faults
  // Overwriting the "t" destroys the match, so the loop ends. The logic stays the same and only
  // the name of the net changes, which is enough to make the fault list another one.
  for (std::size_t at; (at = renamed.find("t3")) != std::string::npos;) renamed[at] = 'u';
  Write("other.blif", renamed);
  Write("wide.blif", ".model g\n.inputs a b c d e f\n.outputs y\n.names a b c d e f y\n111111 1\n.end\n");
  // Code 1 stands for reports or patterns that do not fit, 2 for options that do not. Shards of
  // one list never grow from one to the next, so the sizes 11, 12, 11 of the first case and 11, 12
  // of the second cannot be right.
  const struct {
    const char* arguments;
    int exitCode;
    const char* message;
  } cases[] = {
      {"merge r1.tsv r0.tsv r2.tsv", 1, "cannot be the 3 shards"},
      {"merge r2.tsv r0.tsv", 1, "cannot be the 2 shards"},
      {"merge r0.tsv r1.tsv r2.tsv r0.tsv", 1, "cannot be the 4 shards"},
      {"merge r0.tsv bad_header.tsv r2.tsv", 1, "bad_header.tsv:1: I/O Exception: Not a fault report"},
      {"merge two_fields.tsv", 1, "two_fields.tsv:2: I/O Exception: Bad report row"},
      {"merge four_fields.tsv", 1, "four_fields.tsv:2: I/O Exception: Bad report row"},
      {"merge empty_field.tsv", 1, "empty_field.tsv:2: I/O Exception: Bad report row"},
      {"merge bad_index.tsv", 1, "bad_index.tsv:2: I/O Exception: Bad report row"},
      {"merge missing.tsv", 1, "Cannot open file"},
      {"merge far.tsv --patterns one.txt", 1, "names pattern 999, but one.txt has 1 patterns"},
      {"merge r0.tsv r1.tsv r2.tsv --patterns p0.txt p1.txt none.txt", 1, "but none.txt has 0 patterns"},
      {"merge r0.tsv r1.tsv r2.tsv --patterns p0.txt p1.txt width.txt", 1, "width.txt:1: I/O Exception: Bad vector"},
      {"merge r0.tsv r1.tsv r2.tsv --patterns p0.txt p1.txt", 2, "one file per report"},
      {"merge r0.tsv r1.tsv r2.tsv --patterns-out all.txt", 2, "--patterns-out needs"},
      {"merge r0.tsv r1.tsv r2.tsv --circuit c.blif", 2, "--circuit needs"},
      {"merge r0.tsv r1.tsv r2.tsv --patterns p0.txt p1.txt p2.txt --circuit c.blif --threads 0", 2, "--threads"},
      {"merge r0.tsv r1.tsv r2.tsv --patterns zeros.txt p1.txt p2.txt --circuit c.blif", 1,
       "no pattern of the shards' files detects it"},
      {"merge r0.tsv r1.tsv r2.tsv --patterns p0.txt p1.txt p2.txt --circuit other.blif", 1, "not the shards' circuit"},
      {"merge r0.tsv r1.tsv r2.tsv --patterns p0.txt p1.txt p2.txt --circuit wide.blif", 1, "not the shards' circuit"},
      {"merge", 2, "reports is required"},
  };
  for (const auto& c : cases) {
    // Adds the second output only where pattern files are given, as the option is refused without
    // them. The space after "--patterns" keeps a bare --patterns-out from counting as such.
    const DriverRun run = Run(std::string(c.arguments) + " -o merged.tsv" +
                              (std::string(c.arguments).find("--patterns ") != std::string::npos
                                   ? " --patterns-out all.txt"
                                   : ""));
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.arguments;
    // A refused merge must leave neither of its outputs behind, even when the fault is found late,
    // as with the wrong circuit.
    EXPECT_FALSE(fs::exists(dir / "merged.tsv")) << c.arguments;
    EXPECT_FALSE(fs::exists(dir / "all.txt")) << c.arguments;
    // Clears up after a case that did write, so its failure does not spread to the cases after it.
    fs::remove(dir / "merged.tsv");
    fs::remove(dir / "all.txt");
  }
}

}  // namespace
}  // namespace mirewick
