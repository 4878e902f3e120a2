// Small helpers shared by the network tests: networks from BLIF text and readable views of them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "network/network.h"
#include "pla/pla.h"
#include "support/messages.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick::test {

// The name the in-memory readers report in their messages.
inline const std::string kSourceName = "mem.blif";

inline Network BlifNetwork(const std::string& text) {
  Network network;
  std::istringstream in(text);
  network.LoadBlif(in, kSourceName);
  return network;
}

// A one-output cover with named ports and rows in text form ("11 1").
inline PLA Cover(const std::vector<std::string>& inputs, const std::string& output,
                 const std::vector<std::string>& rows = {}) {
  PLA pla(static_cast<uint32_t>(inputs.size()), 1);
  pla.setINames(inputs);
  pla.setOName(0, output);
  for (const std::string& row : rows) {
    const std::size_t blank = row.find(' ');
    pla.AppendTerm(row.substr(0, blank), row.substr(blank + 1));
  }
  return pla;
}

// The rows of a cover in text form, e.g. {"1-0 1", "0-1 1"}.
inline std::vector<std::string> Rows(const PLA& pla) {
  pla.Check();
  std::vector<std::string> rows;
  for (const Term& term : pla.getTerms()) rows.push_back(term.getIM() + " " + term.getOM());
  return rows;
}

// A node in one line: "inputs -> outputs", e.g. "a b -> y".
inline std::string Ports(const Node& node) {
  const PLA& pla = node.GetPLA();
  std::string text;
  for (uint32_t i = 0; i < pla.getNumInputs(); ++i) text += pla.getIName(i) + " ";
  text += "->";
  for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) text += " " + pla.getOName(j);
  return text;
}

inline std::vector<std::string> Names(const std::list<Signal>& signals) {
  std::vector<std::string> names;
  for (const Signal& signal : signals) names.push_back(signal.GetName());
  return names;
}

// Fan-outs of a signal as "output name of the reading node:input number".
inline std::vector<std::string> Fanouts(const Signal& signal) {
  std::vector<std::string> fanouts;
  for (const Signal::Fanout& fanout : signal.GetFanouts()) {
    fanouts.push_back(fanout.first->GetPLA().getOName(0) + ":" + std::to_string(fanout.second));
  }
  return fanouts;
}

// The public circuits of the folders, sorted, up to `maxBytes` each; the sanitizer build keeps to
// files below 100 kB.
inline std::vector<std::filesystem::path> PublicCircuits(
    std::uintmax_t maxBytes = UINTMAX_MAX, std::initializer_list<const char*> folders = {"epfl", "iscas"}) {
  if (kSanitized) maxBytes = std::min<std::uintmax_t>(maxBytes, 100000);
  std::vector<std::filesystem::path> files;
  for (const char* folder : folders) {
    const std::filesystem::path dir = BenchmarkFolder(folder);
    if (dir.empty()) {
      if (BenchmarksRequired()) ADD_FAILURE() << "benchmark folder " << folder << " not found";
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.file_size() <= maxBytes) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A public circuit, read with the reader that fits its format.
inline Network LoadCircuit(const std::filesystem::path& file) {
  Network network;
  if (file.extension() == ".bench") {
    network.LoadBench(file.string());
  } else {
    network.LoadBlif(file.string());
  }
  return network;
}

}  // namespace mirewick::test
