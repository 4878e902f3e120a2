// The public circuits: every EPFL and ISCAS file loads as a netlist, comes back equivalent through
// its BLIF form (proven by berkeley-abc), and the combinational BENCH files round-trip exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "netlist/blif.h"
#include "network/network.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;

using test::kSanitized;

// The files of a benchmark folder with this extension; the sanitizer build takes the small ones.
std::vector<fs::path> Circuits(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != extension) continue;
    if (kSanitized && entry.file_size() > 100000) continue;
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void Load(Blif& netlist, const fs::path& file) {
  file.extension() == ".bench" ? netlist.LoadBench(file.string()) : netlist.LoadBlif(file.string());
}

void Load(Network& network, const fs::path& file) {
  file.extension() == ".bench" ? network.LoadBench(file.string()) : network.LoadBlif(file.string());
}

// berkeley-abc's verdict on two circuit files: true only when it reports them equivalent.
bool AbcEquivalent(const fs::path& a, const std::string& b) { return test::CecSaysEquivalent(test::AbcCec(a.string(), b)); }

std::vector<fs::path> AllCircuits(const fs::path& epfl, const fs::path& iscas) {
  std::vector<fs::path> files = Circuits(epfl, ".blif");
  const std::vector<fs::path> bench = Circuits(iscas, ".bench");
  files.insert(files.end(), bench.begin(), bench.end());
  return files;
}

// The network reader is the independent count: one node per gate of the file.
TEST(NetlistBenchmarks, EveryCircuitLoadsWithItsDeclaredCounts) {
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  for (const fs::path& file : AllCircuits(epfl, iscas)) {
    SCOPED_TRACE(file.string());
    Blif netlist;
    Network network;
    Load(netlist, file);
    Load(network, file);
    EXPECT_GT(netlist.GetGateCount(), 0u);
    EXPECT_EQ(netlist.GetInputCount(), network.GetInputCount());
    EXPECT_EQ(netlist.GetOutputCount(), network.GetOutputCount());
    EXPECT_EQ(netlist.GetGateCount(), network.GetNodeCount());
    EXPECT_NO_THROW(netlist.Check());
  }
}

TEST(NetlistBenchmarks, WrittenBlifIsEquivalentToItsSource) {
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  const std::string written = test::TempPath("written.blif");
  for (const fs::path& file : AllCircuits(epfl, iscas)) {
    SCOPED_TRACE(file.string());
    Blif netlist;
    Load(netlist, file);
    netlist.SaveBlif(written);
    EXPECT_TRUE(AbcEquivalent(file, written));
  }
  std::remove(written.c_str());
}

// The check above can fail: one gate of c17 with its phase flipped is caught.
TEST(NetlistBenchmarks, EquivalenceCheckCatchesAPlantedFault) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  const fs::path file = iscas / "c17.bench";
  Blif netlist;
  netlist.LoadBench(file.string());
  const std::string written = test::TempPath("planted.blif");
  netlist.SaveBlif(written);
  EXPECT_TRUE(AbcEquivalent(file, written));
  std::next(netlist.begin(), 3)->setPhase(!std::next(netlist.begin(), 3)->getPhase());
  netlist.SaveBlif(written);
  EXPECT_FALSE(AbcEquivalent(file, written));
  std::remove(written.c_str());
}

TEST(NetlistBenchmarks, CombinationalBenchFilesRoundTrip) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  const std::string written = test::TempPath("round.bench");
  for (const fs::path& file : Circuits(iscas, ".bench")) {
    SCOPED_TRACE(file.string());
    Blif netlist;
    netlist.LoadBench(file.string());
    if (std::any_of(netlist.begin(), netlist.end(), [](const SoPLA& gate) { return gate.isDFF() || gate.isEmpty(); })) {
      continue;  // flip-flops have no cover to compare
    }
    netlist.SaveBench(written);
    Blif back;
    back.LoadBench(written);
    EXPECT_TRUE(back == netlist);
    EXPECT_EQ(back.CountDifferences(netlist), 0);
    EXPECT_EQ(back.GetInputs(), netlist.GetInputs());
    EXPECT_EQ(back.GetOutputs(), netlist.GetOutputs());
  }
  std::remove(written.c_str());
}

// The flip-flops of s27 close loops that the levels reach; the combinational circuits level fully.
TEST(NetlistBenchmarks, SequentialLoopsFailAndCombinationalCircuitsLevel) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  for (const fs::path& file : Circuits(iscas, ".bench")) {
    SCOPED_TRACE(file.string());
    Blif netlist;
    netlist.LoadBench(file.string());
    const bool sequential = std::any_of(netlist.begin(), netlist.end(), [](const SoPLA& gate) { return gate.getFuncName() == "DFF"; });
    if (sequential) {
      EXPECT_THROW(netlist.GetLevels(false), RuntimeException);
    } else {
      EXPECT_GT(netlist.GetLevels(false), 1u);
      EXPECT_TRUE(std::all_of(netlist.begin(), netlist.end(), [](const SoPLA& gate) { return gate.netLevel > 0; }));
    }
  }
}

// The netlist's levels and the network's levels count the same gates from the primary inputs.
TEST(NetlistBenchmarks, LevelsAgreeWithTheNetworkLevels) {
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  for (const fs::path& file : Circuits(epfl, ".blif")) {
    SCOPED_TRACE(file.string());
    Blif netlist;
    Network network;
    Load(netlist, file);
    Load(network, file);
    EXPECT_EQ(netlist.GetLevels(false), network.GetMaxLevel());
  }
}

}  // namespace
}  // namespace mirewick
