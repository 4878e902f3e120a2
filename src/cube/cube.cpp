/*
 * Implements a cube, one literal or don't-care per input, in two interchangeable forms: dense text
 * with a character per position, or a sparse map that stores only the literals. Operations on two
 * cubes wrap each operand in a small reader, chosen by its form, and run one shared scan template
 * over both in step. Single-position reads go through charAt and writes through store, which also
 * keeps the don't-care count current. That count is a cache: a negative value means unknown, and
 * CountDontCares fills it in again.
 */
#include "cube/cube.h"

#include <algorithm>

#include "common/exceptions.h"

namespace mirewick {

namespace {

bool IsCubeChar(char c) { return c == '0' || c == '1' || c == '-'; }

// Compared as unsigned so that negative casts are rejected as well.
bool IsCubeLiteral(Literal value) { return static_cast<unsigned>(value) <= Lit_dc; }

// One is '0' and the other '1': they differ only in the low bit and one of them is '0' or '1'.
// Written without branches because it runs once per position of every comparison.
bool Conflict(char a, char b) { return ((a ^ b) == 1) & ((a | 1) == '1'); }

// Reads a dense cube (or a cube given as a string) position by position.
class DenseChars {
 public:
  // Keeps a bare pointer into the text, so the text must outlive the reader, stay unchanged and
  // hold at least as many characters as the scan reads.
  explicit DenseChars(const std::string& text) : next_(text.data()) {}
  char next() { return *next_++; }

 private:
  const char* next_;
};

// Reads a sparse cube position by position: a position without an entry is '-'.
class SparseChars {
 public:
  // Needs the map to iterate in ascending position order and to stay unmodified while the reader
  // is in use.
  explicit SparseChars(const Cube::LiteralMap& map) : entry_(map.begin()), end_(map.end()) {}
  char next() {
    char c = '-';
    // An entry is consumed only when the scan reaches its position: a map with just position 2 set
    // to Lit_1 reads as '-', '-', '1', then '-' for as long as the scan goes on.
    if (entry_ != end_ && entry_->first == position_) {
      c = LiteralChar(entry_->second);
      ++entry_;
    }
    ++position_;
    return c;
  }

 private:
  Cube::LiteralMap::const_iterator entry_;
  Cube::LiteralMap::const_iterator end_;
  uint32_t position_ = 0;
};

// Reads literals given one per position.
class LiteralChars {
 public:
  explicit LiteralChars(const Literal* literals) : next_(literals) {}
  char next() { return LiteralChar(*next_++); }

 private:
  const Literal* next_;
};

// Two cubes share an assignment unless some position demands opposite values. The readers are
// passed by value, so the scan advances its own copies.
template <class A, class B>
bool IntersectsScan(A a, B b, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    if (Conflict(a.next(), b.next())) return false;
  }
  return true;
}

// Returns -1 for disjoint cubes, otherwise the number of positions where exactly one side has a
// literal. "1-0" against "11-" gives 2: position 0 agrees, positions 1 and 2 are each fixed by one
// side only.
template <class A, class B>
int32_t IntersectSizeScan(A a, B b, uint32_t n) {
  int32_t count = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const char x = a.next();
    const char y = b.next();
    if (Conflict(x, y)) return -1;
    if ((x == '-') != (y == '-')) ++count;
  }
  return count;
}

// The first cube contains the second when each of its literals appears unchanged in the second.
// "1--" contains "10-", but the reverse fails at position 1, where '0' meets '-'.
template <class A, class B>
bool ContainsScan(A a, B b, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    const char x = a.next();
    const char y = b.next();
    if (x != '-' && x != y) return false;
  }
  return true;
}

template <class A, class B>
bool EqualScan(A a, B b, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    if (a.next() != b.next()) return false;
  }
  return true;
}

// Starts with all bits set and clears those disproved: 1 means the cubes intersect, 2 that the
// first contains the second, 4 that they are equal. "1--" against "10-" gives 3, the reverse gives
// 1, and a conflict gives 0 at once.
template <class A, class B>
int32_t RelationScan(A a, B b, uint32_t n) {
  int32_t bits = 1 | 2 | 4;
  for (uint32_t i = 0; i < n; ++i) {
    const char x = a.next();
    const char y = b.next();
    if (Conflict(x, y)) return 0;
    if (x != '-' && y == '-') bits &= ~2;
    if (x != y) bits &= ~4;
  }
  return bits;
}

// Yields 0 or 1, or 2 when a literal of the cube meets a don't-care input before the value is
// settled. A product stops at its first contradicted literal, a sum at its first true one, while
// an exclusive sum has to read them all.
template <class A, class B>
int32_t SimulateScan(A cube, B input, uint32_t n, int32_t type) {
  bool parity = false;
  for (uint32_t i = 0; i < n; ++i) {
    const char c = cube.next();
    // Both readers must advance before any continue below, or the two sides would drift to
    // different positions.
    const char x = input.next();
    if (c == '-') continue;
    if (x == '-') return 2;
    // Dense text may hold unchecked characters, so equality alone is not enough: only a matching
    // '0' or '1' counts as a true literal.
    const bool literalTrue = x == c && (c == '0' || c == '1');
    if (type == CUBE_AND && Conflict(c, x)) return 0;
    if (type == CUBE_OR && literalTrue) return 1;
    parity ^= literalTrue;
  }
  if (type == CUBE_AND) return 1;
  if (type == CUBE_OR) return 0;
  // An exclusive sum is true when an odd number of its literals are; no literal gives 0.
  return parity ? 1 : 0;
}

// SimulateScan of a dense product on literals, the form of every row a network simulation
// evaluates, without the conversion to characters and the type tests at every position. An input
// literal other than 0, 1 and don't-care contradicts no position, as its character does not.
int32_t SimulateProduct(const char* cube, const Literal* input, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    const char c = cube[i];
    if (c == '-') continue;
    const Literal x = input[i];
    if (x == Lit_dc) return 2;
    // Subtracting '0' maps the characters '0' and '1' to 0 and 1, so this comparison depends on
    // Lit_0 and Lit_1 having those values.
    if ((x == Lit_0 || x == Lit_1) && x != c - '0') return 0;
  }
  return 1;
}

}  // namespace

Cube::Cube(uint32_t n) : IM(n, '-'), dcCount(static_cast<int32_t>(n)), nInputs(n) {}

Cube::Cube(const std::string& text) { setCube(text); }

// The literal map is owned through a unique pointer, so it is cloned; the two cubes never share
// literals.
Cube::Cube(const Cube& other)
    : IM(other.IM),
      litMap(other.litMap ? std::make_unique<LiteralMap>(*other.litMap) : nullptr),
      termIndex(other.termIndex),
      dcCount(other.dcCount),
      nInputs(other.nInputs),
      type(other.type),
      sparse(other.sparse),
      marked(other.marked) {}

Cube& Cube::operator=(const Cube& other) {
  if (this == &other) return *this;
  // Everything that may throw happens before the first member changes.
  std::unique_ptr<LiteralMap> map = other.litMap ? std::make_unique<LiteralMap>(*other.litMap) : nullptr;
  // This copy may still throw, but a failed string assignment leaves IM as it was, and the steps
  // after it cannot fail.
  IM = other.IM;
  litMap = std::move(map);
  dcCount = other.dcCount;
  nInputs = other.nInputs;
  sparse = other.sparse;
  termIndex = other.termIndex;
  marked = other.marked;
  type = other.type;
  return *this;
}

// ---- whole-cube setters ----
// termIndex and marked belong to the owning cover, so resetting the literals leaves them alone.

void Cube::reset(uint32_t n) {
  // The cube becomes dense whatever form it had, with n don't-cares and an exactly known count.
  IM.assign(n, '-');
  litMap.reset();
  sparse = false;
  nInputs = n;
  dcCount = static_cast<int32_t>(n);
  type = 0;
}

// All n positions are don't-cares without any storage, since a missing map entry already reads as
// '-'.
void Cube::resetSparse(uint32_t n) {
  releaseIM();
  litMap.reset();
  sparse = true;
  nInputs = n;
  dcCount = static_cast<int32_t>(n);
  type = 0;
}

// Keeps the form and the type, unlike the two resets. With nInputs at 0 the next setCube accepts
// any length.
void Cube::clear() {
  releaseIM();
  litMap.reset();
  nInputs = 0;
  dcCount = 0;
}

void Cube::setCube(const std::string& text) {
  // A cube that already has inputs keeps its length; only one with zero inputs takes its size from
  // the text.
  if (text.size() != nInputs && nInputs != 0) throw RuntimeException("Cube::setCube: Wrong IM size");
  nInputs = static_cast<uint32_t>(text.size());
  // Marks the count as unknown. While it is negative, store and resize leave it alone, so it stays
  // unknown until it is recomputed or set afresh.
  dcCount = -1;
  if (!sparse) {
    // The dense form takes the text as it is; its characters are not checked.
    IM = text;
    return;
  }
  litMap.reset();
  // Here each character does get checked, by setLit, which also relies on nInputs having been set
  // above.
  for (uint32_t i = 0; i < nInputs; ++i) setLit(i, text[i]);
}

void Cube::setCube(const std::vector<Literal>& literals) {
  if (literals.size() != nInputs && nInputs != 0) throw RuntimeException("Cube::setCube: Wrong IM size");
  nInputs = static_cast<uint32_t>(literals.size());
  dcCount = -1;
  // A dense cube without text needs its positions to exist before setLit writes into them by
  // index.
  if (!sparse && IM.empty()) IM.assign(nInputs, '-');
  for (uint32_t i = 0; i < nInputs; ++i) setLit(i, literals[i]);
}

// Common path of assign and setSize: the former literals are all replaced, and the cube keeps its
// form.
void Cube::fill(uint32_t n, Literal value) {
  // The value is checked before anything changes, so a refused value leaves the cube intact.
  if (!IsCubeLiteral(value)) {
    if (!sparse) throw RuntimeException("Cube::assign: incorrect literal value");
    // The sparse form sets position by position and reports what the setter would.
    if (n > 0) throw RuntimeException("Cube::setLit: Wrong IM value");
    // Reached only by a sparse cube filled with zero positions. Nothing will be stored, so the bad
    // value is swapped for a don't-care and the cube simply becomes empty.
    value = Lit_dc;
  }
  nInputs = n;
  dcCount = value == Lit_dc ? static_cast<int32_t>(n) : 0;
  if (!sparse) {
    IM.assign(n, LiteralChar(value));
    return;
  }
  litMap.reset();
  if (value == Lit_dc) return;
  LiteralMap& map = mutableLiteralMap();
  // Positions arrive in ascending order, so the end of the map is the right hint for each
  // insertion.
  for (uint32_t i = 0; i < n; ++i) map.emplace_hint(map.end(), i, value);
}

void Cube::assign(Literal value) { fill(nInputs, value); }

void Cube::setSize(uint32_t n, Literal value) { fill(n, value); }

void Cube::resize(uint32_t n) {
  // Shrinking would drop literals; it is refused before anything changes.
  if (n < nInputs) throw RuntimeException("Cube::setLit_dc: Index out of range");
  const uint32_t added = n - nInputs;
  if (!sparse) IM.append(added, '-');
  // The new positions are all don't-cares, so a known count grows by the same number: "1-" resized
  // to 4 becomes "1---" and the count goes from 1 to 3. The sparse form needs no new entries.
  if (dcCount >= 0) dcCount += static_cast<int32_t>(added);
  nInputs = n;
}

// The character is checked first, so a refused one does not leave the cube grown. Resizing appends
// a '-', which store then overwrites, correcting the count if c is a literal.
void Cube::appendLit(char c) {
  if (!IsCubeChar(c)) throw RuntimeException("Cube::setLit: Invalid value");
  resize(nInputs + 1);
  store(nInputs - 1, c);
}

void Cube::appendLit(Literal value) {
  if (!IsCubeLiteral(value)) throw RuntimeException("Cube::setLit: Wrong IM value");
  appendLit(LiteralChar(value));
}

// The map is completed before the text is released, so an unexpected character throws with the
// dense form intact. The literals do not change, hence dcCount stays valid.
void Cube::makeSparse() {
  if (!sparse && !IM.empty()) {
    LiteralMap map;
    for (uint32_t i = 0; i < nInputs; ++i) {
      const char c = IM[i];
      if (c == '-') continue;
      if (c != '0' && c != '1') throw RuntimeException("Cube::getLit2: Not allowed literal value");
      map.emplace_hint(map.end(), i, c == '1' ? Lit_1 : Lit_0);
    }
    litMap = map.empty() ? nullptr : std::make_unique<LiteralMap>(std::move(map));
  }
  releaseIM();
  sparse = true;
}

// ---- literal access ----

bool Cube::isLit_0(uint32_t i) const {
  CheckIndex(i, "Cube::isLit_0");
  return charAt(i) == '0';
}

bool Cube::isLit_1(uint32_t i) const {
  CheckIndex(i, "Cube::isLit_1");
  return charAt(i) == '1';
}

bool Cube::isLit_dc(uint32_t i) const {
  CheckIndex(i, "Cube::isLit_dc");
  return charAt(i) == '-';
}

char Cube::getLit(uint32_t i) const {
  CheckIndex(i, "Cube::getLit");
  return charAt(i);
}

// Stricter than getLit, which hands back whatever the dense text holds; a character without a
// Literal equivalent throws here.
Literal Cube::getLit2(uint32_t i) const {
  CheckIndex(i, "Cube::getLit2");
  switch (charAt(i)) {
    case '0': return Lit_0;
    case '1': return Lit_1;
    case '-': return Lit_dc;
    default: throw RuntimeException("Cube::getLit2: Not allowed literal value");
  }
}

void Cube::setLit_0(uint32_t i) {
  CheckIndex(i, "Cube::setLit_0");
  store(i, '0');
}

void Cube::setLit_1(uint32_t i) {
  CheckIndex(i, "Cube::setLit_1");
  store(i, '1');
}

void Cube::setLit_dc(uint32_t i) {
  CheckIndex(i, "Cube::setLit_dc");
  store(i, '-');
}

void Cube::setLit(uint32_t i, char c) {
  CheckIndex(i, "Cube::setLit");
  if (!IsCubeChar(c)) throw RuntimeException("Cube::setLit: Invalid value");
  store(i, c);
}

void Cube::setLit(uint32_t i, Literal value) {
  CheckIndex(i, "Cube::setLit");
  if (!IsCubeLiteral(value)) throw RuntimeException("Cube::setLit: Wrong IM value");
  store(i, LiteralChar(value));
}

// Returns a separate string in either form. A sparse cube of 4 inputs with Lit_1 at position 1
// expands to "-1--"; the indexed write needs each key to be below nInputs.
std::string Cube::getIM() const {
  if (!sparse) return IM;
  std::string text(nInputs, '-');
  for (const auto& [position, value] : literalMap()) text[position] = LiteralChar(value);
  return text;
}

std::vector<Literal> Cube::getLiterals() const {
  std::vector<Literal> literals;
  literals.reserve(nInputs);
  for (uint32_t i = 0; i < nInputs; ++i) literals.push_back(getLit2(i));
  return literals;
}

int32_t Cube::CountDontCares() const {
  // A sparse map never stores a don't-care, so the positions without an entry are exactly the
  // don't-cares. The result refreshes the cache although the method is const.
  dcCount = sparse ? static_cast<int32_t>(nInputs - literalMap().size())
                   : static_cast<int32_t>(std::count(IM.begin(), IM.end(), '-'));
  return dcCount;
}

// ---- cube calculus ----

template <class Visitor>
auto Cube::VisitPair(const Cube& other, Visitor&& visit) const {
  // Settles the form of the other operand; VisitWith then settles this cube's. Each pairing of
  // forms thus gets its own scan loop, with no form test per position.
  if (other.sparse) return VisitWith(SparseChars(other.literalMap()), visit);
  return VisitWith(DenseChars(other.IM), visit);
}

// This cube's reader is always the first argument of the visitor, which matters for scans that are
// not symmetric, such as containment.
template <class Chars, class Visitor>
auto Cube::VisitWith(Chars other, Visitor&& visit) const {
  if (sparse) return visit(SparseChars(literalMap()), other);
  return visit(DenseChars(IM), other);
}

bool Cube::intersects(const Cube& other) const {
  // The readers have no bounds check, so unequal sizes must be refused before a scan starts.
  CheckSize(other.nInputs, "Cube::intersects: Comparing incompatible terms");
  return VisitPair(other, [n = nInputs](auto a, auto b) { return IntersectsScan(a, b, n); });
}

bool Cube::intersects(const std::string& text) const {
  CheckSize(text.size(), "Cube::intersects: Comparing incompatible terms");
  return VisitWith(DenseChars(text), [n = nInputs](auto a, auto b) { return IntersectsScan(a, b, n); });
}

int32_t Cube::intersectSize(const Cube& other) const {
  CheckSize(other.nInputs, "Cube::intersectSize: Comparing incompatible terms");
  return VisitPair(other, [n = nInputs](auto a, auto b) { return IntersectSizeScan(a, b, n); });
}

int32_t Cube::intersectSize(const std::string& text) const {
  CheckSize(text.size(), "Cube::intersectSize: Comparing incompatible terms");
  return VisitWith(DenseChars(text), [n = nInputs](auto a, auto b) { return IntersectSizeScan(a, b, n); });
}

// Copies the other side's literals into this cube: "1--" with "-0-" becomes "10-". A conflict
// throws after earlier positions may have changed, so the callers run it on a copy.
template <class Chars>
void Cube::intersectWith(Chars other) {
  for (uint32_t i = 0; i < nInputs; ++i) {
    const char c = other.next();
    if (c != '0' && c != '1') continue;
    const char own = charAt(i);
    if (Conflict(own, c)) throw RuntimeException("Cube::intersection: no intersection");
    if (own != c) store(i, c);
  }
}

// Both overloads read `other` at every position of this cube, so they need equal sizes too.
Cube Cube::intersection(const Cube& other) const {
  CheckSize(other.nInputs, "Cube::intersection: Comparing incompatible terms");
  // Starting from a copy means the result takes its form, type, termIndex and marked from this
  // cube, not from the other.
  Cube result(*this);
  if (other.sparse) {
    result.intersectWith(SparseChars(other.literalMap()));
  } else {
    result.intersectWith(DenseChars(other.IM));
  }
  return result;
}

Cube Cube::intersection(const std::string& text) const {
  CheckSize(text.size(), "Cube::intersection: Comparing incompatible terms");
  Cube result(*this);
  result.intersectWith(DenseChars(text));
  return result;
}

bool Cube::contains(const Cube& other) const {
  CheckSize(other.nInputs, "Cube::contains: Comparing incompatible terms");
  return VisitPair(other, [n = nInputs](auto a, auto b) { return ContainsScan(a, b, n); });
}

bool Cube::contains(const std::string& text) const {
  CheckSize(text.size(), "Cube::contains: Comparing incompatible terms");
  return VisitWith(DenseChars(text), [n = nInputs](auto a, auto b) { return ContainsScan(a, b, n); });
}

bool Cube::operator==(const Cube& other) const {
  // Comparing the texts covers the sizes too. Type, termIndex and marked play no part in equality.
  if (!sparse && !other.sparse) return IM == other.IM;
  // Two sparse cubes compare their literals only, whatever their sizes.
  if (sparse && other.sparse) return literalMap() == other.literalMap();
  // Mixed forms compare as their character forms would.
  return nInputs == other.nInputs &&
         VisitPair(other, [n = nInputs](auto a, auto b) { return EqualScan(a, b, n); });
}

bool Cube::operator==(const std::string& text) const {
  if (!sparse) return IM == text;
  return text.size() == nInputs &&
         VisitWith(DenseChars(text), [n = nInputs](auto a, auto b) { return EqualScan(a, b, n); });
}

int32_t Cube::Simulate(const Cube& input) const {
  CheckSimulated(input.nInputs);
  return VisitPair(input, [n = nInputs, t = type](auto a, auto b) { return SimulateScan(a, b, n, t); });
}

int32_t Cube::Simulate(const Literal* input, uint32_t size) const {
  // This condition already establishes what CheckSimulated would verify, so the fast path skips
  // it. A wrong size falls through to that check and throws.
  if (!sparse && type == CUBE_AND && size == nInputs) return SimulateProduct(IM.data(), input, nInputs);
  CheckSimulated(size);
  return VisitWith(LiteralChars(input), [n = nInputs, t = type](auto a, auto b) { return SimulateScan(a, b, n, t); });
}

void Cube::CheckSimulated(uint32_t inputSize) const {
  if (inputSize != nInputs) throw RuntimeException("Cube::Simulate: Incorrect number of inputs");
  if (type != CUBE_OR && type != CUBE_AND && type != CUBE_XOR) {
    throw RuntimeException("Cube::Simulate: unknown cube type");
  }
}

// Sizes are not compared here, so the caller must pass a cube with the same number of inputs.
int32_t Cube::RelationBits(const Cube& other) const {
  return VisitPair(other, [n = nInputs](auto a, auto b) { return RelationScan(a, b, n); });
}

// ---- representation helpers ----

void Cube::CheckIndex(uint32_t i, const char* operation) const {
  if (i >= nInputs) throw RuntimeException(std::string(operation) + ": Index out of range");
}

// Takes size_t so that a text length is compared in full instead of being cut to 32 bits first.
void Cube::CheckSize(std::size_t otherSize, const char* message) const {
  if (otherSize != nInputs) throw RuntimeException(message);
}

// Does no range check of its own; i must be below nInputs, which the public accessors ensure
// through CheckIndex.
char Cube::charAt(uint32_t i) const {
  if (!sparse) return IM[i];
  const LiteralMap& map = literalMap();
  const auto entry = map.find(i);
  return entry == map.end() ? '-' : LiteralChar(entry->second);
}

// Every single-position write ends here. The caller has checked the index and the character, and
// the old character is kept to adjust the count.
void Cube::store(uint32_t i, char c) {
  char old;
  if (!sparse) {
    old = IM[i];
    IM[i] = c;
  } else if (c == '-') {
    // Only whether a literal was removed matters for the count, so '0' stands for either value.
    // Erasing keeps the rule that don't-cares have no entry.
    old = litMap && litMap->erase(i) > 0 ? '0' : '-';
  } else {
    const Literal value = c == '1' ? Lit_1 : Lit_0;
    // An existing entry is left untouched by try_emplace, so its old value can still be read
    // before it is overwritten below.
    const auto [entry, inserted] = mutableLiteralMap().try_emplace(i, value);
    old = inserted ? '-' : LiteralChar(entry->second);
    entry->second = value;
  }
  // Changing '-' to '1' adds -1, '1' to '-' adds 1, and '0' to '1' adds 0. An unknown count stays
  // unknown.
  if (dcCount >= 0) dcCount += (c == '-') - (old == '-');
}

const Cube::LiteralMap& Cube::literalMap() const {
  // One shared empty map stands in for a null litMap, so readers get a valid reference without
  // allocating anything.
  static const LiteralMap kEmpty;
  return litMap ? *litMap : kEmpty;
}

// Creates the map on first need, so a sparse cube that never had a literal carries none.
Cube::LiteralMap& Cube::mutableLiteralMap() {
  if (!litMap) litMap = std::make_unique<LiteralMap>();
  return *litMap;
}

// Swapping with a temporary gives the text's heap memory back; clearing the string would normally
// keep its capacity.
void Cube::releaseIM() { std::string().swap(IM); }

}  // namespace mirewick
