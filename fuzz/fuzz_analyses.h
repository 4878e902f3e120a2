// What the fuzz targets do with a network or a netlist they have read: every analysis and every
// writer must end in a result or in the library's own exception, a copy must compare equal to
// its original, and a network's BLIF and BENCH files must read back into a network that compares
// equal to what was written. A wrong answer of this kind aborts, so that
// libFuzzer reports the input.
// The analyses whose cost grows faster than the circuit (cones of every signal, the clause form)
// are left out, and the rest run on small circuits only, so that the targets keep their pace.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "cube/cube.h"
#include "engine/io/aiger_writer.h"
#include "fuzz_support.h"
#include "io/blif_writer.h"
#include "io/cnf_encoding.h"
#include "io/vhdl_names.h"
#include "netlist/blif.h"
#include "network/network.h"

namespace mirewick::fuzz {

// Larger circuits are only read and written back, as before.
constexpr std::size_t kMaxAnalysedNodes = 2000;

// Reads `text` with `read(network, stream)`; a file that one of our writers made and our reader
// refuses is a finding.
template <class Read>
Network ReadWritten(const std::string& text, Read read, const char* what) {
  Network network;
  std::istringstream in(text);
  try {
    read(network, in);
  } catch (const CException& e) {
    std::fprintf(stderr, "%s\n", e.what());
    Finding(what);
  }
  return network;
}

// Writes `network` with `write(network, stream)` and reads it back; written and read once more,
// the copy must compare equal to the first (a format may change the covers' form once, as BENCH
// gate words do, but never what it has read itself).
template <class Write, class Read>
void ReadBackStable(const Network& network, Write write, Read read, const char* what) {
  std::ostringstream first;
  if (!Survives([&] { write(Network(network), first); })) return;
  Network once = ReadWritten(first.str(), read, what);
  std::ostringstream second;
  try {
    write(Network(once), second);
  } catch (const CException& e) {
    std::fprintf(stderr, "%s\nafter reading what was written:\n%s\n", e.what(), first.str().c_str());
    Finding(what);
  }
  Network twice = ReadWritten(second.str(), read, what);
  bool equal = true;
  if (Survives([&] { equal = once == twice; }) && !equal) Finding(what);
}

inline void ExerciseNetwork(const Network& read) {
  if (read.GetNodes().size() > kMaxAnalysedNodes) return;
  Network network(read);
  Network copy(read);
  bool equal = true;
  if (Survives([&] { equal = network == copy; }) && !equal) Finding("a network compares unequal to its copy");

  Survives([&] { network.ComputeLevels(); });
  Survives([&] {
    for (uint32_t k = 0; k < 4; ++k) {
      std::string vector(network.GetInputNames().size(), '-');
      for (std::size_t i = 0; i < vector.size(); ++i) vector[i] = "01-"[(i * 7 + k * 5) % 3];
      network.Simulate(Cube(vector));
    }
  });
  for (int32_t model = 0; model < 5; ++model) Survives([&] { network.GetDelay(model); });
  Survives([&] { network.GetComponents(); });
  Survives([&] {
    if (network.GetSignals().empty()) return;
    network.ExtractCones(network.GetSignals().begin());
    network.ExtractTFI(network.GetSignals().begin());
  });

  std::ostringstream out;
  Survives([&] { network.SaveMBlif(out); });
  Survives([&] { network.SaveDOT(out, true, true); });
  Survives([&] { network.SaveVerilog(out); });
  Survives([&] { WriteCnfEncoding(network, out); });
  Survives([&] { SaveAiger(network, AigerForm::Binary, out); });
  Survives([&] {
    Network renamed(read);
    WriteVhdlRenamed(renamed, out);
  });
  for (const BenchStyle style : {BenchStyle::Plain, BenchStyle::Iscas, BenchStyle::Abc}) {
    Survives([&] {
      Network writer(read);
      writer.SaveBench(out, style);
    });
  }

  ReadBackStable(
      read, [](const Network& n, std::ostream& o) { WriteBlif(n, o); },
      [](Network& n, std::istream& in) { n.LoadBlif(in, "written.blif"); },
      "the BLIF written does not read back as what was written");
  ReadBackStable(
      read, [](Network n, std::ostream& o) { n.SaveBench(o, BenchStyle::Tables); },
      [](Network& n, std::istream& in) { n.LoadBench(in, "written.bench"); },
      "the BENCH written does not read back as what was written");
  // AIGER is only written: its writer gives a symbol the rest of its line, the reader one word.
  Survives([&] { SaveAiger(read, AigerForm::Ascii, out); });
}

inline void ExerciseNetlist(const Blif& read) {
  if (read.GetGateCount() > kMaxAnalysedNodes) return;
  // No comparison with a copy: two gates of one output name pair with the first of them only,
  // so such a netlist is unequal even to itself.
  Blif netlist(read);
  Survives([&] { netlist.GetLevels(false); });
  Survives([&] { netlist.GetLevels(true); });
  Survives([&] { netlist.GetReachedLevels(); });
  Survives([&] { netlist.GetDepth(2, true); });
  Survives([&] { netlist.GetDelay(false); });
  Survives([&] { netlist.AnnotateEffort(); });
  // Only written: the gate-level writers drop what their readers keep (a library gate's word
  // loses its digit, a constant its input's name, BENCH re-recognizes every gate).
  std::ostringstream out;
  Survives([&] { read.SaveBench(out); });
  Survives([&] { read.SaveBlif(out); });
}

}  // namespace mirewick::fuzz
