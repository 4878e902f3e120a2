// The PLA file format: reader, writer and the per-row phase report.
#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/exceptions.h"
#include "common/detail/line_cursor.h"
#include "common/detail/read_integer.h"
#include "common/line_reader.h"
#include "io/detail/input_part.h"
#include "pla/pla.h"
#include "common/detail/file_streams.h"
#include "io/detail/pla_words.h"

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
  const std::string& line = cursor.line();
  const std::string damagedText = "Bad or damaged PLA file: " + fileName;
  const auto damaged = [&]() { return cursor.Error(damagedText); };

  // The sizes the file declares. They are stored in the PLA while it has no rows; a file that
  // redeclares them after rows were read must not leave rows of another width behind, so the
  // new value is held here, the next row then fails in AppendTerm, and the end check refuses it.
  int64_t declaredInputs = 0;
  int64_t declaredOutputs = 0;
  int64_t declaredTerms = 0;
  bool hasTypeLine = false;
  while (in) {
    cursor.Next();
    if (line[0] == '#') continue;
    size_t pos = 0;
    if (line[0] == '.') {
      const std::string keyword = NextToken(line, pos);
      if (keyword == ".e" || keyword == ".end") break;
      if (keyword == ".i" || keyword == ".o") {
        const int64_t count = ReadInteger(NextToken(line, pos));
        // Zero is meaningless. A width is only a number until rows back it, yet set caches and
        // complements allocate by it, so it is trusted only up to the caller's limit.
        if (count <= 0 || count > limits.maxPlaWidth) throw damaged();
        const bool inputs = keyword == ".i";
        (inputs ? declaredInputs : declaredOutputs) = count;
        if (terms.empty()) (inputs ? nInputs : nOutputs) = static_cast<uint32_t>(count);
      } else if (keyword == ".p") {
        declaredTerms = ReadInteger(NextToken(line, pos));
      } else if (keyword == ".ilb" || keyword == ".ob") {
        std::vector<std::string> words;
        for (std::string word = NextToken(line, pos); !word.empty(); word = NextToken(line, pos)) {
          words.push_back(std::move(word));
        }
        keyword == ".ilb" ? names.AppendInputs(words) : names.AppendOutputs(words);
      } else if (keyword == ".type") {
        hasTypeLine = true;
        if (!SetTypeLetters(type, NextToken(line, pos))) throw damaged();
      } else {
        throw damaged();
      }
      continue;
    }

    std::string inputs = NextToken(line, pos);
    if (inputs.empty()) continue;
    if (declaredInputs == 0 || declaredOutputs == 0) throw damaged();
    if (inputs.size() != static_cast<uint64_t>(declaredInputs)) throw damaged();
    if (!type.f && !type.d && !type.r) type.f = type.d = true;  // no .type: an fd cover
    if (!ConvertInputPart(inputs)) throw damaged();

    // The output part may stand on a line of its own.
    std::string outputs = NextToken(line, pos);
    while (outputs.empty() && in) {
      cursor.Next();
      pos = 0;
      outputs = NextToken(line, pos);
    }
    if (outputs.size() != static_cast<uint64_t>(declaredOutputs)) throw damaged();
    if (!ConvertOutputs(outputs, type)) throw damaged();

    Term row;
    row.setType(CUBE_AND);
    row.setCube(inputs);
    row.setOM(outputs);
    AppendTerm(std::move(row));
  }

  // What is checked against the whole file belongs to no single line.
  const auto inconsistent = [&]() { return cursor.FileError(damagedText); };
  if (!hasTypeLine) setType("fd");
  if (declaredTerms != 0 && declaredTerms != static_cast<int64_t>(terms.size())) throw inconsistent();
  if (declaredInputs != nInputs || declaredOutputs != nOutputs) throw inconsistent();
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
