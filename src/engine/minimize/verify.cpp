// Verification of a minimized cover with the library's own set generation and complement, so
// that a fault of the minimizer's tautology and cube code cannot hide itself.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "complement/complementer.h"
#include "engine/minimize/minimize.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

// The cubes of a single-output cover, two bits per input ('0' = 01, '1' = 10, '-' = 11), so that
// the pairwise intersection tests below stay cheap on covers of thousands of cubes.
class PackedCubes {
 public:
  PackedCubes(const SoPLA& cover, uint32_t inputs) : width(std::max<uint32_t>(1, (2 * inputs + 63) / 64)) {
    for (const Cube& cube : cover) {
      const std::size_t base = words.size();
      words.resize(base + width, ~0ULL);
      cube.forEachLiteral([&](uint32_t i, Literal literal) {
        words[base + i / 32] &= ~(1ULL << (2 * (i % 32) + (literal == Lit_0 ? 1 : 0)));
      });
    }
  }
  std::size_t Size() const { return words.size() / width; }
  // Whether cube k meets cube j of `other`; the pairs past the last input are 11 in both.
  bool Meet(std::size_t k, const PackedCubes& other, std::size_t j) const {
    const uint64_t* a = &words[k * width];
    const uint64_t* b = &other.words[j * width];
    for (std::size_t w = 0; w < width; ++w) {
      const uint64_t x = a[w] & b[w];
      if (((x | (x >> 1)) & kEven) != kEven) return false;
    }
    return true;
  }
  // Whether some cube of this cover meets some cube of `other`.
  bool AnyMeet(const PackedCubes& other) const {
    for (std::size_t k = 0; k < Size(); ++k) {
      for (std::size_t j = 0; j < other.Size(); ++j) {
        if (Meet(k, other, j)) return true;
      }
    }
    return false;
  }

 private:
  static constexpr uint64_t kEven = 0x5555555555555555ULL;
  std::size_t width;
  std::vector<uint64_t> words;
};

std::string OutputName(const PLA& pla, uint32_t o) {
  const std::string name = pla.getOName(o);
  return name.empty() ? std::to_string(o) : name;
}

}  // namespace

std::string VerifyMinimized(const PLA& cover, const PLA& result) {
  if (cover.getNumInputs() != result.getNumInputs() || cover.getNumOutputs() != result.getNumOutputs()) {
    return "the result has another number of inputs or outputs";
  }
  const PLAType type = result.getType();
  if (!type.f || type.d || type.r || type.esop) return "the result is not of type f";
  PLA source = cover;
  PLA minimized = result;
  const uint32_t inputs = cover.getNumInputs();
  const Complementer complementer;
  for (uint32_t o = 0; o < cover.getNumOutputs(); ++o) {
    const PackedCubes on(source.getOnSet(o), inputs);
    const PackedCubes off(source.getOffSet(o), inputs);
    const SoPLA& mine = minimized.getOnSet(o);
    const PackedCubes cubes(mine, inputs);
    if (cubes.AnyMeet(off)) return "the result covers a point of the OFF-set of output " + OutputName(cover, o);
    // An empty cover complements to everything, whatever width the empty set was given.
    if (mine.isEmpty()) {
      if (on.Size() != 0) return "the result misses points of the ON-set of output " + OutputName(cover, o);
      continue;
    }
    const std::unique_ptr<SoPLA> outside = complementer.PLAComplement(&mine);
    if (on.AnyMeet(PackedCubes(*outside, inputs))) {
      return "the result misses points of the ON-set of output " + OutputName(cover, o);
    }
  }
  return std::string();
}

}  // namespace mirewick
