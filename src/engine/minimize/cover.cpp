/*
 * Builds the masks that describe a cube's layout and implements the cover operations that touch
 * whole cubes: compaction, cost, absorption and the per-output index. RemoveContained only marks
 * cubes and leaves the moving to Keep, so the survivors keep their original order.
 */
#include "engine/minimize/cover.h"

#include <algorithm>
#include <numeric>

namespace mirewick::minimize {

// At least one input word exists even without inputs. With 40 inputs and 70 outputs, inWords is
// (80 + 63) / 64 = 2 and words is 2 + 2 = 4.
CubeShape::CubeShape(uint32_t nInputs, uint32_t nOutputs)
    : inputs(nInputs),
      outputs(nOutputs),
      inWords(std::max<uint32_t>(1, (2 * nInputs + 63) / 64)),
      words(inWords + (nOutputs + 63) / 64) {
  full.assign(words, 0);
  low.assign(inWords, 0);
  for (uint32_t i = 0; i < inputs; ++i) {
    full[i / 32] |= 3ULL << (2 * (i % 32));
    low[i / 32] |= 1ULL << (2 * (i % 32));
  }
  for (uint32_t o = 0; o < outputs; ++o) full[OutputWord(o)] |= OutputBit(o);
}

void Cover::Keep(const std::vector<char>& keep) {
  const uint32_t w = shape->words;
  uint32_t n = 0;
  for (uint32_t k = 0; k < count; ++k) {
    if (!keep[k]) continue;
    // Since n never exceeds k, a cube moves only towards the front, over a slot already read.
    if (n != k) std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(k) * w, w, data.begin() + static_cast<std::ptrdiff_t>(n) * w);
    ++n;
  }
  count = n;
  data.resize(static_cast<std::size_t>(n) * w);
}

uint32_t Cover::InputLiterals() const {
  uint32_t n = 0;
  for (uint32_t k = 0; k < count; ++k) n += shape->InputLiterals((*this)[k]);
  return n;
}

// The count sits in the high half, so one cube fewer outweighs any saving in literals.
uint64_t Cover::Cost() const { return (static_cast<uint64_t>(count) << 32) | InputLiterals(); }

void Cover::RemoveContained() {
  // A cube can only be contained in one with no more literals, so the larger cubes are tried first.
  std::vector<uint32_t> order(count);
  std::vector<uint32_t> weight(count);
  // Fewer literals sort first, then more outputs: 2 literals and 3 outputs weigh 131072 + 65532 =
  // 196604.
  for (uint32_t k = 0; k < count; ++k) weight[k] = shape->InputLiterals((*this)[k]) * 65536 + (65535 - std::min<uint32_t>(65535, shape->OutputCount((*this)[k])));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return weight[a] < weight[b]; });
  std::vector<char> keep(count, 1);
  std::vector<uint32_t> kept;
  for (uint32_t k : order) {
    const uint64_t* cube = (*this)[k];
    for (uint32_t j : kept) {
      if (shape->Contains((*this)[j], cube)) {
        keep[k] = 0;
        break;
      }
    }
    if (keep[k]) kept.push_back(k);
  }
  Keep(keep);
}

OutputIndex::OutputIndex(const Cover& cover) : lists(cover.Shape().outputs) {
  const CubeShape& shape = cover.Shape();
  for (uint32_t k = 0; k < cover.Size(); ++k) {
    const uint64_t* c = cover[k];
    for (uint32_t w = shape.inWords; w < shape.words; ++w) {
      ForEachBit(c[w], [&](uint32_t bit) { lists[(w - shape.inWords) * 64 + bit].push_back(k); });
    }
  }
}

}  // namespace mirewick::minimize
