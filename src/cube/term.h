// One row of a multi-output cover: an input cube and an output part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "mirewick/cube/bitvector.h"
#include "mirewick/cube/cube.h"
#include "mirewick/cube/pla_type.h"

namespace mirewick {

/// The input part is the Cube base, so every cube operation applies to a term's inputs (reach
/// the hidden ones, such as Cube::assign or Cube::clear, through a Cube reference).
/// The output part is kept twice: as the characters `OM` ('0', '1', '-', '~' per output) and
/// packed as (omValue, omFlag) bits: '0' = (0, 0), '1' = (1, 0), '-' = (0, 1), '~' = (1, 1).
/// The text form of a term is getIM(), one blank, getOM(), for example "1-0 10".
class Term : public Cube {
 public:
  /// Empty cube, no outputs, flags 0.
  Term() = default;
  /// nIn don't-care inputs and nOut undefined outputs; nOut = 0 is refused.
  Term(uint32_t nIn, uint32_t nOut);

  /// The same in place; phaseFlags keep their value.
  void reset(uint32_t nIn, uint32_t nOut);
  /// No inputs and no outputs.
  void clear();
  void setOutputs(uint32_t n, Literal value);
  /// Every output takes `value`.
  void assign(Literal value);
  void setOM(const std::string& OM);

  // Single outputs.
  uint32_t getOutputs() const { return static_cast<uint32_t>(OM.size()); }
  /// A copy: the characters are kept packed with the rest of the term, not as a string.
  std::string getOM() const { return OM.str(); }
  /// Inline, as simulation asks it of every row of every node.
  char getOMchar(uint32_t i) const {
    if (i >= OM.size()) CheckOutput(i, "Term::getOMchar");
    return OM[i];
  }
  Literal getOM(uint32_t i) const;
  bool isOM_0(uint32_t i) const;
  bool isOM_1(uint32_t i) const;
  bool isOM_dc(uint32_t i) const;
  bool isOM_undef(uint32_t i) const;
  void setOM_0(uint32_t i);
  void setOM_1(uint32_t i);
  void setOM_dc(uint32_t i);
  void setOM_undef(uint32_t i);
  void setOM(uint32_t i, char c);
  void setOM(uint32_t i, Literal value);
  void SwapOutputs(uint32_t i, uint32_t j);
  uint32_t countOM_1() const;
  /// Every output that is 1 in `other` becomes 1 here.
  void mergeOM(const Term& other);

  /// Flag bits (1, 2, 4, 8) the owning cover keeps per row.
  uint16_t getPhaseFlags() const { return phaseFlags; }
  void setPhaseFlags(uint16_t flags) { phaseFlags = flags; }

  /// The packed encoding of the output part.
  const bitvector& getOMValue() const { return OM.packed().value; }
  const bitvector& getOMFlag() const { return OM.packed().flag; }

  /// Comparisons with a term of the same number of outputs.
  using Cube::contains;
  using Cube::intersects;
  using Cube::intersectSize;
  bool contains(const Term& other) const;
  bool intersects(const Term& other) const;
  bool intersects(const Term& other, uint32_t j) const;
  int32_t intersectSize(const Term& other) const;

  /// Relation bits of this term A against B: 1 the input cubes intersect, 2 A's cube contains
  /// B's, 4 the cubes are equal, 8 some output is 1 in both, 16 every 1 of B is a 1 of A,
  /// 32 the output parts are equal. relation() is 0 when the cubes conflict; relationOM()
  /// then keeps the output bits.
  int32_t relation(const Term& other) const;
  int32_t relationOM(const Term& other) const;

 private:
  void CheckOutput(uint32_t i, const char* operation) const;
  void CheckSameOutputs(const Term& other, const char* message) const;
  // n outputs, all `c`; n = 0 is refused as the bit vectors refuse it, before anything changes.
  void fillOM(uint32_t n, char c);
  // Sets an output whose index was already checked.
  void storeOM(uint32_t i, char c);
  bool sharesOM_1(const Term& other) const;
  // Bits 3, 4 and 5 of the relation.
  int32_t OutputRelationBits(const Term& other) const;

  // The packed output part, made on the first request for it and dropped when the output part is
  // refilled: the rows of a network never ask for it. A copied term makes its own on request.
  struct PackedOutputs {
    bitvector value;
    bitvector flag;
  };

  // The output characters and, once asked for, their packed bits, in one word. A row of a network's
  // cover has a single output, and a string object and a pointer to the packed bits were a third of
  // the row: here a short part (up to seven characters) sits in the word itself, and only a longer
  // part, or one whose packed bits were asked for, gets a block of its own.
  class OutputPart {
   public:
    OutputPart() = default;
    OutputPart(const OutputPart& other);
    OutputPart(OutputPart&& other) noexcept;
    OutputPart& operator=(const OutputPart& other);
    OutputPart& operator=(OutputPart&& other) noexcept;
    ~OutputPart();

    uint32_t size() const {
      return InPlace() ? static_cast<uint32_t>((word >> 1) & 0x7F) : static_cast<uint32_t>(block()->text.size());
    }
    bool empty() const { return size() == 0; }
    char operator[](uint32_t i) const {
      return InPlace() ? static_cast<char>((word >> (8 * (i + 1))) & 0xFF) : block()->text[i];
    }
    bool operator==(const OutputPart& other) const;
    std::string str() const;
    // n copies of c; the packed bits are dropped.
    void assign(uint32_t n, char c);
    // Keeps packed bits that were made current.
    void set(uint32_t i, char c);
    void clear() { assign(0, '~'); }
    // Made on first request (the part moves to a block then).
    const PackedOutputs& packed() const;

   private:
    struct Block {
      std::string text;
      std::unique_ptr<PackedOutputs> bits;
    };
    // Low bit set: the characters are in place, the length in bits 1-7 and character k in byte
    // k + 1. Low bit clear: the address of a Block (blocks are aligned, so the bit is free).
    static constexpr std::uintptr_t kInPlace = 1;
    static constexpr uint32_t kInPlaceChars = sizeof(std::uintptr_t) - 1;
    bool InPlace() const { return (word & kInPlace) != 0; }
    Block* block() const { return reinterpret_cast<Block*>(word); }
    void Release();
    // Moves the characters into a block (when they are too many, or packed bits are wanted).
    Block& MakeBlock() const;

    mutable std::uintptr_t word = kInPlace;
  };

  // Declared first so that it fills the space the input cube leaves at its end.
  uint16_t phaseFlags = 0;
  OutputPart OM;
};

// A stable position of a row in a cover's list of terms.
using TermPos = std::list<Term>::iterator;

}  // namespace mirewick
