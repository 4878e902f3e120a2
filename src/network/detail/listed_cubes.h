// The single-output covers of many nodes' output 0, as text in one buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mirewick {

class PLA;
struct PLAType;

namespace detail {

// What PLA::ToSoPLA(0) would list for each node, without building a cover: the input parts of
// the rows whose output-0 entry is the listed value (1 for an ON-set cover, 0 for an OFF-set
// cover), or, for a cover without type and rows, the one all-don't-care cube of the constant 0.
// Comparing two networks asks for these covers many times in no useful order; kept as text side
// by side, one question reads one stretch of memory instead of a list of rows.
class ListedCubes {
 public:
  struct Cover {
    std::size_t first = 0;  // its cubes' literals start here, cube after cube
    uint32_t count = 0;     // number of cubes
    uint32_t inputs = 0;
    bool phase = false;     // true: the cubes are the ON-set
    // False when ToSoPLA(0) fails on the node (no outputs, an output-0 entry '-', a cover
    // without type that has rows other than the empty cover's row 0); such a cover has no cubes
    // here.
    bool valid = false;
    // The node's value depends on none of its inputs (Node::IsConstant): `phase` is the value and
    // there are no cubes. A constant is a function of no input, whichever inputs its cover names,
    // so that a constant read from BLIF (one unnamed input) equals one made without inputs.
    bool constant = false;
  };

  // `constant`: whether the node holding the cover is a constant.
  Cover Add(const PLA& pla, bool constant);

  // Whether every cube of `x` (kept here) equals some cube of `y` (kept in `other`), input i of x
  // read at input mapped[i] of y; partners may repeat. The cube test of SoPLA::operator==.
  bool EveryCubeIn(const Cover& x, const ListedCubes& other, const Cover& y,
                   const std::vector<uint32_t>& mapped) const;

 private:
  static Cover Constant(const PLA& pla, const PLAType& type, Cover cover);

  std::string literals;
};

}  // namespace detail
}  // namespace mirewick
