// DIMACS CNF reading and writing, clause text and pseudo-Boolean constraints of clause covers.
//
// Input i is DIMACS variable i + 1: a '1' at position i is the literal i + 1, a '0' the literal
// -(i + 1), and a don't-care leaves the variable out of the clause.
#include <map>
#include <ostream>

#include "common/exceptions.h"
#include "common/detail/line_cursor.h"
#include "common/detail/read_integer.h"
#include "common/line_reader.h"
#include "common/text.h"
#include "common/detail/file_streams.h"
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
  std::string& line = cursor.line();
  Clear();
  cnf = true;
  comments.clear();
  bool problemRead = false;
  int64_t clauseCount = 0;
  uint64_t textSize = 0;

  while (in) {
    cursor.Next();
    textSize += line.size();
    if (line[0] == '#') continue;
    if (line[0] == 'c') {
      if (line.back() == '\0') line.pop_back();
      comments.push_back(line);
      continue;
    }
    std::size_t position = 0;
    if (line[0] == 'p') {
      if (NextToken(line, position) != "p") continue;
      // A second problem line would resize a cover that already holds clauses.
      if (NextToken(line, position) != "cnf" || problemRead) throw cursor.Error(damaged);
      const int64_t variables = ReadInteger(NextToken(line, position));
      if (variables < 0 || variables > kMaxVariables) throw cursor.Error(damaged);
      clauseCount = ReadInteger(NextToken(line, position));
      setInputCount(static_cast<uint32_t>(variables));
      if (nInputs > kMaxDenseVariables) sparse = true;
      problemRead = true;
      continue;
    }

    Cube clause;
    if (sparse) {
      clause.resetSparse(nInputs);
    } else {
      clause.reset(nInputs);
    }
    clause.setType(CUBE_OR);
    bool hasLiteral = false;
    for (std::string word = NextToken(line, position); !word.empty(); word = NextToken(line, position)) {
      const int64_t value = ReadInteger(word);
      if (value == 0) break;
      // Checked here in 64 bits: the cube's own check sees only a 32-bit position.
      const uint64_t variable = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
      if (variable > nInputs) throw RuntimeException("Cube::setLit: Index out of range");
      if (value > 0) {
        clause.setLit_1(static_cast<uint32_t>(variable - 1));
      } else {
        clause.setLit_0(static_cast<uint32_t>(variable - 1));
      }
      hasLiteral = true;
    }
    if (!hasLiteral) break;
    AppendTerm(std::move(clause));
  }

  if (static_cast<int64_t>(cubes.size()) != clauseCount || nInputs == 0) {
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

void SoPLA::WriteCNF(std::ostream& out) const {
  requireCNF("SoPLA::SaveCNF");
  for (uint32_t i = 0; i < nInputs; ++i) out << "c " << i + 1 << ' ' << getIName(i) << '\n';
  for (const std::string& comment : comments) out << comment << '\n';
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
