// The PLA file format: the cover's reader (over the PLA grammar), writer and the per-row phase report.
#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/detail/file_streams.h"
#include "common/detail/line_cursor.h"
#include "common/exceptions.h"
#include "io/detail/input_part.h"
#include "io/detail/pla_grammar.h"
#include "io/detail/pla_words.h"
#include "pla/pla.h"

namespace mirewick {

using detail::ConvertOutputs;
using detail::SetTypeLetters;

void PLA::LoadPLA(const std::string& fileName, const ResourceLimits& limits) {
  // Cleared before the open, so a missing file leaves an empty PLA.
  Clear();
  type = PLAType();
  std::ifstream in = OpenForReading(fileName, "Cannot open file: ");
  ReadPLA(in, fileName, limits);
}

void PLA::ReadPLA(std::istream& in, const std::string& fileName, const ResourceLimits& limits) {
  // Stream callers start from the same empty PLA as LoadPLA.
  Clear();
  type = PLAType();
  LineCursor cursor(in, fileName);
  const std::string damagedText = "Bad or damaged PLA file: " + fileName;

  // The cover's side of the grammar. A local class, so that it fills the cover's own state as the
  // member does.
  struct Adapter {
    PLA& pla;
    const LineCursor& cursor;
    const std::string& damagedText;
    int64_t maxWidth;
    // The sizes the file declares. They are stored in the PLA while it has no rows; a file that
    // redeclares them after rows were read must not leave rows of another width behind, so the
    // new value is held here, the next row then fails in AppendTerm, and the end check refuses it.
    int64_t declaredInputs = 0;
    int64_t declaredOutputs = 0;
    int64_t declaredTerms = 0;
    bool hasTypeLine = false;

    ParseException Damaged() const { return cursor.Error(damagedText); }

    void Size(bool inputs, int64_t count) {
      // Zero is meaningless. A width is only a number until rows back it, yet set caches and
      // complements allocate by it, so it is trusted only up to the caller's limit.
      if (count <= 0 || count > maxWidth) throw Damaged();
      (inputs ? declaredInputs : declaredOutputs) = count;
      if (pla.terms.empty()) (inputs ? pla.nInputs : pla.nOutputs) = static_cast<uint32_t>(count);
    }
    void Terms(int64_t count) { declaredTerms = count; }
    void Names(bool inputs, const std::vector<std::string>& words) {
      inputs ? pla.names.AppendInputs(words) : pla.names.AppendOutputs(words);
    }
    void Type(const std::string& word) {
      hasTypeLine = true;
      if (!SetTypeLetters(pla.type, word)) throw Damaged();
    }
    [[noreturn]] void Other(const std::string&) const { throw Damaged(); }
    void RowInputs(std::string& inputs) {
      if (declaredInputs == 0 || declaredOutputs == 0) throw Damaged();
      if (inputs.size() != static_cast<uint64_t>(declaredInputs)) throw Damaged();
      PLAType& t = pla.type;
      if (!t.f && !t.d && !t.r) t.f = t.d = true;  // no .type: an fd cover
      if (!ConvertInputPart(inputs)) throw Damaged();
    }
    void Row(std::string& inputs, std::string& outputs) {
      if (outputs.size() != static_cast<uint64_t>(declaredOutputs)) throw Damaged();
      if (!ConvertOutputs(outputs, pla.type)) throw Damaged();
      Term row;
      row.setType(CUBE_AND);
      row.setCube(inputs);
      row.setOM(outputs);
      pla.AppendTerm(std::move(row));
    }
  } adapter{*this, cursor, damagedText, limits.maxPlaWidth};
  detail::ReadPlaLines(in, cursor, adapter);

  // What is checked against the whole file belongs to no single line.
  const auto inconsistent = [&]() { return cursor.FileError(damagedText); };
  if (!adapter.hasTypeLine) setType("fd");
  if (adapter.declaredTerms != 0 && adapter.declaredTerms != static_cast<int64_t>(terms.size())) throw inconsistent();
  if (adapter.declaredInputs != nInputs || adapter.declaredOutputs != nOutputs) throw inconsistent();
  if (names.InputCount() != 0 && names.InputCount() != nInputs) throw inconsistent();
  if (names.OutputCount() != 0 && names.OutputCount() != nOutputs) throw inconsistent();
}

// Lines end in a bare line feed on every platform, so files compare equal everywhere.
void PLA::WritePLA(std::ostream& out) const {
  out << ".i " << nInputs << '\n' << ".o " << nOutputs << '\n' << ".p " << terms.size() << '\n';
  if (type != PLAType("fd")) {
    out << ".type " << (type.f ? "f" : "") << (type.d ? "d" : "") << (type.r ? "r" : "");
  }
  out << '\n';
  if (names.InputCount() != 0) {
    out << ".ilb";
    for (uint32_t i = 0; i < names.InputCount(); ++i) out << ' ' << names.Input(i);
    out << '\n';
  }
  if (names.OutputCount() != 0) {
    out << ".ob";
    for (uint32_t j = 0; j < names.OutputCount(); ++j) out << ' ' << names.Output(j);
    out << '\n';
  }
  for (const Term& row : terms) out << row.getIM() << ' ' << row.getOM() << '\n';
  out << ".e\n";
}

void PLA::SavePLA(const std::string& fileName) const {
  std::ofstream out = OpenForWriting(fileName, "Cannot create a file: ");
  WritePLA(out);
  FinishWriting(out, fileName);
}

void PLA::SaveTermPhases(const std::string& fileName) const {
  // A report, not data: a file that cannot be created is silently skipped. Once created, a report
  // that could not be written whole is still a failure.
  std::ofstream out(fileName, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out) return;
  WriteTermPhases(out);
  FinishWriting(out, fileName);
}

void PLA::WriteTermPhases(std::ostream& out) const {
  out << "phase 1; phase 2; phase 4; phase 8\n";
  for (const Term& row : terms) {
    const unsigned p = row.getPhaseFlags();
    out << (p & 1U) << "; " << (p & 2U) << "; " << (p & 4U) << "; " << (p & 8U) << '\n';
  }
}

}  // namespace mirewick
