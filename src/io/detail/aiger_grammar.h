// The grammar of the AIGER formats, ASCII ("aag") and binary ("aig"), which knows nothing of the
// model built from it: it reads the sections in order and hands each element to a visitor, which
// checks, builds and throws its own messages while the element's line is the words' current line.
// A header M I L O A (and, in AIGER 1.9, B C J F), then
//
//   AddInput(literal)                      each input; the binary form lists none (they are the
//                                          variables 1 to I)
//   AddLatch(q, d, initial)                each latch; the binary form lists the next state only
//   AddOutput(literal)                     each output
//   AddProperty(kind, k, m, literal)       each bad state, invariant constraint, justice member
//                                          (m) and fairness constraint
//   BeginGates()                           before the first AND gate
//   AddGate(g, r0, r1)                     each AND gate of the ASCII form
//   NoteGate(g, r0, r1)                    each AND gate of the binary form, decoded from two
//   DeferGates(remake)                     differences of literals in a variable-length code:
//   MakeGate(g, r0, r1)                    noted in one pass; `remake` (given before the first
//                                          note) makes them again, in order, from the bytes
//   CompleteOutputs()                      after the last gate
//   SymbolTarget(words, kind, k)           a symbol entry "i<k>", "o<k>" or "l<k>": what it names,
//   RenameSymbol(target, symbol)           then its symbol
//   RenameProperty(kind, k, symbol)        an entry for a property the file has
//   SymbolsEnd()                           the symbol table ended, also when it fails
//   CheckDrivers(words)                    after the symbol table read to its end
//
// Literals are checked here: in range, and those that define a variable even and not 0.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "io/detail/aiger_words.h"
#include "common/exceptions.h"
#include "common/resource_limits.h"

namespace mirewick::detail {

// The AIGER 1.9 property sections.
enum class AigerProperty : char { Bad = 'b', Constraint = 'c', Justice = 'j', Fairness = 'f' };

// The initial value of a latch: 0, 1, or any (the file gives the latch itself).
enum class AigerReset : char { Zero, One, Any };

// A stream over text already in memory, read in place.
class AigerMemoryBuffer : public std::streambuf {
 public:
  AigerMemoryBuffer(char* begin, char* end) { setg(begin, begin, end); }
  const unsigned char* Begin() const { return reinterpret_cast<const unsigned char*>(eback()); }
  const unsigned char* Position() const { return reinterpret_cast<const unsigned char*>(gptr()); }
  const unsigned char* End() const { return reinterpret_cast<const unsigned char*>(egptr()); }
  void MoveTo(const unsigned char* position) {
    setg(eback(), eback() + (position - Begin()), egptr());
  }
};

template <class Visitor>
class AigerGrammar {
 public:
  // `reader` prefixes the messages ("Network::LoadAAG"). The binary form is read from memory
  // (`memory`, the whole file), so that the input count can be checked against the file's size
  // before the visitor hears of an input.
  AigerGrammar(Visitor& target, std::istream& in, const std::string& name, std::string readerName,
               AigerMemoryBuffer* binaryMemory, const ResourceLimits& readLimits)
      : visitor(target),
        words(in),
        fileName(name),
        reader(std::move(readerName)),
        binary(binaryMemory != nullptr),
        memory(binaryMemory),
        limits(readLimits) {}

  void Read() {
    if (words.Next() != (binary ? "aig" : "aag")) Fail(kWrongFormat);
    maxVariable = Number();
    const uint64_t nInputs = Number();
    const uint64_t nLatches = Number();
    const uint64_t nOutputs = Number();
    const uint64_t nGates = Number();
    // AIGER 1.9 adds the property counts on the same line; a line that ends here has none.
    for (uint64_t& count : counts) {
      if (words.LineHasMore()) count = Number();
    }
    if (binary) CheckBinaryHeader(nInputs, nLatches, nGates);
    // The counts only drive the loops: each element is handed on as it arrives, so a header that
    // promises more than the file holds ends in an error, never in a huge allocation.
    for (uint64_t k = 0; k < nInputs; ++k) visitor.AddInput(binary ? 2 * (k + 1) : Definition());
    for (uint64_t k = 0; k < nLatches; ++k) ReadLatch(binary ? 2 * (nInputs + k + 1) : Definition());
    for (uint64_t k = 0; k < nOutputs; ++k) visitor.AddOutput(Literal());
    ReadProperties();
    visitor.BeginGates();
    if (binary) {
      ReadBinaryGates(2 * (nInputs + nLatches + 1), nGates);
    } else {
      for (uint64_t k = 0; k < nGates; ++k) {
        const uint64_t g = Definition();
        const uint64_t r0 = Literal();
        visitor.AddGate(g, r0, Literal());
      }
    }
    visitor.CompleteOutputs();
    ReadSymbols();
  }

 private:
  static constexpr const char* kWrongFormat = "wrong file format.";

  [[noreturn]] void Fail(const std::string& detail) const {
    throw ParseException(reader + ": " + detail, fileName, words.LineNumber(), words.Line());
  }

  uint64_t Number() {
    const std::string_view word = words.Next();
    if (word.empty()) Fail("unexpected end of file");
    uint64_t value = 0;
    for (const char c : word) {
      if (c < '0' || c > '9') Fail("number expected");
      const uint64_t digit = static_cast<uint64_t>(c - '0');
      if (value > (UINT64_MAX - digit) / 10) Fail("literal out of range");
      value = value * 10 + digit;
    }
    return value;
  }

  uint64_t Literal() {
    const uint64_t literal = Number();
    if (literal / 2 > maxVariable) Fail("literal out of range");
    return literal;
  }

  // The literal that an input, latch or gate defines: a plain variable. 0 is the constant, which
  // nothing may define (the constant node added for it would get a second driver).
  uint64_t Definition() {
    const uint64_t literal = Number();
    if (literal / 2 > maxVariable) Fail("literal out of range");
    if (literal % 2 != 0 || literal == 0) Fail(kWrongFormat);
    return literal;
  }

  // The binary form numbers the variables itself: inputs, then latches, then gates, with nothing
  // left over. Its inputs are not listed, so nothing in the file backs their count but the
  // file's size.
  void CheckBinaryHeader(uint64_t nInputs, uint64_t nLatches, uint64_t nGates) {
    if (nInputs > maxVariable || nLatches > maxVariable - nInputs ||
        nGates != maxVariable - nInputs - nLatches) {
      Fail("header counts do not add up (M = I + L + A)");
    }
    const uint64_t fileSize = static_cast<uint64_t>(memory->End() - memory->Begin());
    if (nInputs > uint64_t{limits.aigerInputsPerByte} * fileSize) {
      Fail("more inputs than the file's size allows");
    }
  }

  // "q d" (ASCII) or "d" (binary), then in AIGER 1.9 the initial value: 0, 1, or the latch
  // itself for a latch that starts in any state.
  void ReadLatch(uint64_t q) {
    const uint64_t d = Literal();
    AigerReset initial = AigerReset::Zero;
    if (words.LineHasMore()) {
      const uint64_t reset = Number();
      if (reset == 1) {
        initial = AigerReset::One;
      } else if (reset == q) {
        initial = AigerReset::Any;
      } else if (reset != 0) {
        Fail("a latch starts at 0, 1 or itself");
      }
    }
    visitor.AddLatch(q, d, initial);
  }

  // Bad states, invariant constraints, justice (a count per property, then its members) and
  // fairness, each a literal per line.
  void ReadProperties() {
    for (uint64_t k = 0; k < counts[0]; ++k) visitor.AddProperty(AigerProperty::Bad, k, 0, Literal());
    for (uint64_t k = 0; k < counts[1]; ++k) visitor.AddProperty(AigerProperty::Constraint, k, 0, Literal());
    // All member counts come before the first member.
    for (uint64_t k = 0; k < counts[2]; ++k) justiceMembers.push_back(Number());
    for (uint64_t k = 0; k < counts[2]; ++k) {
      for (uint64_t m = 0; m < justiceMembers[k]; ++m) visitor.AddProperty(AigerProperty::Justice, k, m, Literal());
    }
    for (uint64_t k = 0; k < counts[3]; ++k) visitor.AddProperty(AigerProperty::Fairness, k, 0, Literal());
  }

  // Where the gate section starts: right after the line of the last word read. The gates are
  // noted in one pass, and made from the bytes again when the visitor asks.
  void ReadBinaryGates(uint64_t firstGate, uint64_t nGates) {
    const unsigned char* const start = memory->Position();
    const auto decode = [this, firstGate](const unsigned char*& position, uint64_t k, auto&& gate) {
      const uint64_t g = firstGate + 2 * k;
      const uint64_t delta0 = Varint(position, k);
      if (delta0 == 0 || delta0 > g) FailGate(k, position, "the first operand is not below the gate");
      const uint64_t r0 = g - delta0;
      const uint64_t delta1 = Varint(position, k);
      if (delta1 > r0) FailGate(k, position, "the second operand is above the first");
      gate(g, r0, r0 - delta1);
    };
    const auto remake = [this, start, decode](uint64_t count) {
      const unsigned char* position = start;
      for (uint64_t k = 0; k < count; ++k) {
        decode(position, k, [this](uint64_t g, uint64_t r0, uint64_t r1) { visitor.MakeGate(g, r0, r1); });
      }
    };
    visitor.DeferGates([remake, nGates] { remake(nGates); });
    const unsigned char* position = start;
    uint64_t k = 0;
    try {
      for (; k < nGates; ++k) {
        decode(position, k, [this](uint64_t g, uint64_t r0, uint64_t r1) { visitor.NoteGate(g, r0, r1); });
      }
    } catch (...) {
      // The gates read before the failure are made all the same.
      remake(k);
      throw;
    }
    memory->MoveTo(position);
  }

  // Seven bits a byte, low bits first, the high bit set on every byte but the last. Literals are
  // below 2^32, so a difference never needs more than five bytes.
  uint64_t Varint(const unsigned char*& position, uint64_t gate) const {
    uint64_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      if (position == memory->End()) FailGate(gate, position, "the file ends inside the gate");
      const unsigned char c = *position++;
      value |= static_cast<uint64_t>(c & 0x7f) << shift;
      if ((c & 0x80) == 0) return value;
    }
    FailGate(gate, position, "a difference longer than five bytes");
  }

  [[noreturn]] void FailGate(uint64_t gate, const unsigned char* position, const char* detail) const {
    throw ParseException(reader + ": AND gate " + std::to_string(gate) + ": " + detail +
                             " at byte " + std::to_string(position - memory->Begin()),
                         fileName, 0, "");
  }

  // The digits at the start of the text as a number; none give 0.
  static uint64_t LeadingNumber(std::string_view text) {
    uint64_t value = 0;
    for (const char c : text) {
      if (c < '0' || c > '9') break;
      // Saturates: any index this large is out of range anyway.
      value = value > UINT32_MAX ? value : value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
  }

  // Whether property k of the kind was handed on (a justice property without members was not).
  bool HasProperty(char kind, uint64_t k) const {
    switch (kind) {
      case 'b': return k < counts[0];
      case 'c': return k < counts[1];
      case 'j': return k < counts[2] && justiceMembers[k] > 0;
      case 'f': return k < counts[3];
      default: return false;
    }
  }

  // "i<k> name", "o<k> name" and "l<k> name" give input, output or latch k a name, and "b<k>",
  // "c<k>", "j<k>" and "f<k>" a property of the file; every other word (the comment section
  // included) is skipped. The ASCII form keeps the ways of its first version: every word of the
  // comment section that looks like a symbol entry is one. The binary form, which has no such
  // history, ends the symbol table at the comment line "c".
  void ReadSymbols() {
    try {
      for (std::string_view word = words.Next(); !word.empty(); word = words.Next()) {
        // The comment section is free text, in which words such as "is" are no entries.
        if (binary && word == "c") break;
        // Reading the next word may reuse the storage that `word` views: take what it says first.
        const char kind = word[0];
        if (kind != 'i' && kind != 'o' && kind != 'l') {
          // Only what names a property of the file is an entry, so a file without properties
          // reads as it always did.
          if (word.size() < 2 || word[1] < '0' || word[1] > '9') continue;
          const uint64_t k = LeadingNumber(word.substr(1));
          if (!HasProperty(kind, k)) continue;
          visitor.RenameProperty(kind, k, Symbol());
          continue;
        }
        const std::string target = visitor.SymbolTarget(words, kind, LeadingNumber(word.substr(1)));
        visitor.RenameSymbol(target, Symbol());
      }
    } catch (...) {
      // What was renamed before the failure stays renamed.
      visitor.SymbolsEnd();
      throw;
    }
    visitor.SymbolsEnd();
    visitor.CheckDrivers(words);
  }

  std::string_view Symbol() {
    const std::string_view symbol = words.Next();
    if (symbol.empty()) Fail("symbol without a name");
    return symbol;
  }

  Visitor& visitor;
  AigerWords words;
  const std::string& fileName;
  const std::string reader;
  const bool binary;
  AigerMemoryBuffer* const memory;
  const ResourceLimits& limits;
  uint64_t maxVariable = 0;
  uint64_t counts[4] = {0, 0, 0, 0};
  std::vector<uint64_t> justiceMembers;
};

}  // namespace mirewick::detail
