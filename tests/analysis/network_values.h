// An independent evaluator of combinational networks for the format tests, so that a reader can
// be checked against the function a file defines.
#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "network/network.h"
#include "pla/pla.h"

namespace mirewick::test {

// The outputs of a combinational network for 64 input assignments at once: bit b of every word
// belongs to assignment b. Covers are read directly (a row is the AND of its literals; an "f"
// cover is the OR of its rows, an "r" cover the complement of that), independent of the library's
// own simulation. An output that depends on an undriven signal is an error.
class NetworkValues {
 public:
  explicit NetworkValues(const Network& source) : network(source) {
    for (const Node& node : network.GetNodes()) {
      for (uint32_t j = 0; j < node.GetPLA().getNumOutputs(); ++j) {
        drivers[node.GetPLA().getOName(j)] = {&node, j};
      }
    }
  }

  std::vector<uint64_t> Outputs(const std::vector<uint64_t>& inputWords) {
    values.clear();
    for (uint32_t i = 0; i < network.GetInputCount(); ++i) {
      values[network.getIName(i)] = inputWords.at(i);
    }
    std::vector<uint64_t> result;
    for (uint32_t k = 0; k < network.GetOutputCount(); ++k) result.push_back(Value(network.getOName(k)));
    return result;
  }

 private:
  uint64_t Value(const std::string& name) {
    if (const auto known = values.find(name); known != values.end()) return known->second;
    const auto driver = drivers.find(name);
    if (driver == drivers.end()) throw std::runtime_error("undriven signal " + name);
    const PLA& pla = driver->second.first->GetPLA();
    if (pla.isDFF()) throw std::runtime_error("flip-flop " + name);
    const uint32_t j = driver->second.second;
    const bool offSet = pla.getType().r;
    uint64_t any = 0;
    for (const Term& term : pla.getTerms()) {
      if (term.getOMchar(j) != (offSet ? '0' : '1')) continue;
      uint64_t row = ~uint64_t{0};
      const std::string input = term.getIM();
      for (uint32_t i = 0; i < input.size(); ++i) {
        if (input[i] == '1') row &= Value(pla.getIName(i));
        if (input[i] == '0') row &= ~Value(pla.getIName(i));
      }
      any |= row;
    }
    return values[name] = offSet ? ~any : any;
  }

  const Network& network;
  std::unordered_map<std::string, std::pair<const Node*, uint32_t>> drivers;
  std::unordered_map<std::string, uint64_t> values;
};

// Input words holding all 2^n assignments of n inputs (n <= 6), assignment b in bit b.
inline std::vector<uint64_t> ExhaustiveWords(uint32_t n) {
  std::vector<uint64_t> words(n, 0);
  for (uint32_t b = 0; b < (1u << n); ++b) {
    for (uint32_t i = 0; i < n; ++i) {
      if ((b >> i) & 1) words[i] |= uint64_t{1} << b;
    }
  }
  return words;
}

inline std::vector<uint64_t> RandomWords(uint32_t n, std::mt19937_64& random) {
  std::vector<uint64_t> words(n);
  for (uint64_t& word : words) word = random();
  return words;
}

}  // namespace mirewick::test
