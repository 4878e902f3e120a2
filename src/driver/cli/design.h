// What one circuit file holds once read, and the formats the command line reads and writes.
#pragma once

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "network/library_gates.h"
#include "network/network.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick::driver {

class Progress;
struct Session;

enum class Format { Blif, MBlif, Bench, Aiger, Aig, Pla, Esop, Cnf, Dot, Vhdl, Verilog };

// The format named by a word such as "blif" or "vhd"; throws UsageError for an unknown word.
Format ParseFormat(const std::string& word);
// The words ParseFormat takes, "blif, mblif, ...", for help texts and errors.
std::string FormatWords();
// The format given by `forced` when it is not empty, else by the extension of `path`.
Format FormatOf(const std::string& path, const std::string& forced);
const char* FormatName(Format format);

// A loaded file: a network (BLIF, BENCH, AIGER in either form, ESOP PLA), a multi-output cover (PLA) or a
// clause cover (CNF). Exactly one of the pointers is set. A PLA file of type esop is read as the
// network of its exclusive sum.
struct Design {
  std::unique_ptr<Network> network;
  std::unique_ptr<PLA> cover;
  std::unique_ptr<SoPLA> clauses;
  // The file's name as the readers give it in their messages ("<stdin>" for standard input).
  std::string source;
  // The network's gates whose type word the reader did not know (see gate_functions.h).
  std::vector<GateUse> gates;

  const char* KindName() const;
};

// Gives library gates their functions (from the session's --genlib and the built-in cells) and
// warns on `warnings` about every gate left without one (gate_functions.h).
Design LoadDesign(const std::string& path, Format format, Progress& progress, Session& session,
                  std::ostream& warnings = std::cerr);

// The design as a network: a cover becomes a network of one node. Throws UsageError for
// clauses, which describe no circuit.
Network& AsNetwork(Design& design);

// How a network is written as CNF: the linear encoding with a variable per signal and per row
// (io/cnf_encoding.h), or the clause form of every node's relation, from its cover and its
// complement (Network::ToCNF), which can be exponentially larger.
enum class CnfForm { Linear, Relation };

// Writes the design in `format` to `path` ("-" for standard output), completely or not at all;
// BENCH files get the gate words of `benchStyle`, by default the format's own words with truth
// tables for the covers they do not name, so that any network can be written and read back; CNF
// files of a network or cover are written in `cnfForm`.
// Throws UsageError when the format cannot express what the design holds. For VHDL the network
// is renamed and split into single-output nodes as VHDL needs (the file lists the new names).
void SaveDesign(Design& design, const std::string& path, Format format,
                BenchStyle benchStyle = BenchStyle::Tables, CnfForm cnfForm = CnfForm::Linear);

}  // namespace mirewick::driver
