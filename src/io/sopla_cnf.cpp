// DIMACS CNF reading (the cover's side of the CNF grammar) and writing, clause text and pseudo-Boolean constraints of clause covers.
//
// Input i is DIMACS variable i + 1: a '1' at position i is the literal i + 1, a '0' the literal
// -(i + 1), and a don't-care leaves the variable out of the clause.
#include <map>
#include <ostream>
#include <string_view>

#include "common/detail/file_streams.h"
#include "common/detail/line_cursor.h"
#include "common/exceptions.h"
#include "common/text.h"
#include "io/detail/cnf_grammar.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

// The largest variable count a problem line may claim. Every input of a cover costs memory
// (a name slot, a position in each dense clause), so a header is not trusted beyond this.
constexpr int64_t kMaxVariables = int64_t{1} << 24;

// Above this many variables clauses are stored sparse: a clause holds a handful of literals, and
// a dense cube would spend one byte on every variable of the problem.
constexpr uint32_t kMaxDenseVariables = 128;

// The input number k of a comment "c k rest" with k written as IntToString writes it, and rest;
// k is 0 for any other comment.
std::pair<uint32_t, std::string> NameComment(const std::string& comment) {
  if (comment.compare(0, 2, "c ") != 0) return {0, ""};
  std::size_t position = 2;
  uint64_t k = 0;
  while (position < comment.size() && IsDigit(comment[position]) && k <= UINT32_MAX) {
    k = k * 10 + static_cast<uint64_t>(comment[position] - '0');
    ++position;
  }
  const bool canonical = k > 0 && comment[2] != '0' && k <= UINT32_MAX;
  if (!canonical || position >= comment.size() || comment[position] != ' ') return {0, ""};
  return {static_cast<uint32_t>(k), comment.substr(position + 1)};
}

}  // namespace

void SoPLA::LoadCNF(const std::string& fileName, const ResourceLimits& limits) {
  Clear();
  cnf = true;
  std::ifstream in = OpenForReading(fileName, "SoPLA::LoadCNF: Cannot open file: ");
  ReadCNF(in, fileName, limits);
}

void SoPLA::ReadCNF(std::istream& in, const std::string& fileName, const ResourceLimits& limits) {
  const std::string damaged = "SoPLA::LoadCNF: Bad or damaged CNF file: " + fileName;
  LineCursor cursor(in, fileName);
  Clear();
  cnf = true;
  comments.clear();

  // The cover's side of the grammar. A local class, so that it fills the cover's own state as the
  // member does.
  struct Adapter {
    SoPLA& cover;
    const LineCursor& cursor;
    const std::string& damaged;
    bool problemRead = false;
    int64_t clauseCount = 0;
    Cube clause = Cube();

    void Comment(const std::string& line) { cover.comments.push_back(line); }
    void Problem(const std::string& format, int64_t variables, int64_t clauses) {
      // A second problem line would resize a cover that already holds clauses.
      if (format != "cnf" || problemRead) throw cursor.Error(damaged);
      if (variables < 0 || variables > kMaxVariables) throw cursor.Error(damaged);
      clauseCount = clauses;
      cover.setInputCount(static_cast<uint32_t>(variables));
      if (cover.nInputs > kMaxDenseVariables) cover.sparse = true;
      problemRead = true;
    }
    void Clause() {
      clause = Cube();
      if (cover.sparse) {
        clause.resetSparse(cover.nInputs);
      } else {
        clause.reset(cover.nInputs);
      }
      clause.setType(CUBE_OR);
    }
    void ClauseLiteral(int64_t value) {
      // Checked here in 64 bits: the cube's own check sees only a 32-bit position.
      const uint64_t variable = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
      if (variable > cover.nInputs) throw RuntimeException("Cube::setLit: Index out of range");
      if (value > 0) {
        clause.setLit_1(static_cast<uint32_t>(variable - 1));
      } else {
        clause.setLit_0(static_cast<uint32_t>(variable - 1));
      }
    }
    void ClauseEnd() { cover.AppendTerm(std::move(clause)); }
  } adapter{*this, cursor, damaged};
  const uint64_t textSize = detail::ReadCnfLines(in, cursor, adapter);

  if (static_cast<int64_t>(cubes.size()) != adapter.clauseCount || nInputs == 0) {
    throw cursor.FileError("SoPLA::LoadCNF: Bad or damaged CNF file (invalid number of terms): " +
                           fileName);
  }
  // The declared count is checked against the text only now that all of it is read; until here
  // nothing was allocated by it (wide clauses are sparse).
  if (nInputs > uint64_t{limits.cnfVariablesPerByte} * textSize) {
    throw cursor.FileError("SoPLA::LoadCNF: More variables than the file can use: " + fileName);
  }

  // The first comment "c k name" names input k - 1. Only named inputs are stored, so a cover
  // without name comments keeps no name list at all.
  std::map<uint32_t, std::string> names;
  for (const std::string& comment : comments) {
    auto [k, name] = NameComment(comment);
    if (k >= 1 && k <= nInputs) names.emplace(k, std::move(name));
  }
  for (const auto& [k, name] : names) setIName(k - 1, name);
}

void SoPLA::requireCNF(const char* operation) const {
  if (!cnf) throw RuntimeException(std::string(operation) + ": SoPLA not CNF");
}

void SoPLA::SaveCNF(const std::string& fileName) const {
  requireCNF("SoPLA::SaveCNF");
  std::ofstream out = OpenForWriting(fileName, "SoPLA::SaveCNF: Cannot open file: ");
  WriteCNF(out);
  FinishWriting(out, fileName);
}

namespace {

// The line reader drops a lone backslash (joining the next line to one that ends in it) and keeps
// the second of two: each is written doubled, so that a name or comment holding one (read through
// a doubled one, or an AIGER symbol's) reads back as it was. The line break ends the text.
void WriteLineText(std::ostream& out, std::string_view text) {
  for (const char c : text) {
    if (c == '\\') out << '\\';
    out << c;
  }
  out << '\n';
}

}  // namespace

void SoPLA::WriteCNF(std::ostream& out) const {
  requireCNF("SoPLA::SaveCNF");
  for (uint32_t i = 0; i < nInputs; ++i) {
    out << "c " << i + 1 << ' ';
    WriteLineText(out, getIName(i));
  }
  for (const std::string& comment : comments) WriteLineText(out, comment);
  out << "p cnf " << nInputs << ' ' << cubes.size() << '\n';
  for (const Cube& cube : cubes) {
    cube.forEachLiteral([&](uint32_t i, Literal literal) {
      if (literal == Lit_0) out << '-';
      out << i + 1 << ' ';
    });
    out << "0\n";
  }
}

void SoPLA::SaveCNF_text(const std::string& fileName) const {
  requireCNF("SoPLA::SaveCNF_text");
  std::ofstream out = OpenForWriting(fileName, "SoPLA::SaveCNF_text: Cannot open file: ");
  WriteCNF_text(out);
  FinishWriting(out, fileName);
}

void SoPLA::WriteCNF_text(std::ostream& out) const {
  requireCNF("SoPLA::SaveCNF_text");
  for (const Cube& cube : cubes) {
    out << '(';
    bool first = true;
    cube.forEachLiteral([&](uint32_t i, Literal literal) {
      if (!first) out << " + ";
      out << getIName(i);
      if (literal == Lit_0) out << '\'';
      first = false;
    });
    out << ")\n";
  }
}

void SoPLA::SavePBO(const std::string& fileName, const std::string& objective) const {
  requireCNF("SoPLA::SavePBO");
  std::ofstream out = OpenForWriting(fileName, "SoPLA::SavePBO: Cannot open file: ");
  WritePBO(out, objective);
  FinishWriting(out, fileName);
}

void SoPLA::WritePBO(std::ostream& out, const std::string& objective) const {
  requireCNF("SoPLA::SavePBO");
  out << "* #variable= " << nInputs << " #constraint= " << cubes.size() << '\n';
  out << "min: " << objective << ";\n";
  // A clause as a linear constraint: its positive variables minus its negative ones are at
  // least 1 minus the number of negative literals.
  for (const Cube& cube : cubes) {
    int64_t negatives = 0;
    cube.forEachLiteral([&](uint32_t i, Literal literal) {
      if (literal == Lit_0) {
        out << '-';
        ++negatives;
      } else {
        out << '+';
      }
      out << "1*x" << i + 1 << ' ';
    });
    out << " >= " << 1 - negatives << ";\n";
  }
}

}  // namespace mirewick
