// How the hostile corpus under tests/fixtures/hostile is replayed: each file is named after the
// fuzz target that reads it ("bench-...", "netlist_blif-...") and goes through the same read,
// write and read-back as that target, or after the operation it attacks ("clauses-...": a BLIF
// network's clause form). Shared by the test that pins each file's outcome and the benchmark that
// bounds its time and memory (bench/hostile_corpus.sh).
#pragma once

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "netlist/blif.h"
#include "network/network.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick::test {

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

inline void ReadNetworkFormat(const std::string& path,
                       void (Network::*load)(std::istream&, const std::string&)) {
  ReadWriteRead<Network>(
      path,
      [load](Network& network, std::istream& in, const std::string& name) {
        (network.*load)(in, name);
        network.GenerateSignals();
      },
      [](Network& network, std::ostream& out) { network.SaveBlif(out); });
}

inline Network BlifFile(const std::string& path) {
  Network network;
  network.LoadBlif(path);
  return network;
}

// The fuzz target's round trip for each file-name prefix.
inline const std::map<std::string, std::function<void(const std::string&)>>& Replays() {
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

// The replay of a corpus file, chosen by the prefix of its name; null for an unknown prefix.
inline const std::function<void(const std::string&)>* ReplayOf(const std::string& fileName) {
  const auto replay = Replays().find(fileName.substr(0, fileName.find('-')));
  return replay == Replays().end() ? nullptr : &replay->second;
}

}  // namespace mirewick::test
