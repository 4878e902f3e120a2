// Truth values of covers on input vectors given as bit masks (bit i is input i), for checking
// covers of at most 32 inputs against each other; plus small helpers for reading texts and files.
#pragma once

#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "pla/pla.h"
#include "sopla/sopla.h"
#include "support/messages.h"

namespace mirewick::test {

struct CubeMask {
  uint32_t care = 0;
  uint32_t value = 0;
  bool Covers(uint32_t x) const { return ((x ^ value) & care) == 0; }
};

inline CubeMask MaskOf(const std::string& im) {
  CubeMask mask;
  for (size_t i = 0; i < im.size(); ++i) {
    if (im[i] == '-') continue;
    mask.care |= 1U << i;
    if (im[i] == '1') mask.value |= 1U << i;
  }
  return mask;
}

// Whether some cube of the sum of products `s` covers x (its phase is not applied).
inline bool CubesCover(const SoPLA& s, uint32_t x) {
  for (const Cube& cube : s) {
    if (MaskOf(cube.getIM()).Covers(x)) return true;
  }
  return false;
}

// The ON-sets a PLA's rows list: output o is on at x when a row with '1' at o covers x.
class OnSetTruth {
 public:
  explicit OnSetTruth(const PLA& pla) : ones(pla.getNumOutputs()) {
    for (const Term& row : pla.getTerms()) {
      const uint32_t k = static_cast<uint32_t>(cubes.size());
      cubes.push_back(MaskOf(row.getIM()));
      for (uint32_t o = 0; o < row.getOutputs(); ++o) {
        if (row.getOMchar(o) == '1') ones[o].push_back(k);
      }
    }
  }

  bool On(uint32_t x, uint32_t o) const {
    for (uint32_t k : ones[o]) {
      if (cubes[k].Covers(x)) return true;
    }
    return false;
  }

 private:
  std::vector<CubeMask> cubes;
  std::vector<std::vector<uint32_t>> ones;  // per output, the rows with '1' there
};

// Every input vector when there are at most 2^maxExhaustiveInputs, else `samples` random ones.
inline std::vector<uint32_t> VectorsToCheck(uint32_t nInputs, uint32_t maxExhaustiveInputs,
                                            uint32_t samples, uint32_t seed = 1) {
  std::vector<uint32_t> vectors;
  if (nInputs <= maxExhaustiveInputs) {
    for (uint32_t x = 0; x < (1U << nInputs); ++x) vectors.push_back(x);
    return vectors;
  }
  std::mt19937 random(seed);
  const uint32_t mask = nInputs >= 32 ? ~0U : (1U << nInputs) - 1;
  for (uint32_t k = 0; k < samples; ++k) vectors.push_back(random() & mask);
  return vectors;
}

inline std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A PLA read from file text; `name` stands for the file name in messages.
inline PLA ReadPLAText(const std::string& text, const std::string& name = "mem.pla") {
  PLA pla;
  std::istringstream in(text);
  pla.ReadPLA(in, name);
  return pla;
}

}  // namespace mirewick::test
