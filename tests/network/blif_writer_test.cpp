#include <gtest/gtest.h>

#include <algorithm>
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
using test::Cover;
using test::LoadCircuit;
using test::PublicCircuits;
using test::MessageOf;
using test::TempPath;

std::string BlifText(const Network& network) {
  std::ostringstream out;
  network.SaveBlifHeader(out);
  network.SaveBlif(out);
  return out.str();
}

std::string MBlifText(const Network& network) {
  std::ostringstream out;
  network.SaveMBlif(out);
  return out.str();
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A network with one node of two outputs and one constant node over the unnamed input.
Network TwoOutputNetwork() {
  PLA pla(2, 2);
  pla.setINames({"a", "b"});
  pla.setONames({"x", "y"});
  pla.AppendTerm("1-", "10");
  pla.AppendTerm("01", "01");
  Network network(std::vector<std::string>{"a", "b"}, std::vector<std::string>{"x", "y", "k"});
  network.AddNode(Node(pla));
  network.AddNode(Node(Cover({""}, "k", {"- 1"})));
  return network;
}

TEST(BlifWriter, WritesWhatTheReaderRead) {
  struct Case {
    const char* in;
    const char* out;
    const char* reread = nullptr;  // the text after reading the output back, when it differs
  };
  const Case cases[] = {
      {".model m\n.inputs a b\n.outputs y\n.names a b y\n11 1\n.end\n",
       ".model m\n.inputs a b\n.outputs y\n.names a b y\n11 1\n"},
      // No model name, no ports: the bare keywords.
      {".names a y\n1 1\n", ".model N/A\n.inputs\n.outputs\n.names a y\n1 1\n"},
      // Constants: one row over the unnamed input; an empty cover reads as constant 0.
      {".names y\n1\n.names z\n.end\n",
       ".model N/A\n.inputs\n.outputs\n.names y\n 1\n.names z\n 0\n"},
      // OFF-set rows are written as stored; several rows keep their order.
      {".names a b y\n00 0\n1- 0\n", ".model N/A\n.inputs\n.outputs\n.names a b y\n00 0\n1- 0\n"},
      // One row covering everything is a constant, whatever the input was.
      {".names a y\n- 1\n", ".model N/A\n.inputs\n.outputs\n.names y\n 1\n"},
      // With more rows a named input keeps them all: " 1" after ".names a y" would not read back.
      {".names a y\n- 1\n1 1\n", ".model N/A\n.inputs\n.outputs\n.names a y\n- 1\n1 1\n"},
      // The type and control are not kept; the initial value is.
      {".latch d q re clk 0\n", ".model N/A\n.inputs\n.outputs\n.latch d q 0\n"},
  };
  for (const Case& c : cases) {
    const Network network = BlifNetwork(c.in);
    EXPECT_EQ(BlifText(network), c.out) << c.in;
    EXPECT_EQ(BlifText(BlifNetwork(BlifText(network) + ".end\n")), c.reread ? c.reread : c.out)
        << c.in;
  }
}

TEST(BlifWriter, FileFormEndsTheFile) {
  const Network network = BlifNetwork(".model m\n.inputs a\n.outputs y\n.names a y\n0 1\n.end\n");
  const std::string path = TempPath("writer.blif");
  { std::ofstream(path) << "old content that is longer than the new file ...............\n"; }
  network.SaveBlif(path);
  EXPECT_EQ(FileText(path), ".model m\n.inputs a\n.outputs y\n.names a y\n0 1\n.end\n");
  // The whole-file stream form writes the same file.
  std::ostringstream whole;
  WriteBlif(network, whole);
  EXPECT_EQ(whole.str(), FileText(path));
  std::filesystem::remove(path);
}

TEST(BlifWriter, Failures) {
  const Network twoOutputs = TwoOutputNetwork();
  EXPECT_EQ(MessageOf<IOException>([&] { BlifText(twoOutputs); }),
            "I/O Exception: Network::SaveBlif: Multioutput node");

  Network strange;
  PLA dff(3, 1);
  dff.setINames({"d", "e", "c"});
  dff.setOName(0, "q");
  dff.setDFF(true);
  strange.AddNode(Node(dff));
  EXPECT_EQ(MessageOf<IOException>([&] { BlifText(strange); }),
            "I/O Exception: Network::SaveBlif: Strange DFF");
  // Two inputs are accepted; the second one is not written.
  PLA enabled(2, 1);
  enabled.setINames({"d", "e"});
  enabled.setOName(0, "q");
  enabled.setDFF(true);
  strange.GetNodes().front().SetPLA(enabled);
  EXPECT_EQ(BlifText(strange), ".model N/A\n.inputs\n.outputs\n.latch d q\n");

  // A constant with several rows over the unnamed input: the unnamed input is written as nothing.
  Network constant;
  constant.AddNode(Node(Cover({""}, "k", {"- 1", "- 1"})));
  EXPECT_EQ(BlifText(constant), ".model N/A\n.inputs\n.outputs\n.names  k\n 1\n");
  EXPECT_EQ(test::Rows(BlifNetwork(BlifText(constant)).GetNodes().front().GetPLA()),
            std::vector<std::string>{"- 1"});

  // A gate of a cell library has no rows: as a ".names" block it would read back as the constant 0.
  EXPECT_EQ(MessageOf<IOException>([&] { BlifText(BlifNetwork(".gate nand2 A=a B=b O=y\n")); }),
            "I/O Exception: Network::SaveBlif: Gate without a function: nand2 driving y");
  // Names that BLIF words cannot hold.
  for (const std::string& name : std::vector<std::string>{"a b", "a|b", "a#b", "a\\b", std::string("a\0b", 3)}) {
    Network odd({name}, {"y"});
    odd.AddNode(Node(Cover({name}, "y", {"1 1"})));
    const std::string message = MessageOf<IOException>([&] { BlifText(odd); });
    EXPECT_EQ(message.rfind("I/O Exception: Network::SaveBlif: Name the format cannot carry: \"a", 0), 0u)
        << message;
  }
  Network tab({"a\tb"}, {});
  EXPECT_EQ(MessageOf<IOException>([&] { BlifText(tab); }),
            "I/O Exception: Network::SaveBlif: Name the format cannot carry: \"a\\x09b\"");

  Network unnamed;
  unnamed.AddNode(Node(Cover({"a", ""}, "y", {"11 1"})));
  EXPECT_EQ(MessageOf<RuntimeException>([&] { BlifText(unnamed); }),
            "Runtime Exception: Network::SaveBlif: Empty node input name");

  // A gate pin ".gate ... O=" names no output: written, the line would read as another one.
  Network noOutput;
  noOutput.AddNode(Node(Cover({"a"}, "", {"1 1"})));
  EXPECT_EQ(MessageOf<RuntimeException>([&] { BlifText(noOutput); }),
            "Runtime Exception: Network::SaveBlif: Empty node output name");

  const std::string folder = std::filesystem::temp_directory_path().string();
  EXPECT_EQ(MessageOf<IOException>([&] { unnamed.SaveBlif(folder); }),
            "I/O Exception: Network::SaveBlif: Cannot open file: " + folder);
  // A write that fails after the file was opened is not a success.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EQ(MessageOf<IOException>([&] { twoOutputs.SaveMBlif("/dev/full"); }),
              "I/O Exception: Cannot write file: /dev/full");
    const Network one = BlifNetwork(".names a y\n1 1\n");
    EXPECT_EQ(MessageOf<IOException>([&] { one.SaveBlif("/dev/full"); }),
              "I/O Exception: Cannot write file: /dev/full");
  }
}

TEST(BlifWriter, StreamingFormWritesPartsIntoOneFile) {
  const std::string path = TempPath("parts.blif");
  Network first = BlifNetwork(".model top\n.inputs a\n.outputs y\n.names a t\n1 1\n.names t y\n0 1\n");
  Network second = BlifNetwork(".model other\n.inputs b\n.names b z\n1 1\n");
  first.GenerateSignals();
  std::ofstream out;
  first.SaveBlif(path, out, false);
  EXPECT_EQ(first.GetNodeCount(), 0u);
  EXPECT_FALSE(first.FindSignal("t").first);  // the deleted nodes took their signals along
  EXPECT_TRUE(out.is_open());
  second.SaveBlif(path, out, true);
  EXPECT_FALSE(out.is_open());
  EXPECT_EQ(second.GetNodeCount(), 0u);
  // Only the call that opened the stream wrote a header.
  EXPECT_EQ(FileText(path),
            ".model top\n.inputs a\n.outputs y\n.names a t\n1 1\n.names t y\n0 1\n.names b z\n1 1\n.end\n");

  // A failing part leaves its nodes in place.
  Network bad = TwoOutputNetwork();
  std::ofstream again;
  EXPECT_EQ(MessageOf<IOException>([&] { bad.SaveBlif(path, again, true); }),
            "I/O Exception: Network::SaveBlif: Multioutput node");
  EXPECT_EQ(bad.GetNodeCount(), 2u);
  std::filesystem::remove(path);

  const std::string folder = std::filesystem::temp_directory_path().string();
  std::ofstream closed;
  EXPECT_EQ(MessageOf<IOException>([&] { bad.SaveBlif(folder, closed, true); }),
            "I/O Exception: Network::SaveBlif: Cannot open file: " + folder);
}

TEST(MBlifWriter, WritesEveryNodeWithAllItsNames) {
  Network network = TwoOutputNetwork();
  EXPECT_EQ(MBlifText(network),
            ".inputs a b\n.outputs x y k\n"
            ".inames a b\n.onames x y\n1- 10\n01 01\n"
            ".inames [void]\n.onames k\n- 1\n.end\n");
  network.SetName("m");
  const std::string path = TempPath("writer.mblif");
  network.SaveMBlif(path);
  EXPECT_EQ(FileText(path).substr(0, 22), ".model m\n.inputs a b\n.");
  std::filesystem::remove(path);

  // Flip-flops have no form of their own: a node without rows.
  EXPECT_EQ(MBlifText(BlifNetwork(".latch d q\n")), ".inputs\n.outputs\n.inames d\n.onames q\n.end\n");
}

TEST(MBlifWriter, Failures) {
  Network unnamedInput;
  unnamedInput.AddNode(Node(Cover({""}, "y", {"1 1"})));
  EXPECT_EQ(MessageOf<RuntimeException>([&] { MBlifText(unnamedInput); }),
            "Runtime Exception: Network::SaveMBlif: Empty node input name");
  Network unnamedOutput;
  unnamedOutput.AddNode(Node(Cover({"a"}, "", {"1 1"})));
  EXPECT_EQ(MessageOf<RuntimeException>([&] { MBlifText(unnamedOutput); }),
            "Runtime Exception: Network::SaveMBlif: Empty node output name");
  const std::string folder = std::filesystem::temp_directory_path().string();
  EXPECT_EQ(MessageOf<IOException>([&] { unnamedOutput.SaveMBlif(folder); }),
            "I/O Exception: Cannot open file: " + folder);
}

TEST(BlifWriter, PublicCircuitsStayEquivalent) {
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  const std::string path = TempPath("circuit.blif");
  for (const std::filesystem::path& file : PublicCircuits()) {
    // The BENCH reader keeps s27's flip-flops as gates without a cover (not latches), so the
    // written file cannot match the sequential original.
    if (file.filename() == "s27.bench") continue;
    SCOPED_TRACE(file.filename().string());
    const Network network = LoadCircuit(file);
    network.SaveBlif(path);
    EXPECT_TRUE(test::CecSaysEquivalent(test::AbcCec(file.string(), path)));
  }
  std::filesystem::remove(path);
}

// The equivalence check above would prove nothing if it passed on different circuits.
TEST(BlifWriter, EquivalenceCheckNoticesOneChangedRow) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  Network network = LoadCircuit(iscas / "c17.bench");
  PLA& pla = network.GetNodes().back().GetPLA();
  pla.getTerms().front().setLit_dc(0);
  const std::string path = TempPath("changed.blif");
  network.SaveBlif(path);
  const std::string output = test::AbcCec((iscas / "c17.bench").string(), path);
  EXPECT_NE(output.find("NOT EQUIVALENT"), std::string::npos) << output;
  EXPECT_FALSE(test::CecSaysEquivalent(output));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace mirewick
