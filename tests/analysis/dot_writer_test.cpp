#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mirewick.h"
#include "network/network_fixtures.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using test::MessageOf;

std::string Dot(Network& network, bool edgeLabels = false, bool nodeFunctions = false) {
  std::ostringstream out;
  network.SaveDOT(out, edgeLabels, nodeFunctions);
  return out.str();
}

const std::string kHeader = "digraph network {\n   edge[dir = back];\n";

std::string Port(const std::string& id, const std::string& label, const std::string& shape) {
  return "   " + id + " [label = \"" + label + "\", shape = " + shape +
         ", color = coral, fillcolor = coral];\n";
}

const char kAndBlif[] = ".model m\n.inputs a b\n.outputs y\n.names a b y\n11 1\n.end\n";

TEST(DotWriter, WritesPortsNodesAndEdges) {
  Network network = BlifNetwork(kAndBlif);
  const std::string ports = kHeader + Port("pi0", "a", "triangle") + Port("pi1", "b", "triangle") +
                            Port("po0", "y", "invtriangle");
  EXPECT_EQ(Dot(network), ports + "n0 [label = \"n0\"]\n\n"
                                  "   n0 -> pi0;\n   n0 -> pi1;\n   po0 -> n0;\n}\n");
  // Edge labels name the signal; output edges never carry one. The node's label is its cover.
  EXPECT_EQ(Dot(network, true, true),
            ports + "n0 [label = \".i 2\n.o 1\n.p 1\n.type f\n.ilb a b\n.ob y\n11 1\n.e\n\"]\n\n"
                    "   n0 -> pi0 [label = \"a\"];\n   n0 -> pi1 [label = \"b\"];\n"
                    "   po0 -> n0;\n}\n");
}

TEST(DotWriter, EdgeSources) {
  // An input wired straight to an output points at the input's own id; a node reading a signal
  // twice gets two edges; a signal nobody reads gets none; a quote in a name is escaped.
  Network network = BlifNetwork(
      ".model m\n.inputs a \"q\n.outputs \"q y\n.names a a t\n11 1\n.names t y\n1 1\n"
      ".names a z\n1 1\n.end\n");
  const std::string dot = Dot(network, true);
  EXPECT_NE(dot.find("   pi1 [label = \"\\\"q\", shape = triangle"), std::string::npos) << dot;
  EXPECT_NE(dot.find("\n\n   n0 -> pi0 [label = \"a\"];\n   n0 -> pi0 [label = \"a\"];\n"
                     "   n2 -> pi0 [label = \"a\"];\n   n1 -> n0 [label = \"t\"];\n"
                     "   po0 -> pi1;\n   po1 -> n1;\n}\n"),
            std::string::npos)
      << dot;
}

// A signal that is neither an input nor driven (here the unnamed signal every constant reads, a
// dangling node input and an undriven output) is drawn as a plain-text node of its own.
TEST(DotWriter, UndrivenSignalsGetTheirOwnNode) {
  Network network = BlifNetwork(
      ".model m\n.inputs a\n.outputs y w\n.names one\n1\n.names one loose y\n11 1\n.end\n");
  EXPECT_EQ(Dot(network), kHeader + Port("pi0", "a", "triangle") + Port("po0", "y", "invtriangle") +
                              Port("po1", "w", "invtriangle") +
                              "n0 [label = \"n0\"]\nn1 [label = \"n1\"]\n"
                              "u0 [label = \"w\", shape = plaintext]\n"
                              "u1 [label = \"\", shape = plaintext]\n"
                              "u2 [label = \"loose\", shape = plaintext]\n\n"
                              "   n1 -> n0;\n   n0 -> u1;\n   n1 -> u2;\n"
                              "   po0 -> n1;\n   po1 -> u0;\n}\n");
}

TEST(DotWriter, Failures) {
  Network network = BlifNetwork(kAndBlif);
  network.GenerateSignals();
  network.DeleteSignal("y");
  std::ostringstream out;
  EXPECT_EQ(MessageOf([&] { network.SaveDOT(out, false, false); }),
            "I/O Exception: Network::SaveDOT: signal not found");
  // What came before the output edge stays written.
  EXPECT_EQ(out.str(), kHeader + Port("pi0", "a", "triangle") + Port("pi1", "b", "triangle") +
                           Port("po0", "y", "invtriangle") +
                           "n0 [label = \"n0\"]\n\n   n0 -> pi0;\n   n0 -> pi1;\n");
  EXPECT_EQ(MessageOf([&] { network.SaveDOT("/nonexistent/g.dot", false, false); }),
            "I/O Exception: Network::SaveDOT: Cannot open file: /nonexistent/g.dot");
  Network full = BlifNetwork(kAndBlif);
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EQ(MessageOf([&] { full.SaveDOT("/dev/full", true, true); }),
              "I/O Exception: Cannot write file: /dev/full");
  }
}

// Graphviz renders the picture of every small ISCAS circuit, with and without both options, without
// a word on its error stream. (Every circuit was rendered once by hand; the large ones take
// Graphviz minutes to lay out, too long for every test run.)
TEST(DotFiles, GraphvizRendersThemWithoutWarnings) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_TOOL("dot");
  const std::string dot = test::TempPath("picture.dot");
  const std::string svg = test::TempPath("picture.svg");
  const char* circuits[] = {"c17", "s27", "c432"};
  for (const char* circuit : circuits) {
    Network network;
    network.LoadBench((iscas / (std::string(circuit) + ".bench")).string());
    for (const bool edgeLabels : {false, true}) {
      for (const bool nodeFunctions : {false, true}) {
        if (test::kSanitized && (edgeLabels != nodeFunctions)) continue;
        SCOPED_TRACE(std::string(circuit) + (edgeLabels ? " labels" : "") +
                     (nodeFunctions ? " functions" : ""));
        network.SaveDOT(dot, edgeLabels, nodeFunctions);
        EXPECT_EQ(test::RunCommand("dot -Tsvg " + dot + " -o " + svg + " 2>&1 && echo rendered"),
                  "rendered\n");
        EXPECT_GT(std::filesystem::file_size(svg), 1000u);
      }
    }
  }
  // Undriven signals and quoted names too.
  Network network = BlifNetwork(
      ".model m\n.inputs a \"q\\\\\n.outputs y w\n.names one\n1\n.names one \"q\\\\ y\n11 1\n.end\n");
  network.SaveDOT(dot, true, true);
  EXPECT_EQ(test::RunCommand("dot -Tsvg " + dot + " -o " + svg + " 2>&1 && echo rendered"), "rendered\n");
  std::filesystem::remove(dot);
  std::filesystem::remove(svg);
}

}  // namespace
}  // namespace mirewick
