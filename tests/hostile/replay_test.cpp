// Replays tests/fixtures/hostile: minimized inputs found by the fuzz targets under fuzz/ and the
// hostile classes of docs/resource-policy.md. Each file is named after the target that reads it
// ("bench-...", "netlist_blif-...") and goes through the same read, write and read-back as that
// target, or after the operation it attacks ("clauses-...": a BLIF network's clause form); it must
// end exactly as recorded here (most in the reader's exception).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "netlist/blif.h"
#include "network/network.h"
#include "pla/pla.h"
#include "sopla/sopla.h"
#include "support/messages.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::FixturePath;
using test::MessageOf;

// Reads `path` into a model, writes the model, and reads the written text back.
template <class Model, class Read, class Write>
void ReadWriteRead(const std::string& path, Read read, Write write,
                   const std::function<void(Model&)>& afterRead = nullptr) {
  Model first;
  std::ifstream in(path, std::ios::binary);
  read(first, in, path);
  if (afterRead) afterRead(first);
  std::ostringstream out;
  write(first, out);
  Model second;
  std::istringstream back(out.str());
  read(second, back, path + " (written)");
}

void ReadNetworkFormat(const std::string& path,
                       void (Network::*load)(std::istream&, const std::string&)) {
  ReadWriteRead<Network>(
      path,
      [load](Network& network, std::istream& in, const std::string& name) {
        (network.*load)(in, name);
        network.GenerateSignals();
      },
      [](Network& network, std::ostream& out) { network.SaveBlif(out); });
}

Network BlifFile(const std::string& path) {
  Network network;
  network.LoadBlif(path);
  return network;
}

// The fuzz target's round trip for each file-name prefix.
const std::map<std::string, std::function<void(const std::string&)>>& Replays() {
  static const std::map<std::string, std::function<void(const std::string&)>> replays = {
      {"blif", [](const std::string& path) { ReadNetworkFormat(path, &Network::LoadBlif); }},
      {"aiger", [](const std::string& path) { ReadNetworkFormat(path, &Network::LoadAAG); }},
      {"aig",
       [](const std::string& path) {
         ReadWriteRead<Network>(
             path,
             [](Network& network, std::istream& in, const std::string& name) {
               network.LoadAIG(in, name);
               network.GenerateSignals();
             },
             [](Network& network, std::ostream& out) { network.SaveBlif(out); });
       }},
      {"esop", [](const std::string& path) { ReadNetworkFormat(path, &Network::LoadEsop); }},
      {"clauses", [](const std::string& path) { (void)BlifFile(path).ToCNF(); }},
      {"decomplement", [](const std::string& path) { BlifFile(path).Decomplement(); }},
      {"bench",
       [](const std::string& path) {
         ReadWriteRead<Network>(
             path,
             [](Network& network, std::istream& in, const std::string& name) {
               network.LoadBench(in, name);
               network.GenerateSignals();
             },
             [](Network& network, std::ostream& out) { network.SaveBench(out); });
       }},
      {"pla",
       [](const std::string& path) {
         // Sets are where a width only the header vouches for is paid.
         ReadWriteRead<PLA>(
             path, [](PLA& pla, std::istream& in, const std::string& name) { pla.ReadPLA(in, name); },
             [](PLA& pla, std::ostream& out) { pla.WritePLA(out); },
             [](PLA& pla) {
               for (uint32_t o = 0; o < pla.getNumOutputs(); ++o) pla.getOnSet(o);
             });
       }},
      {"cnf",
       [](const std::string& path) {
         ReadWriteRead<SoPLA>(
             path, [](SoPLA& cover, std::istream& in, const std::string& name) { cover.ReadCNF(in, name); },
             [](SoPLA& cover, std::ostream& out) { cover.WriteCNF(out); });
       }},
      {"netlist_blif",
       [](const std::string& path) {
         ReadWriteRead<Blif>(
             path, [](Blif& netlist, std::istream& in, const std::string& name) { netlist.LoadBlif(in, name); },
             [](Blif& netlist, std::ostream& out) { netlist.SaveBlif(out); });
       }},
      {"netlist_bench",
       [](const std::string& path) {
         ReadWriteRead<Blif>(
             path, [](Blif& netlist, std::istream& in, const std::string& name) { netlist.LoadBench(in, name); },
             [](Blif& netlist, std::ostream& out) { netlist.SaveBench(out); });
       }},
  };
  return replays;
}

// How each file ends: the full message of the exception, given the path the reader was handed.
struct Outcome {
  const char* file;
  std::function<std::string(const std::string& path)> message;
};

std::string Io(const std::string& text) { return "I/O Exception: " + text; }
std::string Runtime(const std::string& text) { return "Runtime Exception: " + text; }

const std::vector<Outcome>& Outcomes() {
  static const std::vector<Outcome> outcomes = {
      // A property's symbol read after the word that names the property, whose text the read
      // had already reused.
      {"aiger-property-symbol-after-its-word.aag",
       [](const std::string&) { return Io("Network::LoadAAG: wrong file format."); }},
      // A name comment on the last of millions of declared variables would size a name list of
      // hundreds of megabytes.
      {"cnf-declared-variables.cnf",
       [](const std::string& path) {
         return Io("SoPLA::LoadCNF: More variables than the file can use: " + path);
       }},
      // Gate words that expand into covers far larger than their line.
      {"bench-wide-xor.bench",
       [](const std::string&) { return Runtime("SoPLA::RecognizeFunction: too many inputs for XOR"); }},
      {"bench-wide-lut.bench",
       [](const std::string&) { return Runtime("SoPLA::RecognizeFunction: too many inputs for LUT_0X"); }},
      // Widths that only a header vouches for.
      {"pla-wide-header.pla",
       [](const std::string& path) { return Io("Bad or damaged PLA file: " + path); }},
      // One node of six products of twelve literals: 12^6 cubes in the complement that the
      // clause form and the rewriting of OFF-set covers take of every node.
      {"clauses-six-wide-products.blif",
       [](const std::string&) {
         return Runtime("SingleOutputComplement: Too many cubes for the complement (limit 65536)");
       }},
      {"decomplement-six-wide-products.blif",
       [](const std::string&) {
         return Runtime("SingleOutputComplement: Too many cubes for the complement (limit 65536)");
       }},
      {"pla-set-of-wide-empty-cover.pla",
       [](const std::string&) {
         return Runtime("PLA::GenerateOnSet: Too many inputs for the complement: 5000 (limit 1024)");
       }},
  };
  return outcomes;
}

TEST(HostileCorpus, EveryInputEndsAsRecorded) {
  for (const Outcome& outcome : Outcomes()) {
    const std::string file = outcome.file;
    const std::string path = FixturePath("hostile/" + file);
    const auto replay = Replays().find(file.substr(0, file.find('-')));
    ASSERT_NE(replay, Replays().end()) << file << ": no target for its prefix";
    EXPECT_EQ(MessageOf([&] { replay->second(path); }), outcome.message(path)) << file;
  }
}

TEST(HostileCorpus, EveryFileHasARecordedOutcome) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(FixturePath("hostile"))) {
    files.push_back(entry.path().filename().string());
  }
  std::vector<std::string> recorded;
  for (const Outcome& outcome : Outcomes()) recorded.push_back(outcome.file);
  std::sort(files.begin(), files.end());
  std::sort(recorded.begin(), recorded.end());
  EXPECT_EQ(files, recorded);
}

}  // namespace
}  // namespace mirewick
