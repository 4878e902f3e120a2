// Unate recursive complement of single-output covers.
#include "complement/complementer.h"

#include <new>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "complement/detail/cover_moves.h"
#include "complement/detail/packed_complement.h"
#include "sopla/sopla.h"

namespace mirewick {
namespace {

// Replaces the cubes of `cover` by those of `replacement`, keeping `cover`'s header.
void ReplaceCubes(SoPLA& cover, SoPLA& replacement) {
  for (CubePos it = cover.begin(); it != cover.end();) it = cover.EraseTerm(it);
  cover.Splice(replacement);
}

// The cube of the single literal `value` at position j.
Cube LiteralCube(uint32_t size, uint32_t j, Literal value) {
  Cube cube(size);
  cube.setType(CUBE_AND);
  cube.setLit(j, value);
  return cube;
}

// For each cube q of `a` in order, walks `b`: a cube of `b` inside q moves to `result`; the
// first cube of `b` containing q moves q there instead and ends q's walk.
void MergeByContainment(SoPLA& a, SoPLA& b, SoPLA& result) {
  for (CubePos q = a.begin(); q != a.end();) {
    bool qTaken = false;
    for (CubePos r = b.begin(); r != b.end();) {
      if (q->contains(*r)) {
        result.AppendTerm(std::move(*r));
        r = b.EraseTerm(r);
      } else if (r->contains(*q)) {
        result.AppendTerm(std::move(*q));
        q = a.EraseTerm(q);
        qTaken = true;
        break;
      } else {
        ++r;
      }
    }
    if (!qTaken) ++q;
  }
}

void RefuseCubes(uint32_t limit) {
  throw RuntimeException("SingleOutputComplement: Too many cubes for the complement (limit " +
                         std::to_string(limit) + ")");
}

// The recursion spelled out with the procedural routines, for covers whose cubes are not all as
// wide as the cover and so cannot be packed; they fail where those routines refuse them. Each
// merged step counts against `maxCubes` as in the packed recursion.
std::unique_ptr<SoPLA> ComplementByParts(const Complementer& c, SoPLA* f, uint32_t maxCubes) {
  const std::unique_ptr<SplitInfo> info = c.BinateSelect(f);
  if (!info) return c.UnateComplement(f);
  if (info->hasUniversal) return detail::NewCoverLike(*f, "SingleOutputComplement");

  // f' = c' + (xj' f0' + xj f1'), with the common cube c factored out first.
  std::unique_ptr<SoPLA> commonComplement;
  if (!info->common.isUniversal()) {
    std::unique_ptr<SoPLA> single = detail::NewCoverLike(*f, "SingleOutputComplement");
    single->AppendTerm(info->common);
    commonComplement = c.UnateComplement(single.get());
    ReplaceCubes(*f, *f->Cofactor(info->common));
  }

  const uint32_t j = static_cast<uint32_t>(info->splitVar);
  // Each cofactor is released as soon as its complement is known, so that only one branch of
  // the recursion holds its covers at a time.
  std::unique_ptr<SoPLA> r1 = ComplementByParts(c, f->Cofactor(LiteralCube(f->getInputs(), j, Lit_1)).get(), maxCubes);
  std::unique_ptr<SoPLA> r0 = ComplementByParts(c, f->Cofactor(LiteralCube(f->getInputs(), j, Lit_0)).get(), maxCubes);
  std::unique_ptr<SoPLA> merged = c.MergeWithContainment(r0.get(), r1.get(), j);
  if (commonComplement) merged->Splice(*commonComplement);
  if (merged->getCubeCount() > maxCubes) RefuseCubes(c.maxCubes);
  return merged;
}

// Hands the text of every cube of f's complement to `emit`, in order, and returns their number;
// refuses a complement of more than `maxCubes` cubes.
template <class Emit>
uint32_t ForEachComplementCube(const Complementer& c, detail::PackedComplement& packed, const SoPLA& f,
                               uint32_t maxCubes, Emit&& emit) {
  c.RequireWidth(f.getInputs(), "SingleOutputComplement");
  if (!detail::PackedComplement::Fits(f)) {
    SoPLA copy(f);
    const std::unique_ptr<SoPLA> complement = ComplementByParts(c, &copy, maxCubes);
    if (complement->getCubeCount() > maxCubes) RefuseCubes(c.maxCubes);
    for (const Cube& cube : *complement) emit(cube.getIM());
    return complement->getCubeCount();
  }
  bool within = false;
  try {
    within = packed.Complement(f, maxCubes);
  } catch (const std::bad_alloc&) {
    throw RuntimeException("SingleOutputComplement: Not enough memory.");
  }
  if (!within) RefuseCubes(c.maxCubes);
  std::string text;
  for (uint32_t k = 0; k < packed.CubeCount(); ++k) {
    packed.CubeText(k, text);
    emit(text);
  }
  return packed.CubeCount();
}

// The complement of f as a new cover with f's header.
std::unique_ptr<SoPLA> ComplementOf(const Complementer& c, const SoPLA& f) {
  std::unique_ptr<SoPLA> complement = detail::NewCoverLike(f, "SingleOutputComplement");
  detail::PackedComplement packed(c.useContainment);
  ForEachComplementCube(c, packed, f, c.maxCubes, [&](const std::string& cube) { complement->AppendTerm(cube); });
  return complement;
}

}  // namespace

void Complementer::RequireWidth(uint32_t inputs, const std::string& operation) const {
  if (inputs > maxInputs) {
    throw RuntimeException(operation + ": Too many inputs for the complement: " +
                           std::to_string(inputs) + " (limit " + std::to_string(maxInputs) + ")");
  }
}

std::unique_ptr<SplitInfo> Complementer::BinateSelect(const SoPLA* f) const {
  if (f == nullptr) throw RuntimeException("IsUnate: Argument cannot be NULL.");
  if (f->getCubeCount() < 2) return nullptr;

  const uint32_t n = f->getInputs();
  auto info = std::make_unique<SplitInfo>();
  info->common.reset(n);
  info->common.setType(CUBE_AND);
  std::vector<uint32_t> zeros(n, 0);
  std::vector<uint32_t> ones(n, 0);
  for (const Cube& cube : *f) {
    if (cube.isUniversal()) {
      info->hasUniversal = true;
      return info;
    }
    // One copy of the text is cheaper than a checked access per position.
    const std::string text = cube.getIM();
    for (uint32_t i = 0; i < n && i < text.size(); ++i) {
      if (text[i] == '0') ++zeros[i];
      if (text[i] == '1') ++ones[i];
    }
  }

  const uint32_t cubes = f->getCubeCount();
  int32_t splitVar = -1;
  uint32_t bestCount = 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (zeros[i] == cubes) info->common.setLit_0(i);
    if (ones[i] == cubes) info->common.setLit_1(i);
    const bool binate = zeros[i] > 0 && ones[i] > 0;
    if (binate && (splitVar < 0 || zeros[i] + ones[i] > bestCount)) {
      splitVar = static_cast<int32_t>(i);
      bestCount = zeros[i] + ones[i];
    }
  }
  if (splitVar < 0) return nullptr;
  info->splitVar = splitVar;
  return info;
}

std::unique_ptr<SoPLA> Complementer::SingleOutputComplement(SoPLA* f) const {
  if (f == nullptr) throw RuntimeException("SingleOutputComplement: Argument cannot be NULL.");
  std::unique_ptr<SoPLA> complement = ComplementOf(*this, *f);
  // The argument is left as the first level of the recursion leaves it: cofactored by the
  // cube of its common literals.
  const std::unique_ptr<SplitInfo> info = BinateSelect(f);
  if (info && !info->hasUniversal && !info->common.isUniversal()) ReplaceCubes(*f, *f->Cofactor(info->common));
  return complement;
}

std::unique_ptr<SoPLA> Complementer::MergeWithContainment(SoPLA* a, SoPLA* b, uint32_t j) const {
  if (a == nullptr || b == nullptr) throw RuntimeException("MergeWithContainment: Arguments cannot be NULL.");
  if (a->getInputs() != b->getInputs()) throw RuntimeException("MergeWithContainment: Incompatible PLAs.");
  std::unique_ptr<SoPLA> result = detail::NewCoverLike(*a, "MergeWithContainment");
  if (useContainment) {
    MergeByContainment(*a, *b, *result);
  } else {
    detail::MoveEqualPairs(*a, *b, *result, /*keepFirst=*/true);
  }
  detail::MoveWithLiteral(*a, j, Lit_0, *result);
  detail::MoveWithLiteral(*b, j, Lit_1, *result);
  return result;
}

uint32_t Complementer::ComplementCubes(const SoPLA& f, uint32_t limit,
                                      const std::function<void(const std::string&)>& emit) const {
  detail::PackedComplement packed(useContainment);
  return ForEachComplementCube(*this, packed, f, limit, emit);
}

std::unique_ptr<SoPLA> Complementer::PLAComplement(const SoPLA* f) const {
  if (f == nullptr) throw RuntimeException("PLAComplement: Argument cannot be NULL.");
  // A cover without inputs is a constant too: the general recursion gives the empty cover for
  // one holding a cube (constant 1) and the universal cube of size 0 for one without cubes
  // (constant 0), where a blanket empty answer would turn constant 0 into itself.
  return ComplementOf(*this, *f);
}

}  // namespace mirewick
