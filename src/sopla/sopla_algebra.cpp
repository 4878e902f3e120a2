// Function-level operations, measures and shape tests of single-output covers.
#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "common/exceptions.h"
#include "common/detail/containment_sweep.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

uint32_t LiteralCount(const Cube& cube) {
  return cube.getSize() - static_cast<uint32_t>(cube.getDCCount());
}

}  // namespace

std::unique_ptr<SoPLA> SoPLA::Cofactor(const Cube& cube) const {
  if (cube.getSize() != nInputs) {
    throw RuntimeException("SoPLA::Cofactor: PLA and the term are incompatible");
  }
  std::vector<uint32_t> literals;
  for (uint32_t i = 0; i < nInputs; ++i) {
    if (!cube.isLit_dc(i)) literals.push_back(i);
  }
  auto result = std::make_unique<SoPLA>(FromHeader(*this));
  for (const Cube& c : cubes) {
    if (!c.intersects(cube)) continue;
    Cube cofactor(c);
    for (uint32_t i : literals) cofactor.setLit_dc(i);
    result->AppendTerm(std::move(cofactor));
  }
  return result;
}

void SoPLA::MergeSoPLAs(const SoPLA& other) { MergeSoPLAs(std::vector<const SoPLA*>{&other}); }

void SoPLA::MergeSoPLAs(const std::vector<const SoPLA*>& others) {
  // A cover merged into itself is merged as the covers before have made it.
  const auto self = std::find(others.begin(), others.end(), this);
  if (self != others.end()) {
    MergeSoPLAs(std::vector<const SoPLA*>(others.begin(), self));
    const SoPLA copy(*this);
    MergeSoPLAs(std::vector<const SoPLA*>{&copy});
    MergeSoPLAs(std::vector<const SoPLA*>(std::next(self), others.end()));
    return;
  }
  const std::vector<const SoPLA*>& sources = others;

  // First input of each name, looked up once per input instead of by a scan. An empty name
  // identifies nothing: unnamed inputs are never merged into one. The inputs a cover adds become
  // known to the covers after it, as a table made afresh for each merge would find them.
  std::unordered_map<std::string, uint32_t> byName;
  for (uint32_t i = static_cast<uint32_t>(std::min<std::size_t>(inputNames.size(), nInputs)); i-- > 0;) {
    if (!inputNames[i].empty()) byName[inputNames[i]] = i;
  }
  std::vector<std::vector<uint32_t>> mapped;
  mapped.reserve(sources.size());
  uint32_t count = nInputs;
  const char* failure = nullptr;
  for (const SoPLA* other : sources) {
    // The covers before an incompatible one are merged, as one merge after the other would do.
    if (phase != other->phase || cnf != other->cnf) {
      failure = "SoPLA::MergeSoPLAs: Incompatible PLAs";
      break;
    }
    if (dff || other->dff) {
      failure = "SoPLA::MergeSoPLAs: DFFs canot be merged";
      break;
    }
    std::vector<uint32_t>& map = mapped.emplace_back(other->nInputs);
    const uint32_t added = count;
    for (uint32_t j = 0; j < other->nInputs; ++j) {
      const auto found = byName.find(other->getIName(j));
      map[j] = found != byName.end() ? found->second : count++;
    }
    for (uint32_t j = 0; j < other->nInputs; ++j) {
      if (map[j] >= added && !other->getIName(j).empty()) byName.emplace(other->getIName(j), map[j]);
    }
  }

  if (mapped.empty()) {
    if (failure != nullptr) throw RuntimeException(failure);
    return;
  }
  SetInputs(count);
  for (std::size_t k = 0; k < mapped.size(); ++k) {
    const SoPLA& other = *sources[k];
    for (uint32_t j = 0; j < other.nInputs; ++j) setIName(mapped[k][j], other.getIName(j));
    for (const Cube& source : other.cubes) {
      Cube cube;
      if (sparse) {
        cube.resetSparse(count);
      } else {
        cube.reset(count);
      }
      // The source's type is kept: a typeless cube could not be simulated.
      cube.setType(source.getType());
      for (uint32_t j = 0; j < other.nInputs; ++j) {
        const Literal literal = source.getLit2(j);
        if (literal != Lit_dc) cube.setLit(mapped[k][j], literal);
      }
      AppendTerm(std::move(cube));
    }
  }
  if (failure != nullptr) throw RuntimeException(failure);
}

void SoPLA::RemoveContained() {
  RemoveContainedRows(cubes, [this](CubePos cube) { return cubes.erase(cube); });
  invalidateIndex();
}

void SoPLA::RemoveRedundantInputs() {
  if (nInputs <= 1) return;
  std::vector<bool> redundant(nInputs, true);
  for (const Cube& cube : cubes) {
    for (uint32_t i = 0; i < nInputs; ++i) {
      if (redundant[i] && !cube.isLit_dc(i)) redundant[i] = false;
    }
  }
  const auto removed = static_cast<uint32_t>(std::count(redundant.begin(), redundant.end(), true));
  if (removed == 0) return;

  for (Cube& cube : cubes) {
    std::string kept;
    kept.reserve(nInputs - removed);
    for (uint32_t i = 0; i < nInputs; ++i) {
      if (!redundant[i]) kept += cube.getLit(i);
    }
    cube.clear();
    cube.setCube(kept);
  }
  // An unnamed cover stays unnamed.
  if (!inputNames.empty()) {
    std::vector<std::string> names;
    names.reserve(nInputs - removed);
    for (uint32_t i = 0; i < nInputs && i < inputNames.size(); ++i) {
      if (!redundant[i]) names.push_back(std::move(inputNames[i]));
    }
    inputNames = std::move(names);
  }
  nInputs -= removed;
  invalidateIndex();
  portsChanged();
}

int SoPLA::Simulate(const Cube& input) const {
  for (const Cube& cube : cubes) {
    const int value = cube.Simulate(input);
    if (value == 2) return 2;
    if (cnf && value == 0) return phase ? 0 : 1;   // a clause fails
    if (!cnf && value == 1) return phase ? 1 : 0;  // a product holds
  }
  if (cnf) return phase ? 1 : 0;  // every clause holds
  return phase ? 0 : 1;           // no product holds
}

bool SoPLA::operator==(const SoPLA& other) const {
  if (nInputs != other.nInputs || cubes.size() != other.cubes.size()) return false;
  // The same cubes read under another phase or as clauses instead of products give another
  // function, so such covers are never equal.
  if (phase != other.phase || cnf != other.cnf) return false;

  std::vector<uint32_t> mapped(nInputs);
  const bool byName = hasInputNames() || other.hasInputNames();
  // A name read on several inputs pairs its occurrences in order: mapping them all to the first
  // one would make a cover that reads a signal twice unequal to its own copy.
  std::vector<char> taken(byName ? nInputs : 0, 0);
  for (uint32_t i = 0; i < nInputs; ++i) {
    if (!byName) {
      // Two covers without names can only be matched position by position.
      mapped[i] = i;
      continue;
    }
    const std::string& name = getIName(i);
    int32_t j = other.findInputIndex(name);
    if (j < 0) return false;
    const auto count = static_cast<int32_t>(nInputs);
    while (j < count && taken[j]) {
      do ++j;
      while (j < count && other.getIName(j) != name);
    }
    if (j == count) return false;
    taken[j] = 1;
    mapped[i] = static_cast<uint32_t>(j);
  }

  const auto matches = [&](const Cube& a, const Cube& b) {
    for (uint32_t i = 0; i < nInputs; ++i) {
      if (a.getLit(i) != b.getLit(mapped[i])) return false;
    }
    return true;
  };
  return std::all_of(cubes.begin(), cubes.end(), [&](const Cube& a) {
    return std::any_of(other.cubes.begin(), other.cubes.end(),
                       [&](const Cube& b) { return matches(a, b); });
  });
}

uint32_t SoPLA::getLiteralCount() const {
  uint32_t count = 0;
  for (const Cube& cube : cubes) count += LiteralCount(cube);
  return count;
}

uint32_t SoPLA::getCost() const {
  auto cost = static_cast<uint32_t>(cubes.size());
  for (const Cube& cube : cubes) {
    const uint32_t literals = LiteralCount(cube);
    if (literals >= 2) cost += literals;
  }
  if (cubes.size() == 1) {
    --cost;
    if (nInputs == 1 && LiteralCount(cubes.front()) > 0) ++cost;
  }
  return cost;
}

bool SoPLA::isComplex() const {
  return nInputs > 1 && cubes.size() > 1 && nInputs < getLiteralCount();
}

bool SoPLA::isConstant() const {
  return cubes.empty() || (cubes.size() == 1 && cubes.front().isUniversal());
}

bool SoPLA::isBuffer() const {
  if (nInputs != 1 || cubes.size() != 1) return false;
  const Cube& cube = cubes.front();
  return phase ? cube.isLit_1(0) : cube.isLit_0(0);
}

bool SoPLA::isInverter() const {
  if (nInputs != 1 || cubes.size() != 1) return false;
  const Cube& cube = cubes.front();
  return phase ? cube.isLit_0(0) : cube.isLit_1(0);
}

bool SoPLA::isXor() const {
  if (nInputs != 2 || cubes.size() != 2) return false;
  const std::string a = cubes.front().getIM();
  const std::string b = cubes.back().getIM();
  return (a == "00" && b == "11") || (a == "11" && b == "00") || (a == "01" && b == "10") ||
         (a == "10" && b == "01");
}

}  // namespace mirewick
