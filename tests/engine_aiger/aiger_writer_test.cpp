// The AIGER writers: the format's rules on a small circuit, and round trips proven by the peers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/aiger_writer.h"
#include "mirewick.h"
#include "support/circuit_files.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using namespace std::string_literals;

Network BlifNetwork(const std::string& text) {
  Network network;
  std::istringstream in(text);
  network.LoadBlif(in, "mem.blif");
  return network;
}

std::string Written(const Network& network, AigerForm form) {
  std::ostringstream out;
  SaveAiger(network, form, out);
  return out.str();
}

// y = a AND NOT b; q loads NOT y and starts at 1; r loads a and starts anywhere.
const char kSmall[] =
    ".model small\n.inputs a b\n.outputs y q\n"
    ".names a b y\n10 1\n"
    ".names y ny\n0 1\n"
    ".latch ny q 1\n"
    ".latch a r 2\n"
    ".end\n";

TEST(AigerWriter, FollowsTheFormatsRules) {
  const Network network = BlifNetwork(kSmall);
  // Inputs 1 and 2, latches 3 and 4, the gate 5 (its larger operand first); M = I + L + A.
  const std::string symbols = "i0 a\ni1 b\nl0 q\nl1 r\no0 y\no1 q\n";
  EXPECT_EQ(Written(network, AigerForm::Ascii),
            "aag 5 2 2 2 1\n2\n4\n6 11 1\n8 2 8\n10\n6\n10 5 2\n" + symbols);
  // The binary form: no input lines, latches by their next state, the gate as the differences
  // 10 - 5 and 5 - 2.
  EXPECT_EQ(Written(network, AigerForm::Binary), "aig 5 2 2 2 1\n11 1\n2 8\n10\n6\n\x05\x03"s + symbols);
}

TEST(AigerWriter, ReadsBackAsTheSameCircuit) {
  // (Not listing q as an output: our readers name such an output's buffer by its symbol, which
  // the latch's symbol already names.)
  std::string text = kSmall;
  text.replace(text.find(".outputs y q"), 12, ".outputs y");
  const Network network = BlifNetwork(text);
  for (const AigerForm form : {AigerForm::Ascii, AigerForm::Binary}) {
    std::istringstream in(Written(network, form));
    Network back;
    form == AigerForm::Ascii ? back.LoadAAG(in, "back.aag") : back.LoadAIG(in, "back.aig");
    EXPECT_EQ(back.GetInputNames(), network.GetInputNames());
    EXPECT_EQ(back.GetOutputNames(), network.GetOutputNames());
    // Written again, it is the same file.
    EXPECT_EQ(Written(back, form), Written(network, form));
  }
}

TEST(AigerWriter, RefusesWhatTheFormatCannotCarry) {
  Network network = BlifNetwork(".model m\n.inputs a\n.outputs y\n.names a y\n1 1\n.end\n");
  network.setIName(0, "a\nb");
  network.GetNodes().front().GetPLA().setIName(0, "a\nb");
  std::ostringstream out;
  EXPECT_THROW(SaveAiger(network, AigerForm::Ascii, out), IOException);
  // A loop has no AND-inverter form.
  const Network loop = BlifNetwork(".model m\n.inputs a\n.outputs y\n.names a z y\n11 1\n.names y z\n1 1\n.end\n");
  EXPECT_THROW(SaveAiger(loop, AigerForm::Binary, out), RuntimeException);
}

struct Circuit {
  std::filesystem::path path;
  std::string Stem() const { return path.stem().string(); }
};

// The fast subset of the public circuits: ISCAS-85 and the small EPFL ones (the script
// bench/aiger_peers.sh runs every circuit).
std::vector<Circuit> PublicCircuits(const std::filesystem::path& iscas, const std::filesystem::path& epfl) {
  std::vector<Circuit> circuits;
  for (const char* name : {"c17", "c432", "c499", "c880", "c1355", "c1908", "c2670", "c3540", "c5315", "c6288", "c7552"}) {
    circuits.push_back({iscas / (std::string(name) + ".bench")});
  }
  if (!test::kSanitized) {
    for (const char* name : {"ctrl", "int2float", "router", "dec", "cavlc", "priority", "i2c"}) {
      circuits.push_back({epfl / (std::string(name) + ".blif")});
    }
  }
  return circuits;
}


TEST(AigerPeers, WrittenFilesAreEquivalentToTheirSource) {
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  for (const Circuit& circuit : PublicCircuits(iscas, epfl)) {
    if (!std::filesystem::exists(circuit.path)) continue;
    const Network network = test::LoadMarkingFlipFlops(circuit.path);
    const std::string aig = test::TempPath(circuit.Stem() + ".aig");
    const std::string aag = test::TempPath(circuit.Stem() + ".aag");
    const std::string blif = test::TempPath(circuit.Stem() + ".blif");
    SaveAiger(network, AigerForm::Binary, aig);
    SaveAiger(network, AigerForm::Ascii, aag);
    EXPECT_TRUE(test::CecSaysEquivalent(test::AbcCec(circuit.path.string(), aig))) << circuit.path << " (aig)";
    // ABC reads only the binary form; the ASCII form is read by our reader and then proven.
    Network back;
    back.LoadAAG(aag);
    back.SaveBlif(blif);
    EXPECT_TRUE(test::CecSaysEquivalent(test::AbcCec(circuit.path.string(), blif))) << circuit.path << " (aag)";
    back.LoadAIG(aig);
    back.SaveBlif(blif);
    EXPECT_TRUE(test::CecSaysEquivalent(test::AbcCec(circuit.path.string(), blif))) << circuit.path << " (aig read back)";
    for (const std::string& file : {aig, aag, blif}) std::filesystem::remove(file);
  }
}

TEST(AigerPeers, YosysFilesReadEquivalent) {
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  MIREWICK_REQUIRE_TOOL("yosys");
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  for (const Circuit& circuit : PublicCircuits(iscas, epfl)) {
    if (circuit.path.extension() != ".blif" || !std::filesystem::exists(circuit.path)) continue;
    for (const bool ascii : {false, true}) {
      const std::string file = test::TempPath(circuit.Stem() + (ascii ? ".aag" : ".aig"));
      const std::string blif = test::TempPath(circuit.Stem() + "_yosys.blif");
      test::RunCommand("yosys -q -p 'read_blif " + circuit.path.string() + "; lut2mux; techmap; aigmap; write_aiger -symbols " +
                       (ascii ? "-ascii " : "") + file + "'");
      Network network;
      ascii ? network.LoadAAG(file) : network.LoadAIG(file);
      network.SaveBlif(blif);
      EXPECT_TRUE(test::CecSaysEquivalent(test::AbcCec(circuit.path.string(), blif))) << file;
      std::filesystem::remove(file);
      std::filesystem::remove(blif);
    }
  }
}

// Sequential behaviour through AIGER and BLIF, proven by ABC's sequential check.
TEST(AigerPeers, SequentialCircuitsKeepTheirBehaviour) {
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  struct Case {
    std::string name;
    std::string source;  // a file ABC reads
  };
  const std::string initialised = test::TempPath("initialised.blif");
  {
    // Latches that start at 1, one loading an inversion: the output tells them apart from 0.
    std::ofstream out(initialised);
    out << ".model init\n.inputs a\n.outputs y\n"
           ".latch ny q 1\n.latch a r 1\n.names q na ny\n11 0\n.names a na\n0 1\n.names q r y\n11 1\n.end\n";
  }
  const Case cases[] = {{"s27", (iscas / "s27.bench").string()}, {"initialised", initialised}};
  for (const Case& c : cases) {
    if (!std::filesystem::exists(c.source)) continue;
    const Network network = test::LoadMarkingFlipFlops(c.source);
    const std::string aig = test::TempPath(c.name + ".aig");
    const std::string blif = test::TempPath(c.name + "_back.blif");
    SaveAiger(network, AigerForm::Binary, aig);
    Network back;
    back.LoadAIG(aig);
    back.SaveBlif(blif);
    for (const std::string& file : {aig, blif}) {
      const std::string output = test::RunCommand("berkeley-abc -c \"dsec " + c.source + " " + file + "\"");
      EXPECT_NE(output.find("Networks are equivalent"), std::string::npos) << c.name << " " << file << ":\n" << output;
      std::filesystem::remove(file);
    }
  }
  std::filesystem::remove(initialised);
}

}  // namespace
}  // namespace mirewick
