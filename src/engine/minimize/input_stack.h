// A word stack of input parts for the unate recursions of the minimizer (tautology, the smallest
// cube containing a complement). A level of a recursion owns the cubes at the top of the stack,
// writes its cofactors above them and pops back when it returns, so after the first few levels
// the recursions allocate nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/minimize/cover.h"

namespace mirewick::minimize {

// The cubes of a cover to look at for the cofactors of one cube at each of its outputs: the
// index's list at the output, or, when the lists at all of the cube's outputs (or the whole cover
// once per output) add up to more than the cover, the cubes whose input parts meet the cube's,
// found once for all of its outputs.
class CofactorSource {
 public:
  void Prepare(const uint64_t* c, const Cover& from, const std::vector<char>* live, const uint64_t* skip,
               const OutputIndex* index);
  const std::vector<uint32_t>* At(uint32_t o) const {
    return meets ? &meeting : index != nullptr ? &index->At(o) : nullptr;
  }

 private:
  std::vector<uint32_t> meeting;
  const OutputIndex* index = nullptr;
  bool meets = false;
};

class InputStack {
 public:
  explicit InputStack(const CubeShape& s) : shape(&s), width(s.inWords), counts(s.inputs, 0) {}

  std::size_t Top() const { return top; }
  void Pop(std::size_t to) { top = to; }
  uint64_t* At(std::size_t offset) { return words.data() + offset; }
  const uint64_t* At(std::size_t offset) const { return words.data() + offset; }
  uint32_t Width() const { return width; }

  // Pushes the input part of `g` with every input where `c` holds a literal made a don't-care:
  // the cofactor of g by c, when the two meet.
  void PushCofactor(const uint64_t* g, const uint64_t* c);
  // Pushes the cofactors by `c` of the cubes of `from` that hold output o and meet c (those whose
  // flag in `live` is set, when given, and never the cube at `skip`); true, with the pushing left
  // unfinished, as soon as one of them contains c's input part. With `cubes`, only the cubes it
  // lists are looked at.
  bool PushOutputCofactors(const uint64_t* c, uint32_t o, const Cover& from, const std::vector<char>* live,
                           const uint64_t* skip, const std::vector<uint32_t>* cubes = nullptr);

  // What a level learns about the `count` cubes at `base`.
  struct Scan {
    bool universal = false;  // some cube has no literal
    bool binate = false;     // some input holds both literals
    std::size_t zeros = 0;   // side offsets: the inputs holding literal 0 in some cube (bits 2i)
    std::size_t ones = 0;    // ... literal 1
  };
  Scan Analyze(std::size_t base, uint32_t count);
  // Keeps the cubes whose literals all lie on binate inputs: the others cannot take part in a
  // tautology (their cofactor by the opposite unate literal is empty). Returns the new count.
  uint32_t DropUnate(std::size_t base, uint32_t count, const Scan& scan);
  // The binate input that most cubes have a literal at.
  uint32_t SplitVariable(std::size_t base, uint32_t count, const Scan& scan);
  // Pushes the cubes at `base` that admit `value` at input `var`, with that input freed; returns
  // their count.
  uint32_t PushCofactor(std::size_t base, uint32_t count, uint32_t var, uint32_t value);
  // Whether the sum over the cubes of 2^-literals is below 1: then they cannot cover everything.
  bool TooSmall(std::size_t base, uint32_t count) const;

  // The inputs at which the cubes of a level hold literals, when they are few enough for a truth
  // table in one word: below that, a recursion is settled by one pass over its cubes instead of
  // the splits that would follow.
  static constexpr uint32_t kTableInputs = 6;
  struct FewInputs {
    uint32_t count = 0;
    uint32_t inputs[kTableInputs] = {};
  };
  bool HasFewInputs(const Scan& scan, FewInputs& few) const;
  // The union of the `count` cubes at `base` as a truth table over `few`: bit m holds the point
  // whose value at few.inputs[j] is bit j of m (the inputs past few.count repeat the table).
  uint64_t Table(std::size_t base, uint32_t count, const FewInputs& few) const;
  // The points of the table where input few.inputs[j] is 1.
  static uint64_t Ones(uint32_t j);

  // Groups the `count` cubes at `base` by the inputs they hold literals at, two cubes in one group
  // when a chain of cubes sharing inputs joins them: `group` gets each cube's group, and the result
  // is the number of groups. A union of groups over disjoint inputs is a tautology exactly when
  // one group is.
  uint32_t Groups(std::size_t base, uint32_t count, const Scan& scan, std::vector<uint32_t>& group);
  // Pushes the cubes at `base` of group g; returns their count.
  uint32_t PushGroup(std::size_t base, uint32_t count, const std::vector<uint32_t>& group, uint32_t g);

  uint64_t SideWord(std::size_t offset) const { return side[offset]; }
  void PopSide(std::size_t to) { sideTop = to; }
  std::size_t SideTop() const { return sideTop; }

 private:
  void Reserve(std::size_t size) {
    if (words.size() < size) words.resize(size * 2);
  }

  const CubeShape* shape;
  uint32_t width;
  std::vector<uint64_t> words;
  std::size_t top = 0;
  std::vector<uint64_t> side;
  std::size_t sideTop = 0;
  std::vector<uint32_t> counts;
  std::vector<uint32_t> parent;  // by input, for Groups
};

}  // namespace mirewick::minimize
