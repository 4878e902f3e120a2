// A genlib gate library; the gates of a small mapped circuit given their functions by it; and a
// circuit with one gate of every library cell of plain names, its pins given in reverse order:
// bound, each node must compute its cell's function over the signals its pins name (checked at
// every input combination), and the circuit goes through the network analyses and writers
// (fuzz_analyses.h).
#include <cctype>
#include <string>
#include <vector>

#include "cube/cube.h"
#include "fuzz_analyses.h"
#include "fuzz_support.h"
#include "network/gate_library.h"
#include "network/network.h"

using mirewick::GateLibrary;
using mirewick::GateUse;
using mirewick::LibraryCell;
using mirewick::Network;

namespace {

// Every gate name of the seed with pins of several shapes, so that matching is exercised.
constexpr const char* kMapped =
    ".model m\n.inputs a b c\n.outputs y\n"
    ".gate zero Y=k\n.gate inv A=a Y=n\n.gate nand2 A=a B=b Y=p\n.gate nand2 B=n Y=q\n"
    ".gate aoi21 A1=a A2=b B=c Y=r\n.gate xor2 A=p B=q Y=s\n.gate dff D=s Q=t\n.end\n";

constexpr uint32_t kMaxCheckedCells = 16;
constexpr uint32_t kMaxCheckedPins = 6;

bool Plain(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

// The cells whose names follow a GATE word of the text, as far as the library holds them.
std::vector<const LibraryCell*> NamedCells(const std::string& text, const GateLibrary& library) {
  std::vector<const LibraryCell*> cells;
  std::istringstream words(text);
  std::string word, name;
  while (cells.size() < kMaxCheckedCells && words >> word) {
    if (word != "GATE" || !(words >> name)) continue;
    const LibraryCell* cell = library.Find(name);
    if (cell == nullptr || !Plain(cell->name) || !Plain(cell->output) || cell->inputs.size() > kMaxCheckedPins) continue;
    bool plain = true;
    for (const std::string& pin : cell->inputs) plain = plain && Plain(pin) && pin != cell->output;
    if (plain) cells.push_back(cell);
  }
  return cells;
}

// Gate k drives o<k>; pin p of a cell reads input i<p>.
std::string CircuitOf(const std::vector<const LibraryCell*>& cells) {
  std::string text = ".model cells\n.inputs";
  for (uint32_t p = 0; p < kMaxCheckedPins; ++p) text += " i" + std::to_string(p);
  text += "\n.outputs";
  for (std::size_t k = 0; k < cells.size(); ++k) text += " o" + std::to_string(k);
  text += '\n';
  for (std::size_t k = 0; k < cells.size(); ++k) {
    text += ".gate " + cells[k]->name;
    for (std::size_t p = cells[k]->inputs.size(); p-- > 0;) text += ' ' + cells[k]->inputs[p] + "=i" + std::to_string(p);
    text += ' ' + cells[k]->output + "=o" + std::to_string(k) + '\n';
  }
  return text + ".end\n";
}

bool CellValue(const LibraryCell& cell, uint32_t combination) {
  for (const std::string& row : cell.rows) {
    bool inside = true;
    for (std::size_t p = 0; p < row.size() && inside; ++p) {
      const bool bit = (combination >> p) & 1;
      inside = row[p] == '-' || (row[p] == '1') == bit;
    }
    if (inside) return true;
  }
  return false;
}

// The node's value when input i<p> holds bit p of the combination.
bool NodeValue(const mirewick::PLA& pla, uint32_t combination) {
  std::string vector(pla.getNumInputs(), '0');
  for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
    const std::string name = pla.getIName(i);
    if (name.size() == 2 && name[0] == 'i') vector[i] = (combination >> (name[1] - '0')) & 1 ? '1' : '0';
  }
  return pla.Simulate(mirewick::Cube(vector))[0] == mirewick::Lit_1;
}

void CheckCells(const std::vector<const LibraryCell*>& cells, const GateLibrary& library) {
  Network network;
  std::vector<GateUse> gates;
  std::istringstream text(CircuitOf(cells));
  if (!mirewick::fuzz::Survives([&] {
        network.LoadBlif(text, "cells.blif", &gates);
        mirewick::BindLibraryGates(network, gates, &library, "cells.blif");
      })) {
    return;
  }
  for (const mirewick::Node& node : network.GetNodes()) {
    const std::string output = node.GetPLA().getOName(0);
    const std::size_t k = output.size() > 1 && output[0] == 'o' ? std::stoul(output.substr(1)) : cells.size();
    if (k >= cells.size()) mirewick::fuzz::Finding("a bound circuit has a node no gate made");
    for (uint32_t combination = 0; combination < (1u << kMaxCheckedPins); ++combination) {
      bool value = false;
      if (!mirewick::fuzz::Survives([&] { value = NodeValue(node.GetPLA(), combination); }) ||
          value != CellValue(*cells[k], combination)) {
        mirewick::fuzz::Finding("a bound gate does not compute its library cell's function");
      }
    }
  }
  network.GenerateSignals();
  mirewick::fuzz::ExerciseNetwork(network);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  GateLibrary library;
  std::istringstream in(input);
  if (!mirewick::fuzz::Survives([&] { library.ReadGenlib(in, "fuzz.genlib"); })) return 0;
  Network network;
  std::vector<GateUse> gates;
  std::istringstream mapped(kMapped);
  network.LoadBlif(mapped, "mapped.blif", &gates);
  mirewick::fuzz::Survives([&] {
    mirewick::BindLibraryGates(network, gates, &library, "mapped.blif");
    network.GenerateSignals();
    network.Check();
  });
  CheckCells(NamedCells(input, library), library);
  return 0;
}
