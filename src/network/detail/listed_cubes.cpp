#include "network/detail/listed_cubes.h"

#include "pla/pla.h"

namespace mirewick::detail {

// Every row is universal, so output 0 is 1 when an ON-set row lists it, or when no OFF-set row
// does. A cover without type (a constant as BLIF reads it) is the value its rows agree on, 0
// without rows.
ListedCubes::Cover ListedCubes::Constant(const PLA& pla, const PLAType& type, Cover cover) {
  const bool typed = type.f || type.r;
  bool listed = false;
  char value = '\0';
  for (const Term& row : pla.getTerms()) {
    const char entry = row.getOMchar(0);
    if (entry == '-' || (!typed && value != '\0' && entry != value)) return cover;
    value = entry;
    listed = listed || entry == (type.f ? '1' : '0');
  }
  cover.phase = type.f ? listed : type.r ? !listed : value == '1';
  cover.constant = true;
  cover.valid = true;
  return cover;
}

ListedCubes::Cover ListedCubes::Add(const PLA& pla, bool constant) {
  Cover cover;
  cover.first = literals.size();
  cover.inputs = pla.getNumInputs();
  if (pla.getNumOutputs() == 0) return cover;
  const PLAType type = pla.getType();
  if (constant) return Constant(pla, type, cover);
  if (!type.f && !type.r) {
    // Neither set given: without rows the constant 0, as an OFF-set of everything.
    if (pla.getNumTerms() != 0) return cover;
    literals.append(cover.inputs, '-');
    cover.count = 1;
    cover.valid = true;
    return cover;
  }
  const char listed = type.f ? '1' : '0';
  for (const Term& row : pla.getTerms()) {
    const char entry = row.getOMchar(0);
    if (entry == '-') {
      literals.resize(cover.first);
      cover.count = 0;
      return cover;
    }
    if (entry != listed) continue;
    for (uint32_t i = 0; i < cover.inputs; ++i) literals.push_back(row.getLit(i));
    ++cover.count;
  }
  cover.phase = type.f;
  cover.valid = true;
  return cover;
}

bool ListedCubes::EveryCubeIn(const Cover& x, const ListedCubes& other, const Cover& y,
                              const std::vector<uint32_t>& mapped) const {
  const char* const xFirst = literals.data() + x.first;
  const char* const yFirst = other.literals.data() + y.first;
  for (uint32_t a = 0; a < x.count; ++a) {
    // With 3 inputs, cube 2 starts 6 literals after the cover's first.
    const char* const xCube = xFirst + std::size_t{a} * x.inputs;
    bool found = false;
    for (uint32_t b = 0; b < y.count && !found; ++b) {
      const char* const yCube = yFirst + std::size_t{b} * y.inputs;
      found = true;
      for (uint32_t i = 0; i < x.inputs && found; ++i) found = xCube[i] == yCube[mapped[i]];
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace mirewick::detail
