// Cube and term queries run in the inner loops of every cover algorithm, so they must not touch
// the heap. This file replaces the global allocation functions of the cube test program with
// counting ones and checks that the queries leave the count alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "mirewick.h"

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

Term MakeTerm(const std::string& inputs, const std::string& outputs, bool sparse) {
  Term term;
  if (sparse) term.resetSparse(0);
  term.setCube(inputs);
  term.setType(CUBE_AND);
  term.setOM(outputs);
  return term;
}

TEST(QueryAllocation, CubeAndTermQueriesAllocateNothing) {
  // Inputs of more than 15 variables keep the dense text on the heap as well.
  const std::string inputs = "1-0-1-0-1-0-1-0-1-0";
  const std::string other = "1-0-1-0-1-0-1-0-1--";
  for (const bool sparse : {false, true}) {
    SCOPED_TRACE(sparse ? "sparse" : "dense");
    const Term a = MakeTerm(inputs, "10-1", sparse);
    const Term b = MakeTerm(other, "11~1", !sparse);
    const Cube input(std::string(inputs.size(), '1'));
    const Cube& cube = a;
    volatile long sink = 0;

    const std::size_t before = allocations;
    sink = sink + cube.intersects(b) + cube.intersects(other) + cube.contains(b) + cube.contains(other);
    sink = sink + cube.intersectSize(b) + cube.intersectSize(other) + cube.Simulate(input);
    sink = sink + (cube == b) + (cube == other) + cube.getDCCount() + cube.isUniversal();
    for (uint32_t i = 0; i < cube.getSize(); ++i) {
      sink = sink + cube.isLit_0(i) + cube.isLit_1(i) + cube.isLit_dc(i) + cube.getLit(i) + cube.getLit2(i);
    }
    sink = sink + a.relation(b) + a.relationOM(b) + a.intersects(b) + a.intersects(b, 3);
    sink = sink + a.intersectSize(b) + a.contains(b) + a.countOM_1();
    for (uint32_t j = 0; j < a.getOutputs(); ++j) {
      sink = sink + a.getOM(j) + a.getOMchar(j) + a.isOM_0(j) + a.isOM_1(j) + a.isOM_dc(j) + a.isOM_undef(j);
    }
    EXPECT_EQ(allocations, before);
    EXPECT_NE(sink, 0);
  }
}

}  // namespace
}  // namespace mirewick
