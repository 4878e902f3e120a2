/*
 * Implements the output side of a cover row and the tests that combine it with the input cube.
 * Setters check the index and value first, then write one character through storeOM or refill the
 * whole part through fillOM. The characters are the primary data: a short part is encoded in one
 * machine word, and a longer one, or one whose packed bits were requested, moves to a heap block.
 * Packed bits are derived from the characters on demand, follow single writes and are dropped by a
 * refill. Operations on two terms compare the output counts before reading any output, because the
 * character reads themselves are unchecked.
 */
#include "cube/term.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/exceptions.h"

namespace mirewick {

namespace {

bool IsOutputChar(char c) { return c == '0' || c == '1' || c == '-' || c == '~'; }

// Compared as unsigned so that negative casts are rejected as well.
bool IsOutputLiteral(Literal value) { return static_cast<unsigned>(value) <= Lit_undef; }

// The packed encoding of an output character.
bool ValueBit(char c) { return c == '1' || c == '~'; }
bool FlagBit(char c) { return c == '-' || c == '~'; }

}  // namespace

Term::Term(uint32_t nIn, uint32_t nOut) : Cube(nIn) { fillOM(nOut, '~'); }

void Term::reset(uint32_t nIn, uint32_t nOut) {
  // The outputs go first: a refused output count then leaves the inputs as they were.
  fillOM(nOut, '~');
  Cube::reset(nIn);
}

void Term::clear() {
  // Must stay qualified: a plain clear() would call this method again without end.
  Cube::clear();
  // Goes straight to the output part, since fillOM refuses a count of zero.
  OM.clear();
}

void Term::setOutputs(uint32_t n, Literal value) {
  if (!IsOutputLiteral(value)) throw RuntimeException("Term::assign: incorrect literal value");
  fillOM(n, LiteralChar(value));
}

void Term::assign(Literal value) {
  if (!IsOutputLiteral(value)) throw RuntimeException("Term::assign: incorrect literal value");
  // A bit vector cannot have size 0, so a term without outputs has nothing to fill.
  if (!OM.empty()) fillOM(getOutputs(), LiteralChar(value));
}

void Term::setOM(const std::string& text) {
  // A term without outputs takes its count from the text; otherwise the lengths must match, so an
  // empty text is refused once there are outputs.
  if (text.size() != OM.size() && !OM.empty()) throw RuntimeException("Term::setOM: Wrong OM size");
  if (text.empty()) return;
  if (OM.empty()) fillOM(static_cast<uint32_t>(text.size()), '~');
  // Characters are checked one at a time, so an invalid one throws after those before it were
  // stored.
  for (uint32_t i = 0; i < getOutputs(); ++i) setOM(i, text[i]);
}

// ---- single outputs ----

Literal Term::getOM(uint32_t i) const {
  CheckOutput(i, "Term::getOM");
  switch (OM[i]) {
    case '0': return Lit_0;
    case '1': return Lit_1;
    case '-': return Lit_dc;
    case '~': return Lit_undef;
    default: throw RuntimeException("Term::getOM: incorrect literal value");
  }
}

bool Term::isOM_0(uint32_t i) const {
  CheckOutput(i, "Term::isOM_0");
  return OM[i] == '0';
}

bool Term::isOM_1(uint32_t i) const {
  CheckOutput(i, "Term::isOM_1");
  return OM[i] == '1';
}

bool Term::isOM_dc(uint32_t i) const {
  CheckOutput(i, "Term::isOM_dc");
  return OM[i] == '-';
}

bool Term::isOM_undef(uint32_t i) const {
  CheckOutput(i, "Term::isOM_undef");
  return OM[i] == '~';
}

void Term::setOM_0(uint32_t i) {
  CheckOutput(i, "Term::setOM_0");
  storeOM(i, '0');
}

void Term::setOM_1(uint32_t i) {
  CheckOutput(i, "Term::setOM_1");
  storeOM(i, '1');
}

void Term::setOM_dc(uint32_t i) {
  CheckOutput(i, "Term::setOM_dc");
  storeOM(i, '-');
}

void Term::setOM_undef(uint32_t i) {
  CheckOutput(i, "Term::setOM_undef");
  storeOM(i, '~');
}

void Term::setOM(uint32_t i, char c) {
  CheckOutput(i, "Term::setOM");
  if (!IsOutputChar(c)) throw RuntimeException("Term::setOM: Invalid value");
  storeOM(i, c);
}

void Term::setOM(uint32_t i, Literal value) {
  CheckOutput(i, "Term::setOM");
  if (!IsOutputLiteral(value)) throw RuntimeException("Term::setOM: incorrect literal value");
  storeOM(i, LiteralChar(value));
}

void Term::SwapOutputs(uint32_t i, uint32_t j) {
  // Both indexes are checked before the first write, so a bad one leaves the term unchanged; i ==
  // j is harmless.
  CheckOutput(i, "Term::SwapOutputs");
  CheckOutput(j, "Term::SwapOutputs");
  const char first = OM[i];
  storeOM(i, OM[j]);
  storeOM(j, first);
}

uint32_t Term::countOM_1() const {
  uint32_t ones = 0;
  // Counts '1' only: "1-~1" gives 2.
  for (uint32_t i = 0; i < getOutputs(); ++i) ones += OM[i] == '1' ? 1 : 0;
  return ones;
}

void Term::mergeOM(const Term& other) {
  // Reading outputs that this term lacks would run past its end, so the counts must agree.
  CheckSameOutputs(other, "Term::mergeOM: Comparing incompatible terms");
  // Only ones are carried over, and every other output keeps its own character: "0-~" merged with
  // "1-0" becomes "1-~".
  for (uint32_t i = 0; i < getOutputs(); ++i) {
    if (other.OM[i] == '1') storeOM(i, '1');
  }
}

// ---- comparisons ----

bool Term::contains(const Term& other) const {
  CheckSameOutputs(other, "Term::contains: Comparing incompatible terms");
  // The outputs must be equal, not merely cover the other's: a term with outputs "11" does not
  // contain one with "10", whatever the inputs are.
  return OM == other.OM && Cube::contains(other);
}

bool Term::intersects(const Term& other) const {
  CheckSameOutputs(other, "Term::intersects: Comparing incompatible terms");
  return sharesOM_1(other) && Cube::intersects(other);
}

bool Term::intersects(const Term& other, uint32_t j) const {
  CheckSameOutputs(other, "Term::intersects: Comparing incompatible terms");
  CheckOutput(j, "Term::intersects");
  return OM[j] == '1' && other.OM[j] == '1' && Cube::intersects(other);
}

int32_t Term::intersectSize(const Term& other) const {
  CheckSameOutputs(other, "Term::intersects: Comparing incompatible terms");
  // Without an output that is 1 in both terms the result is -1, even when the input cubes
  // intersect.
  return sharesOM_1(other) ? Cube::intersectSize(other) : -1;
}

int32_t Term::relation(const Term& other) const {
  if (getSize() != other.getSize()) throw RuntimeException("Term::intersects:Comparing incompatible terms");
  CheckSameOutputs(other, "Term::intersects:Comparing incompatible terms");
  // RelationBits expects cubes of equal size, hence the check above. Inputs "1-" against "10" give
  // 1 + 2 = 3; with outputs "1" and "1" adding 8 + 16 + 32, the result is 59.
  const int32_t inputBits = RelationBits(other);
  return inputBits == 0 ? 0 : inputBits | OutputRelationBits(other);
}

int32_t Term::relationOM(const Term& other) const {
  if (getSize() != other.getSize()) throw RuntimeException("Term:intersects:Comparing incompatible terms");
  CheckSameOutputs(other, "Term:intersects:Comparing incompatible terms");
  return OutputRelationBits(other) | RelationBits(other);
}

// ---- helpers ----

void Term::CheckOutput(uint32_t i, const char* operation) const {
  // A term without outputs refuses every index, as 0 >= 0 holds.
  if (i >= OM.size()) throw RuntimeException(std::string(operation) + ": Index out of range");
}

void Term::CheckSameOutputs(const Term& other, const char* message) const {
  if (other.OM.size() != OM.size()) throw RuntimeException(message);
}

void Term::fillOM(uint32_t n, char c) {
  // The packed form has no empty output part: a bit vector of that size refuses with its message.
  if (n == 0) bitvector{n};
  OM.assign(n, c);
}

void Term::storeOM(uint32_t i, char c) { OM.set(i, c); }

// ---- the output part ----

Term::OutputPart::OutputPart(const OutputPart& other) {
  // `word` starts as the empty in-place form, so the characters can be ORed in. The choice goes by
  // length alone: a short part held in a block is copied back in place, and packed bits are not
  // copied.
  const uint32_t n = other.size();
  if (n <= kInPlaceChars) {
    for (uint32_t i = 0; i < n; ++i) word |= std::uintptr_t{static_cast<unsigned char>(other[i])} << (8 * (i + 1));
    word |= std::uintptr_t{n} << 1;
  } else {
    word = reinterpret_cast<std::uintptr_t>(new Block{other.block()->text, nullptr});
  }
}

Term::OutputPart::OutputPart(OutputPart&& other) noexcept : word(other.word) { other.word = kInPlace; }

Term::OutputPart& Term::OutputPart::operator=(const OutputPart& other) {
  // The copy is complete before the old part is released, so a failed allocation leaves this part
  // intact.
  if (this != &other) *this = OutputPart(other);
  return *this;
}

Term::OutputPart& Term::OutputPart::operator=(OutputPart&& other) noexcept {
  if (this != &other) {
    Release();
    word = other.word;
    // The source becomes an empty in-place part; otherwise both destructors would delete the same
    // block.
    other.word = kInPlace;
  }
  return *this;
}

Term::OutputPart::~OutputPart() { Release(); }

void Term::OutputPart::Release() {
  if (!InPlace()) delete block();
  // Leaves a valid empty part, which assign relies on when it ORs in new characters.
  word = kInPlace;
}

bool Term::OutputPart::operator==(const OutputPart& other) const {
  // Compares characters rather than words, since equal short parts may be in place in one term and
  // in a block in the other.
  const uint32_t n = size();
  if (other.size() != n) return false;
  for (uint32_t i = 0; i < n; ++i) {
    if ((*this)[i] != other[i]) return false;
  }
  return true;
}

std::string Term::OutputPart::str() const {
  if (!InPlace()) return block()->text;
  std::string text(size(), '~');
  for (uint32_t i = 0; i < text.size(); ++i) text[i] = (*this)[i];
  return text;
}

void Term::OutputPart::assign(uint32_t n, char c) {
  if (n > kInPlaceChars) {
    if (InPlace()) {
      word = reinterpret_cast<std::uintptr_t>(new Block{std::string(n, c), nullptr});
    } else {
      block()->text.assign(n, c);
      // The old bits describe the replaced characters and possibly another length, so the next
      // request must rebuild them.
      block()->bits.reset();
    }
    return;
  }
  Release();
  // Two outputs '~' (0x7E) give 0x7E7E00; the length adds 2 << 1 = 4 and the in-place mark 1,
  // making 0x7E7E05.
  for (uint32_t i = 0; i < n; ++i) word |= std::uintptr_t{static_cast<unsigned char>(c)} << (8 * (i + 1));
  word |= std::uintptr_t{n} << 1;
}

void Term::OutputPart::set(uint32_t i, char c) {
  if (InPlace()) {
    // The lowest byte holds the mark and the length, so output 0 starts at bit 8. The old byte is
    // cleared before the OR: setting output 1 of 0x7E7E05 to '1' (0x31) gives 0x317E05.
    const unsigned shift = 8 * (i + 1);
    word = (word & ~(std::uintptr_t{0xFF} << shift)) | (std::uintptr_t{static_cast<unsigned char>(c)} << shift);
    return;
  }
  Block& own = *block();
  own.text[i] = c;
  if (own.bits) {
    own.bits->value.set(i, ValueBit(c));
    own.bits->flag.set(i, FlagBit(c));
  }
}

Term::OutputPart::Block& Term::OutputPart::MakeBlock() const {
  // str() reads the characters out of `word` before the block's address replaces them. The method
  // is const but changes `word`, so concurrent first requests on one term need outside locking.
  if (InPlace()) word = reinterpret_cast<std::uintptr_t>(new Block{str(), nullptr});
  return *block();
}

const Term::PackedOutputs& Term::OutputPart::packed() const {
  // Once in a block, even a short part stays there until it is refilled or replaced. The returned
  // reference is valid only until then.
  Block& own = MakeBlock();
  if (!own.bits) {
    auto bits = std::make_unique<PackedOutputs>();
    const uint32_t n = static_cast<uint32_t>(own.text.size());
    // With no outputs both vectors stay default-constructed, because a bit vector cannot be reset
    // to size 0.
    if (n != 0) {
      bits->value.reset(n, false);
      bits->flag.reset(n, false);
      for (uint32_t i = 0; i < n; ++i) {
        bits->value.set(i, ValueBit(own.text[i]));
        bits->flag.set(i, FlagBit(own.text[i]));
      }
    }
    own.bits = std::move(bits);
  }
  return *own.bits;
}

bool Term::sharesOM_1(const Term& other) const {
  for (uint32_t i = 0; i < getOutputs(); ++i) {
    if (OM[i] == '1' && other.OM[i] == '1') return true;
  }
  return false;
}

int32_t Term::OutputRelationBits(const Term& other) const {
  // Bits 16 and 32 hold until an output disproves them, while 8 needs a shared 1. For A "10" and B
  // "11", output 0 adds 8 and output 1 clears 16 and 32, leaving 8; with A and B exchanged the
  // result is 24.
  int32_t bits = 16 | 32;
  for (uint32_t i = 0; i < getOutputs(); ++i) {
    const char a = OM[i];
    const char b = other.OM[i];
    if (b == '1' && a != '1') bits &= ~16;
    if (a == '1' && b == '1') bits |= 8;
    if (a != b) bits &= ~32;
  }
  return bits;
}

}  // namespace mirewick
