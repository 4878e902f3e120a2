// The recursion of the cover complement keeps its covers on one reusable stack of words, so once
// that stack has grown to a cover's needs, complementing the cover again touches the heap not at
// all. This file replaces the global allocation functions of the complement test program with
// counting ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <random>
#include <string>

#include "complement/complementer.h"
#include "complement/detail/packed_complement.h"
#include "sopla/sopla.h"

namespace {
std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace mirewick {
namespace {

// A binate cover whose complement needs deep recursion, merges and unate leaves.
SoPLA RandomCover(uint32_t inputs, uint32_t cubes, uint32_t literalPercent, uint32_t seed) {
  std::mt19937 rng(seed);
  SoPLA cover(inputs);
  for (uint32_t k = 0; k < cubes; ++k) {
    std::string text(inputs, '-');
    for (char& c : text) {
      if (rng() % 100 < literalPercent) c = static_cast<char>('0' + rng() % 2);
    }
    cover.AppendTerm(text);
  }
  return cover;
}

TEST(PackedComplement, ARepeatedComplementAllocatesNothing) {
  // One machine word per cube, and three (inputs past 64).
  const SoPLA covers[] = {RandomCover(16, 24, 45, 1), RandomCover(70, 9, 5, 2)};
  for (const bool containment : {false, true}) {
    for (const SoPLA& f : covers) {
      detail::PackedComplement packed(containment);
      ASSERT_TRUE(packed.Complement(f, Complementer().maxCubes));
      const uint32_t cubes = packed.CubeCount();
      ASSERT_GT(cubes, 20u);

      const std::size_t before = allocations;
      ASSERT_TRUE(packed.Complement(f, Complementer().maxCubes));
      EXPECT_EQ(allocations - before, 0u) << f.getInputs() << " inputs, containment " << containment;
      EXPECT_EQ(packed.CubeCount(), cubes);
    }
  }
}

}  // namespace
}  // namespace mirewick
