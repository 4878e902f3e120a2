#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "analysis/network_values.h"
#include "mirewick.h"
#include "network/network_fixtures.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::MessageOf;
using test::Ports;
using test::Rows;

using Strings = std::vector<std::string>;

const std::string kSource = "mem.pla";

void Load(Network& network, const std::string& text) {
  std::istringstream in(text);
  network.LoadEsop(in, kSource);
}

Strings Describe(const Network& network) {
  Strings lines;
  for (const Node& node : network.GetNodes()) {
    std::string line = Ports(node) + ":";
    for (const std::string& row : Rows(node.GetPLA())) line += " " + row + ";";
    lines.push_back(line);
  }
  return lines;
}

TEST(EsopLoader, ProductNodesAndXorChains) {
  struct Case {
    const char* what;
    const char* pla;
    Strings nodes;
  };
  const Case cases[] = {
      {"two terms", ".i 2\n.o 1\n.ilb a b\n.ob f\n.type esop\n1- 1\n-1 1\n.e\n",
       {"a -> t_0: 1 1;", "b -> t_1: 1 1;", "t_0 t_1 -> f: 01 1; 10 1;"}},
      {"three terms", ".i 2\n.o 1\n.ilb a b\n.ob f\n.type esop\n1- 1\n-0 1\n11 1\n.e\n",
       {"a -> t_0: 1 1;", "b -> t_1: 0 1;", "a b -> t_2: 11 1;",
        "t_0 t_1 -> x_0_0: 01 1; 10 1;", "x_0_0 t_2 -> f: 01 1; 10 1;"}},
      {"a term shared by two outputs, one term alone, a term feeding nothing, a constant term",
       ".i 2\n.o 2\n.ilb a b\n.ob f g\n.type esop\n10 11\n-- 01\n01 00\n.e\n",
       {"a b -> t_0: 10 1;", "-> t_1:  1;", "a b -> t_2: 01 1;", "t_0 -> f: 1 1;",
        "t_0 t_1 -> g: 01 1; 10 1;"}},
  };
  for (const Case& c : cases) {
    Network network;
    Load(network, c.pla);
    EXPECT_EQ(Describe(network), c.nodes) << c.what;
    EXPECT_FALSE(network.AreLevelsValid());
  }
}

TEST(EsopLoader, PortNames) {
  Network network;
  Load(network, ".i 2\n.o 1\n.type esop\n1- 1\n.e\n");
  EXPECT_EQ(network.GetInputNames(), (Strings{"x0", "x1"}));
  EXPECT_EQ(network.GetOutputNames(), Strings{"y0"});
  EXPECT_EQ(Describe(network), (Strings{"x0 -> t_0: 1 1;", "t_0 -> y0: 1 1;"}));
  // Named inputs but unnamed outputs: the outputs still get names (else the network would have no
  // outputs and the output nodes no names).
  Load(network, ".i 2\n.o 1\n.ilb a b\n.type esop\n1- 1\n.e\n");
  EXPECT_EQ(network.GetInputNames(), (Strings{"a", "b"}));
  EXPECT_EQ(network.GetOutputNames(), Strings{"y0"});
}

// Random exclusive sums: every output of the network is the parity of the products that feed it.
TEST(EsopLoader, ComputesTheExclusiveSum) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    const uint32_t nInputs = 1 + random() % 5;
    const uint32_t nOutputs = 1 + random() % 3;
    std::vector<std::string> rows;
    std::string pla = ".i " + std::to_string(nInputs) + "\n.o " + std::to_string(nOutputs) +
                      "\n.type esop\n";
    for (uint32_t k = 0; k < 1 + random() % 8; ++k) {
      std::string row;
      for (uint32_t i = 0; i < nInputs; ++i) row += "01-"[random() % 3];
      row += ' ';
      // Every output gets the first term, so that none is left without one.
      for (uint32_t j = 0; j < nOutputs; ++j) row += k == 0 || random() % 2 ? '1' : '0';
      rows.push_back(row);
      pla += row + "\n";
    }
    Network network;
    Load(network, pla + ".e\n");
    const std::vector<uint64_t> words =
        test::NetworkValues(network).Outputs(test::ExhaustiveWords(nInputs));
    for (uint32_t b = 0; b < (1u << nInputs); ++b) {
      for (uint32_t j = 0; j < nOutputs; ++j) {
        bool parity = false;
        for (const std::string& row : rows) {
          bool product = row[nInputs + 1 + j] == '1';
          for (uint32_t i = 0; i < nInputs; ++i) {
            const bool value = (b >> i) & 1;
            if ((row[i] == '1' && !value) || (row[i] == '0' && value)) product = false;
          }
          parity ^= product;
        }
        ASSERT_EQ(((words[j] >> b) & 1) != 0, parity) << pla << "assignment " << b;
      }
    }
  }
}

TEST(EsopLoader, Failures) {
  Network network;
  Load(network, ".i 1\n.o 1\n.ilb a\n.ob f\n.type esop\n1 1\n.e\n");
  // Another type: refused before anything changes.
  EXPECT_EQ(MessageOf([&] { Load(network, ".i 2\n.o 1\n.type fd\n11 1\n.e\n"); }),
            "Runtime Exception: Network::LoadEsop: PLA is not ESOP type.");
  EXPECT_EQ(network.GetInputNames(), Strings{"a"});
  EXPECT_EQ(network.GetNodeCount(), 2u);
  // An output without terms: the products and the outputs before it are kept.
  EXPECT_EQ(MessageOf([&] {
              Load(network, ".i 2\n.o 3\n.ob f g h\n.type esop\n1- 100\n-1 101\n.e\n");
            }),
            "Runtime Exception: Network::Non-driven output g");
  EXPECT_EQ(Describe(network), (Strings{"x0 -> t_0: 1 1;", "x1 -> t_1: 1 1;",
                                        "t_0 t_1 -> f: 01 1; 10 1;"}));
  // Errors of the PLA reader come through unchanged.
  EXPECT_EQ(MessageOf<IOException>([&] { Load(network, ".i 2\n.o 1\n.type esop\n1x 1\n"); }),
            "I/O Exception: Bad or damaged PLA file: " + kSource);
  EXPECT_EQ(MessageOf<IOException>([&] { network.LoadEsop("/nonexistent/f.pla"); })
                .rfind("I/O Exception: ", 0),
            0u);
}

// Each ESOP file was made from the EPFL circuit of the same name; berkeley-abc proves the network
// equivalent to it, ports matched in order (the ESOP files do not name their ports).
TEST(EsopFiles, PublicFilesAreEquivalentToTheirCircuits) {
  MIREWICK_REQUIRE_BENCHMARKS(esop, "esop");
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  const std::string path = test::TempPath("from_esop.blif");
  for (const auto& entry : std::filesystem::directory_iterator(esop)) {
    const std::string name = entry.path().filename().string();
    const std::string circuit = name.substr(0, name.find('.'));
    SCOPED_TRACE(name);
    Network network;
    if (circuit == "router") {
      // Five of its outputs are constant 0: no term feeds them.
      EXPECT_EQ(MessageOf([&] { network.LoadEsop(entry.path().string()); }),
                "Runtime Exception: Network::Non-driven output y3");
      continue;
    }
    network.LoadEsop(entry.path().string());
    network.SaveBlif(path);
    const std::string output = test::RunCommand("berkeley-abc -c \"cec -n " + path + " " +
                                                (epfl / (circuit + ".blif")).string() + "\"");
    EXPECT_TRUE(test::CecSaysEquivalent(output)) << output;
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace mirewick
