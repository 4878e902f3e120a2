// Complement of unate covers through the personality matrix.
//
// A matrix row holds '1' where its cube has a literal and '0' elsewhere, so the matrix is the
// cover of a monotone function; the polarity cube (V-matrix) records which literal each variable
// stands for. Rows of a matrix are dense CUBE_AND cubes whatever the cover's sparse preference:
// every position of a row carries a character. Rows and cubes are read through their text: one
// copy per row is far cheaper than a checked access per position.
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "complement/complementer.h"
#include "complement/detail/cover_moves.h"
#include "sopla/sopla.h"

namespace mirewick {
namespace {

void RequireArgument(const void* argument, const char* operation) {
  if (argument == nullptr) throw RuntimeException(std::string(operation) + ": Argument cannot be NULL.");
}

void AppendRow(SoPLA& matrix, const std::string& text) {
  Cube row(text);
  row.setType(CUBE_AND);
  matrix.AppendTerm(std::move(row));
}

bool HasNoColumn(const Cube& row) { return row.getIM().find('1') == std::string::npos; }

}  // namespace

std::unique_ptr<SoPLA> Complementer::GeneratePersonalMatrix(const SoPLA* f) const {
  RequireArgument(f, "GeneratePersonalMatrix");
  std::unique_ptr<SoPLA> matrix = detail::NewCoverLike(*f, "GeneratePersonalMatrix");
  for (const Cube& cube : *f) {
    std::string text = cube.getIM();
    for (char& c : text) c = c == '-' ? '0' : '1';
    AppendRow(*matrix, text);
  }
  return matrix;
}

std::unique_ptr<Cube> Complementer::Monotone(const SoPLA* f) const {
  RequireArgument(f, "Monotone");
  std::unique_ptr<Cube> polarity = detail::MakeOrReport<Cube>("Monotone", f->getInputs());
  for (const Cube& cube : *f) {
    const std::string text = cube.getIM();
    for (uint32_t i = 0; i < text.size(); ++i) {
      if (text[i] != '-') polarity->setLit(i, text[i]);
    }
  }
  return polarity;
}

std::unique_ptr<SoPLA> Complementer::Translate(const SoPLA* m, const Cube* v) const {
  if (m == nullptr || v == nullptr) throw RuntimeException("Translate: Arguments cannot be NULL.");
  std::unique_ptr<SoPLA> cover = detail::NewCoverLike(*m, "Translate");
  const std::string polarity = v->getIM();
  for (const Cube& row : *m) {
    std::string text = row.getIM();
    for (uint32_t i = 0; i < text.size(); ++i) {
      if (text[i] != '1') {
        text[i] = '-';
        continue;
      }
      // A '1' of a complement's matrix stands for the opposite polarity of the variable. A
      // polarity cube shorter than the row fails in the checked access.
      const char p = i < polarity.size() ? polarity[i] : v->getLit(i);
      text[i] = p == '0' ? '1' : p == '1' ? '0' : '-';
    }
    cover->AppendTerm(text);
  }
  return cover;
}

std::unique_ptr<SoPLA> Complementer::PersCofactiors(const SoPLA* m, uint32_t j, bool which) const {
  RequireArgument(m, "PersCofactiors");
  if (j >= m->getInputs()) throw RuntimeException("PersCofactiors: Invalid argument.");
  std::unique_ptr<SoPLA> cofactor = detail::NewCoverLike(*m, "PersCofactiors");
  for (const Cube& row : *m) {
    if (which) {
      cofactor->AppendTerm(row)->setLit_0(j);
    } else if (row.isLit_0(j)) {
      cofactor->AppendTerm(row);
    }
  }
  return cofactor;
}

std::unique_ptr<SoPLA> Complementer::Demorgan(const Cube& row, const SoPLA& m) const {
  std::unique_ptr<SoPLA> matrix = detail::NewCoverLike(m, "Demorgan");
  const std::string variables = row.getIM();
  std::string text(variables.size(), '0');
  for (uint32_t i = 0; i < variables.size(); ++i) {
    if (variables[i] != '1') continue;
    text[i] = '1';
    AppendRow(*matrix, text);
    text[i] = '0';
  }
  return matrix;
}

uint32_t Complementer::UnateComplement_SplitSelect(const SoPLA* m) const {
  RequireArgument(m, "UnateComplement_SplitSelect");
  const uint32_t columns = m->getInputs();
  if (columns == 0) return 0;
  std::vector<int64_t> score;
  try {
    score.assign(columns, 0);
  } catch (const std::bad_alloc&) {
    throw RuntimeException("UnateComplement_SplitSelect: Not enough memory.");
  }
  // The largest cube (fewest variables), the first among equals.
  std::string largest;
  uint32_t fewestOnes = UINT32_MAX;
  for (const Cube& row : *m) {
    std::string text = row.getIM();
    uint32_t ones = 0;
    for (uint32_t i = 0; i < columns && i < text.size(); ++i) {
      if (text[i] == '1') {
        ++score[i];
        ++ones;
      }
    }
    if (ones < fewestOnes) {
      largest = std::move(text);
      fewestOnes = ones;
    }
  }
  if (fewestOnes != UINT32_MAX) {
    for (uint32_t i = 0; i < columns; ++i) {
      if (i >= largest.size() || largest[i] != '1') score[i] = -1;
    }
  }
  // max_element returns the first maximum, so ties go to the lowest column.
  return static_cast<uint32_t>(std::max_element(score.begin(), score.end()) - score.begin());
}

std::unique_ptr<SoPLA> Complementer::Pers_Unate_Complement(const SoPLA* m) const {
  RequireArgument(m, "Pers_Unate_Complement");
  std::unique_ptr<SoPLA> result = detail::NewCoverLike(*m, "Pers_Unate_Complement");
  if (m->isEmpty()) {
    // The complement of the empty function is the universal cube.
    AppendRow(*result, std::string(m->getInputs(), '0'));
    return result;
  }
  // A function that contains the universal cube has an empty complement.
  if (std::any_of(m->begin(), m->end(), HasNoColumn)) {
    return result;
  }
  if (m->getCubeCount() == 1) return Demorgan(*m->begin(), *m);

  const uint32_t j = UnateComplement_SplitSelect(m);
  std::unique_ptr<SoPLA> r0 = Pers_Unate_Complement(PersCofactiors(m, j, false).get());
  std::unique_ptr<SoPLA> r1 = Pers_Unate_Complement(PersCofactiors(m, j, true).get());
  detail::MoveEqualPairs(*r0, *r1, *result, /*keepFirst=*/false);
  detail::MoveWithLiteral(*r0, j, Lit_1, *result);
  result->Splice(*r1);
  return result;
}

std::unique_ptr<SoPLA> Complementer::UnateComplement(const SoPLA* f) const {
  RequireArgument(f, "UnateComplement");
  std::unique_ptr<Cube> polarity = Monotone(f);
  polarity->setType(CUBE_AND);
  const std::unique_ptr<SoPLA> complement = Pers_Unate_Complement(GeneratePersonalMatrix(f).get());
  return Translate(complement.get(), polarity.get());
}

bool Complementer::IsUnate(const SoPLA* f) const {
  RequireArgument(f, "IsUnate");
  if (f->isEmpty()) return false;
  if (f->getCubeCount() == 1) return true;
  std::vector<char> polarity(f->getInputs(), '-');
  for (const Cube& cube : *f) {
    for (uint32_t i = 0; i < cube.getSize() && i < polarity.size(); ++i) {
      const char literal = cube.getLit(i);
      if (literal == '-') continue;
      if (polarity[i] == '-') {
        polarity[i] = literal;
      } else if (polarity[i] != literal) {
        return false;
      }
    }
  }
  return true;
}

void Complementer::PrintPersonalityMatrix(const SoPLA* m, std::ostream& out) const {
  RequireArgument(m, "PrintPersonalityMatrix");
  for (const Cube& row : *m) {
    if (row.getDCCount() > 0) throw RuntimeException("PrintPersonalityMatrix: Not valid personal matrix.");
  }
  out << "Personality Matrix: \n";
  for (const Cube& row : *m) out << row.getIM() << '\n';
  out << '\n';
}

void Complementer::PrintTranslationMatrix(const Cube* v, std::ostream& out) const {
  RequireArgument(v, "PrintTranslationMatrix");
  out << "V-Matrix: \n" << v->getIM() << '\n';
}

}  // namespace mirewick
