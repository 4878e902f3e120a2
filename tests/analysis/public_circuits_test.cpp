// The analyses on the public benchmark circuits, checked against independent tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "mirewick.h"
#include "analysis/analysis_fixtures.h"
#include "network/network_fixtures.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;
using test::LoadCircuit;
using test::RunCommand;
using test::TempPath;

// The EPFL and ISCAS circuits; the sanitizer build keeps to the small files. s27 is left out: the
// BENCH reader keeps its flip-flops as gates without a cover, so no tool reads it as we do.
std::vector<fs::path> PublicCircuits() {
  std::vector<fs::path> files = test::PublicCircuits();
  files.erase(std::remove_if(files.begin(), files.end(),
                             [](const fs::path& file) { return file.filename() == "s27.bench"; }),
              files.end());
  return files;
}

// The level count berkeley-abc prints for a BLIF file.
int AbcLevels(const fs::path& file) {
  const std::string output = RunCommand("berkeley-abc -c \"read_blif " + file.string() + "; print_stats\"");
  std::smatch match;
  static const std::regex lev("lev *= *([0-9]+)");
  return std::regex_search(output, match, lev) ? std::stoi(match[1]) : -1;
}

TEST(PublicCircuits, LevelsSurviveABlifRoundTripAndMatchAbc) {
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  const bool abc = test::HasTool("berkeley-abc");
  for (const fs::path& file : PublicCircuits()) {
    SCOPED_TRACE(file.filename().string());
    Network network = LoadCircuit(file);
    const uint32_t depth = network.GetMaxLevel();
    std::stringstream text;
    network.SaveBlifHeader(text);
    network.SaveBlif(text);
    Network again;
    again.LoadBlif(text, "again.blif");
    EXPECT_EQ(again.GetMaxLevel(), depth);
    EXPECT_TRUE(test::DriversComeFirst(network, network.GetTopologicalOrder()));
    if (abc && file.extension() == ".blif") {
      EXPECT_EQ(AbcLevels(file), static_cast<int>(depth));
    }
  }
}

// yosys evaluates each vector on a BLIF file of the circuit (berkeley-abc's translation for BENCH
// files): one "eval" per vector, the outputs in our output order.
std::vector<std::vector<int>> YosysValues(const fs::path& file, const Network& network,
                                          const std::vector<std::string>& vectors) {
  std::string blif = file.string();
  if (file.extension() == ".bench") {
    blif = TempPath("peer.blif");
    RunCommand("berkeley-abc -c \"read_bench " + file.string() + "; write_blif " + blif + "\"");
  }
  const std::string script = TempPath("peer.ys");
  {
    std::ofstream out(script);
    out << "read_blif " << blif << '\n';
    for (const std::string& vector : vectors) {
      out << "eval";
      for (uint32_t i = 0; i < network.GetInputCount(); ++i) {
        out << " -set " << network.getIName(i) << ' ' << vector[i];
      }
      for (uint32_t o = 0; o < network.GetOutputCount(); ++o) out << " -show " << network.getOName(o);
      out << '\n';
    }
  }
  const std::string output = RunCommand("yosys -s " + script);
  std::vector<std::vector<int>> values;
  std::istringstream lines(output);
  static const std::regex result("Eval result: .* = 1'(.)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, result)) continue;
    if (values.empty() || values.back().size() == network.GetOutputCount()) values.emplace_back();
    const char bit = match[1].str()[0];
    values.back().push_back(bit == '0' ? 0 : bit == '1' ? 1 : 2);
  }
  fs::remove(script);
  return values;
}

std::vector<std::string> RandomVectors(uint32_t width, int count, std::mt19937& random) {
  std::vector<std::string> vectors(count);
  for (std::string& vector : vectors) {
    for (uint32_t i = 0; i < width; ++i) vector += static_cast<char>('0' + random() % 2);
  }
  return vectors;
}

TEST(PublicCircuits, SimulationAgreesWithYosys) {
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  MIREWICK_REQUIRE_TOOL("yosys");
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  std::mt19937 random(2024);
  for (const fs::path& file : PublicCircuits()) {
    SCOPED_TRACE(file.filename().string());
    Network network = LoadCircuit(file);
    const std::vector<std::string> vectors = RandomVectors(network.GetInputCount(), 3, random);
    std::vector<std::vector<int>> ours;
    for (const std::string& vector : vectors) {
      const std::vector<int32_t> values = network.Simulate(Cube(vector));
      ours.emplace_back(values.begin(), values.end());
    }
    EXPECT_EQ(YosysValues(file, network, vectors), ours);
  }
}

// The comparison above proves something only if it can fail: a changed row must show.
TEST(PublicCircuits, YosysComparisonNoticesAChangedRow) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_TOOL("yosys");
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  const fs::path file = iscas / "c17.bench";
  Network network = LoadCircuit(file);
  // With 01000, N16 = 0 and N19 = 1: N23 = NAND(N16, N19) is 1, the changed row "-1 0" gives 0.
  const std::vector<std::string> vectors{"00000", "01111", "01000", "10101"};
  const std::vector<std::vector<int>> peer = YosysValues(file, network, vectors);
  network.GetNodes().back().GetPLA().getTerms().front().setLit_dc(0);
  std::vector<std::vector<int>> ours;
  for (const std::string& vector : vectors) {
    const std::vector<int32_t> values = network.Simulate(Cube(vector));
    ours.emplace_back(values.begin(), values.end());
  }
  ASSERT_EQ(peer.size(), vectors.size());
  EXPECT_NE(peer, ours);
}

}  // namespace
}  // namespace mirewick
