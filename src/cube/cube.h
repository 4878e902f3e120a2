// A product (or, by its type, a sum or exclusive sum) of literals over a fixed number of inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mirewick/cube/literal.h"

namespace mirewick {

/// Literals live either in the dense character string `IM` ('0', '1', '-' per input) or, in the
/// sparse form, in an ordered map holding only the positions with a 0 or 1. Every operation
/// answers alike in both forms. Queries never allocate.
///
/// A cube is stored for every row of every cover, so it is kept lean: the map is allocated only
/// when a sparse cube first holds a literal, and a dense cube of up to 15 inputs keeps its
/// characters inside the string object.
class Cube {
 public:
  using LiteralMap = std::map<uint32_t, Literal>;

  /// No variables, dense, don't-care count unknown, type 0.
  Cube() = default;
  /// n variables, all don't-care, dense, type 0.
  explicit Cube(uint32_t n);
  /// An empty dense cube, then setCube(text).
  explicit Cube(const std::string& text);

  Cube(const Cube& other);
  Cube(Cube&& other) noexcept = default;
  Cube& operator=(const Cube& other);
  Cube& operator=(Cube&& other) noexcept = default;
  ~Cube() = default;

  // Whole-cube setters.
  void reset(uint32_t n);
  void resetSparse(uint32_t n);
  void clear();
  void setCube(const std::string& text);
  void setCube(const std::vector<Literal>& literals);
  void assign(Literal value);
  void setSize(uint32_t n, Literal value);
  /// Grows the cube; the new positions are don't-care. Shrinking is refused.
  void resize(uint32_t n);
  void appendLit(char c);
  void appendLit(Literal value);
  void makeSparse();
  bool isSparse() const { return sparse; }

  void setType(int32_t t) { type = t; }
  int32_t getType() const { return type; }
  /// A slot for the owning cover's row number; the cube never reads it.
  void setTermIndex(std::size_t p) { termIndex = p; }
  std::size_t getTermIndex() const { return termIndex; }
  /// Deletion mark for the owning cover; the cube's own operations never set it.
  void setMarked(bool value) { marked = value; }
  bool isMarked() const { return marked; }

  // Literal access.
  uint32_t getSize() const { return nInputs; }
  bool isLit_0(uint32_t i) const;
  bool isLit_1(uint32_t i) const;
  bool isLit_dc(uint32_t i) const;
  char getLit(uint32_t i) const;
  Literal getLit2(uint32_t i) const;
  void setLit_0(uint32_t i);
  void setLit_1(uint32_t i);
  void setLit_dc(uint32_t i);
  void setLit(uint32_t i, char c);
  void setLit(uint32_t i, Literal value);
  std::string getIM() const;
  std::vector<Literal> getLiterals() const;
  /// Inline, as the network analyses ask it of a row of every node (through PLA::isConstant).
  int32_t getDCCount() const { return dcCount >= 0 ? dcCount : CountDontCares(); }
  bool isUniversal() const { return getDCCount() == static_cast<int32_t>(nInputs); }
  /// Calls visit(position, literal) for every 0 or 1 position in increasing order; a sparse cube
  /// walks only its stored literals.
  template <class Visitor>
  void forEachLiteral(Visitor&& visit) const;

  /// Cube calculus. The string overloads read the string as a dense cube.
  bool intersects(const Cube& other) const;
  bool intersects(const std::string& text) const;
  int32_t intersectSize(const Cube& other) const;
  int32_t intersectSize(const std::string& text) const;
  Cube intersection(const Cube& other) const;
  Cube intersection(const std::string& text) const;
  bool contains(const Cube& other) const;
  bool contains(const std::string& text) const;
  bool operator==(const Cube& other) const;
  bool operator==(const std::string& text) const;
  bool operator!=(const Cube& other) const { return !(*this == other); }
  bool operator!=(const std::string& text) const { return !(*this == text); }

  /// Evaluates the cube on an input vector of the same size: 0, 1, or 2 for unknown.
  int32_t Simulate(const Cube& input) const;
  /// The same on `size` literals given one per position (Lit_0, Lit_1, Lit_dc).
  int32_t Simulate(const Literal* input, uint32_t size) const;

 protected:
  // One pass over the input parts of two cubes of equal size for the term relation: bit 0
  // when they intersect, bit 1 when this cube contains `other`, bit 2 when they are equal
  // character for character; 0 as soon as a position conflicts.
  int32_t RelationBits(const Cube& other) const;

 private:
  // Calls visit(thisChars, otherChars) with position-by-position character readers that suit
  // the two representations, so each operation is written once for every combination.
  template <class Visitor>
  auto VisitPair(const Cube& other, Visitor&& visit) const;
  template <class Chars, class Visitor>
  auto VisitWith(Chars other, Visitor&& visit) const;

  // Counts the don't-care positions into the cache.
  int32_t CountDontCares() const;
  void CheckIndex(uint32_t i, const char* operation) const;
  void CheckSize(std::size_t otherSize, const char* message) const;
  // What both Simulate forms refuse: another number of inputs, an unknown cube type.
  void CheckSimulated(uint32_t inputSize) const;
  // Unchecked position access; store() takes '0', '1' or '-' and keeps dcCount exact.
  char charAt(uint32_t i) const;
  void store(uint32_t i, char c);
  // n positions, all `value`.
  void fill(uint32_t n, Literal value);
  // Writes the 0 and 1 positions read from `other` into this cube, failing on a conflict.
  template <class Chars>
  void intersectWith(Chars other);
  const LiteralMap& literalMap() const;
  LiteralMap& mutableLiteralMap();
  void releaseIM();

  // Every row of every cover holds a cube, so the members are laid out widest first: no padding holes.
  std::string IM;
  std::unique_ptr<LiteralMap> litMap;  // sparse literals; null when there are none
  std::size_t termIndex = 0;
  mutable int32_t dcCount = -1;  // cached don't-care count, -1 = not known
  uint32_t nInputs = 0;
  int32_t type = 0;
  bool sparse = false;
  bool marked = false;
};

template <class Visitor>
void Cube::forEachLiteral(Visitor&& visit) const {
  if (sparse) {
    if (litMap) {
      for (const auto& [position, literal] : *litMap) visit(position, literal);
    }
    return;
  }
  for (uint32_t i = 0; i < nInputs; ++i) {
    Literal literal = getLit2(i);  // reports a stray character in the text form
    if (literal != Lit_dc) visit(i, literal);
  }
}

}  // namespace mirewick
