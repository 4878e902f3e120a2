// The AIGER formats: ASCII ("aag") and binary ("aig"). A header M I L O A (and, in AIGER 1.9,
// B C J F), then the inputs, latches, outputs, properties and AND gates, then an optional symbol
// table. Variable v becomes the signal "n<v>". The binary form lists no inputs (they are the
// variables 1 to I), lists latches by their next state only, and encodes each AND gate as two
// differences of literals in a variable-length code.
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "io/detail/aiger_network.h"
#include "io/detail/aiger_words.h"
#include "common/detail/file_streams.h"
#include "common/exceptions.h"
#include "network/network.h"

namespace mirewick {

namespace {

// A stream over text already in memory, read in place.
class MemoryBuffer : public std::streambuf {
 public:
  MemoryBuffer(char* begin, char* end) { setg(begin, begin, end); }
  const unsigned char* Begin() const { return reinterpret_cast<const unsigned char*>(eback()); }
  const unsigned char* Position() const { return reinterpret_cast<const unsigned char*>(gptr()); }
  const unsigned char* End() const { return reinterpret_cast<const unsigned char*>(egptr()); }
  void MoveTo(const unsigned char* position) {
    setg(eback(), eback() + (position - Begin()), egptr());
  }
};

class AigerReader {
 public:
  AigerReader(Network& target, std::istream& in, const std::string& name, bool binaryForm,
              const ResourceLimits& readLimits)
      : words(in),
        fileName(name),
        reader(binaryForm ? "Network::LoadAIG" : "Network::LoadAAG"),
        binary(binaryForm),
        limits(readLimits),
        builder(target, reader, name, binaryForm) {}

  void Read() {
    if (words.Next() != (binary ? "aig" : "aag")) Fail(kWrongFormat);
    maxVariable = Number();
    const uint64_t nInputs = Number();
    const uint64_t nLatches = Number();
    const uint64_t nOutputs = Number();
    const uint64_t nGates = Number();
    // AIGER 1.9 adds the property counts on the same line; a line that ends here has none.
    uint64_t counts[4] = {0, 0, 0, 0};
    for (uint64_t& count : counts) {
      if (words.LineHasMore()) count = Number();
    }
    if (binary) CheckBinaryHeader(nInputs, nLatches, nGates);
    // The counts only drive the loops: each element is stored as it arrives, so a header that
    // promises more than the file holds ends in an error, never in a huge allocation.
    for (uint64_t k = 0; k < nInputs; ++k) builder.AddInput(binary ? 2 * (k + 1) : Definition());
    for (uint64_t k = 0; k < nLatches; ++k) ReadLatch(binary ? 2 * (nInputs + k + 1) : Definition());
    for (uint64_t k = 0; k < nOutputs; ++k) builder.AddOutput(Literal());
    ReadProperties(counts);
    builder.BeginGates();
    if (binary) {
      ReadBinaryGates(2 * (nInputs + nLatches + 1), nGates);
    } else {
      for (uint64_t k = 0; k < nGates; ++k) {
        const uint64_t g = Definition();
        const uint64_t r0 = Literal();
        builder.AddGate(g, r0, Literal());
      }
    }
    builder.CompleteOutputs();
    builder.ReadSymbols(words);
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
    if (nInputs > uint64_t{limits.aigerInputsPerByte} * fileSize) {
      Fail("more inputs than the file's size allows");
    }
  }

  // "q d" (ASCII) or "d" (binary), then in AIGER 1.9 the initial value: 0, 1, or the latch
  // itself for a latch that starts in any state.
  void ReadLatch(uint64_t q) {
    const uint64_t d = Literal();
    InitialValue initial = InitialValue::Zero;
    if (words.LineHasMore()) {
      const uint64_t reset = Number();
      if (reset == 1) {
        initial = InitialValue::One;
      } else if (reset == q) {
        initial = InitialValue::DontCare;
      } else if (reset != 0) {
        Fail("a latch starts at 0, 1 or itself");
      }
    }
    builder.AddLatch(q, d, initial);
  }

  // Bad states, invariant constraints, justice (a count per property, then its members) and
  // fairness, each a literal per line.
  void ReadProperties(const uint64_t (&counts)[4]) {
    for (uint64_t k = 0; k < counts[0]; ++k) builder.AddProperty(detail::AigerProperty::Bad, k, 0, Literal());
    for (uint64_t k = 0; k < counts[1]; ++k) builder.AddProperty(detail::AigerProperty::Constraint, k, 0, Literal());
    // All member counts come before the first member.
    std::vector<uint64_t> members;
    for (uint64_t k = 0; k < counts[2]; ++k) members.push_back(Number());
    for (uint64_t k = 0; k < counts[2]; ++k) {
      for (uint64_t m = 0; m < members[k]; ++m) builder.AddProperty(detail::AigerProperty::Justice, k, m, Literal());
    }
    for (uint64_t k = 0; k < counts[3]; ++k) builder.AddProperty(detail::AigerProperty::Fairness, k, 0, Literal());
  }

  // Where the gate section starts: right after the line of the last word read. The gates are
  // checked and noted in one pass, and made from the bytes again after the symbol table.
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
        decode(position, k, [this](uint64_t g, uint64_t r0, uint64_t r1) { builder.MakeGate(g, r0, r1); });
      }
    };
    builder.DeferGates([remake, nGates] { remake(nGates); });
    const unsigned char* position = start;
    uint64_t k = 0;
    try {
      for (; k < nGates; ++k) {
        decode(position, k, [this](uint64_t g, uint64_t r0, uint64_t r1) { builder.NoteGate(g, r0, r1); });
      }
    } catch (...) {
      // The gates read before the failure stay in the network.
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

 public:
  // The binary reader reads its file into memory first, so that the input count can be checked
  // against the file's size before a name is made for each input.
  uint64_t fileSize = 0;
  MemoryBuffer* memory = nullptr;

 private:
  detail::AigerWords words;
  const std::string& fileName;
  const std::string reader;
  const bool binary;
  const ResourceLimits& limits;
  detail::AigerNetwork builder;
  uint64_t maxVariable = 0;
};

void ReadBinary(Network& network, std::istream& in, const std::string& fileName,
                const ResourceLimits& limits) {
  std::string data;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    data.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  MemoryBuffer buffer(data.data(), data.data() + data.size());
  std::istream memory(&buffer);
  AigerReader reader(network, memory, fileName, true, limits);
  reader.fileSize = data.size();
  reader.memory = &buffer;
  reader.Read();
}

}  // namespace

void Network::LoadAAG(const std::string& fileName) {
  ClearForLoad();
  std::ifstream in = OpenForReading(fileName, "Network::LoadAAG:Cannot open file: ");
  AigerReader(*this, in, fileName, false, ResourceLimits()).Read();
}

void Network::LoadAAG(std::istream& in, const std::string& fileName) {
  ClearForLoad();
  AigerReader(*this, in, fileName, false, ResourceLimits()).Read();
}

void Network::LoadAIG(const std::string& fileName, const ResourceLimits& limits) {
  ClearForLoad();
  std::ifstream in = OpenForReading(fileName, "Network::LoadAIG: Cannot open file: ");
  ReadBinary(*this, in, fileName, limits);
}

void Network::LoadAIG(std::istream& in, const std::string& fileName, const ResourceLimits& limits) {
  ClearForLoad();
  ReadBinary(*this, in, fileName, limits);
}

}  // namespace mirewick
