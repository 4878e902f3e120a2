#include "engine/minimize/function_sets.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "common/exceptions.h"
#include "complement/complementer.h"
#include "pla/pla.h"

namespace mirewick::minimize {

namespace {

void PackInputs(const Cube& cube, const CubeShape& shape, uint64_t* words) {
  std::copy(shape.full.begin(), shape.full.end(), words);
  for (uint32_t w = shape.inWords; w < shape.words; ++w) words[w] = 0;
  // A literal 0 rules out the value 1 (bit 2i+1), a literal 1 the value 0 (bit 2i).
  cube.forEachLiteral([words](uint32_t i, Literal literal) {
    words[i / 32] &= ~(1ULL << (2 * (i % 32) + (literal == Lit_0 ? 1 : 0)));
  });
}

// The rows' cubes at the outputs where they hold `entry`.
void FromRows(const PLA& pla, char entry, Cover& cover) {
  const CubeShape& shape = cover.Shape();
  std::vector<uint64_t> words(shape.words);
  for (const Term& row : pla.getTerms()) {
    PackInputs(row, shape, words.data());
    bool any = false;
    for (uint32_t o = 0; o < shape.outputs; ++o) {
      if (row.getOMchar(o) != entry) continue;
      words[shape.OutputWord(o)] |= CubeShape::OutputBit(o);
      any = true;
    }
    if (any) cover.Append(words.data());
  }
}

std::string InputText(const CubeShape& shape, const uint64_t* c) {
  std::string text(shape.inputs, '-');
  for (uint32_t i = 0; i < shape.inputs; ++i) {
    const uint64_t value = (c[i / 32] >> (2 * (i % 32))) & 3;
    text[i] = value == 1 ? '0' : value == 2 ? '1' : '-';
  }
  return text;
}

// Per output, the complement of the cubes of `a` and `b` there, computed by the library's
// Complementer; the result has one cube per distinct input part, at all the outputs it serves.
void ComplementUnion(const Cover& a, const Cover& b, Cover& result) {
  const CubeShape& shape = result.Shape();
  const Complementer complementer;
  std::vector<uint64_t> words(shape.words);
  std::unordered_map<std::string, uint32_t> index;
  std::string key;
  // Outputs with the same cubes have the same complement: it is computed once, and the later
  // outputs join the cubes of the first.
  std::map<std::vector<uint32_t>, std::vector<uint32_t>> done;
  std::vector<uint32_t> sources;
  for (uint32_t o = 0; o < shape.outputs; ++o) {
    sources.clear();
    for (uint32_t k = 0; k < a.Size(); ++k) {
      if (shape.HasOutput(a[k], o)) sources.push_back(k);
    }
    for (uint32_t k = 0; k < b.Size(); ++k) {
      if (shape.HasOutput(b[k], o)) sources.push_back(a.Size() + k);
    }
    const auto [entry, fresh] = done.emplace(sources, std::vector<uint32_t>());
    if (!fresh) {
      for (uint32_t cube : entry->second) result[cube][shape.OutputWord(o)] |= CubeShape::OutputBit(o);
      continue;
    }
    SoPLA known(shape.inputs);
    for (uint32_t k : sources) known.AppendTerm(InputText(shape, k < a.Size() ? a[k] : b[k - a.Size()]));
    // Nothing known means the set is everything.
    const std::unique_ptr<SoPLA> complement =
        known.isEmpty() ? std::make_unique<SoPLA>(std::string(shape.inputs, '-')) : complementer.PLAComplement(&known);
    for (const Cube& cube : *complement) {
      PackInputs(cube, shape, words.data());
      key.assign(reinterpret_cast<const char*>(words.data()), shape.inWords * sizeof(uint64_t));
      const auto [it, added] = index.emplace(key, result.Size());
      if (added) result.Append(words.data());
      result[it->second][shape.OutputWord(o)] |= CubeShape::OutputBit(o);
      entry->second.push_back(it->second);
    }
  }
}

// Whether some cube of `a` meets some cube of `b` at a common output, and at which.
bool FirstMeeting(const Cover& a, const Cover& b, uint32_t& output) {
  const CubeShape& shape = a.Shape();
  for (uint32_t k = 0; k < a.Size(); ++k) {
    for (uint32_t j = 0; j < b.Size(); ++j) {
      if (!shape.Intersect(a[k], b[j])) continue;
      for (uint32_t o = 0; o < shape.outputs; ++o) {
        if (shape.HasOutput(a[k], o) && shape.HasOutput(b[j], o)) {
          output = o;
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace

void ReadSets(const PLA& pla, FunctionSets& sets) {
  const PLAType type = pla.getType();
  FromRows(pla, '1', sets.on);
  if (type.d) FromRows(pla, '-', sets.dc);
  if (type.r) {
    FromRows(pla, '0', sets.off);
    uint32_t o = 0;
    if (FirstMeeting(sets.on, sets.off, o)) {
      const std::string name = pla.getOName(o).empty() ? std::to_string(o) : pla.getOName(o);
      throw RuntimeException("Minimize: ON-set and OFF-set intersect at output " + name);
    }
  } else {
    ComplementUnion(sets.on, sets.dc, sets.off);
  }
  // A point in no given set, or in both ON and DC, is free to take or leave but must stay where
  // the ON-set puts it: the don't-cares are what neither ON nor OFF holds.
  uint32_t o = 0;
  if (type.r || FirstMeeting(sets.on, sets.dc, o)) {
    sets.dc.Clear();
    ComplementUnion(sets.on, sets.off, sets.dc);
  }
}

void AppendRows(const Cover& cover, PLA& pla) {
  const CubeShape& shape = cover.Shape();
  std::string inputs(shape.inputs, '-');
  std::string outputs(shape.outputs, '~');
  for (uint32_t k = 0; k < cover.Size(); ++k) {
    const uint64_t* c = cover[k];
    for (uint32_t i = 0; i < shape.inputs; ++i) {
      const uint64_t value = (c[i / 32] >> (2 * (i % 32))) & 3;
      inputs[i] = value == 1 ? '0' : value == 2 ? '1' : '-';
    }
    for (uint32_t o = 0; o < shape.outputs; ++o) outputs[o] = shape.HasOutput(c, o) ? '1' : '~';
    pla.AppendTerm(inputs, outputs);
  }
}

}  // namespace mirewick::minimize
