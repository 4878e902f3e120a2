// Cover clean-up (merging and removing rows) and variable transformations (dropping, inverting
// and reordering inputs and outputs).
#include <algorithm>
#include <numeric>
#include <vector>

#include "common/detail/containment_sweep.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

// The one position where the input parts of `a` and `b` differ as 0 against 1, provided their
// output parts are equal and every other position agrees; -1 otherwise.
int32_t AdjacentPosition(const Term& a, const Term& b) {
  if (a.getOM() != b.getOM()) return -1;
  int32_t position = -1;
  const uint32_t n = a.getSize();
  for (uint32_t i = 0; i < n; ++i) {
    const char ca = a.getLit(i);
    const char cb = b.getLit(i);
    if (ca == cb) continue;
    if (ca == '-' || cb == '-' || position >= 0) return -1;
    position = static_cast<int32_t>(i);
  }
  return position;
}

// The order of the names as positions, ascending by byte order; equal names keep their order,
// so the result is a permutation and no column is lost.
std::vector<uint32_t> SortedPositions(const std::vector<std::string>& names) {
  std::vector<uint32_t> order(names.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&names](uint32_t x, uint32_t y) { return names[x] < names[y]; });
  return order;
}

bool IsIdentity(const std::vector<uint32_t>& order) {
  for (uint32_t i = 0; i < order.size(); ++i) {
    if (order[i] != i) return false;
  }
  return true;
}

// The row's input part (output part) with column i taken from column order[i]. Reading through
// the checked accessors turns a name list that does not fit the row into an index error.
std::string PermutedInputs(const Term& row, const std::vector<uint32_t>& order) {
  std::string result(order.size(), '-');
  for (size_t i = 0; i < order.size(); ++i) result[i] = LiteralChar(row.getLit2(order[i]));
  return result;
}

std::string PermutedOutputs(const Term& row, const std::vector<uint32_t>& order) {
  std::string result(order.size(), '~');
  for (size_t i = 0; i < order.size(); ++i) result[i] = LiteralChar(row.getOM(order[i]));
  return result;
}

std::vector<std::string> Permuted(const std::vector<std::string>& names,
                                  const std::vector<uint32_t>& order) {
  std::vector<std::string> result;
  result.reserve(order.size());
  for (uint32_t from : order) result.push_back(names[from]);
  return result;
}

}  // namespace

void PLA::MergeAdjacent() {
  if (terms.size() < 2) return;
  TermPos a = terms.begin();
  while (a != terms.end()) {
    int32_t position = -1;
    TermPos b = std::next(a);
    while (b != terms.end() && (position = AdjacentPosition(*a, *b)) < 0) ++b;
    if (b == terms.end()) {
      ++a;
      continue;
    }
    // The merged row restarts the search from the first row. Every row before it found no
    // partner among its later rows before, and only the merged row has changed since, so the
    // first earlier row that pairs with it is the one a rescan from the top would merge.
    for (;;) {
      TermPos merged = setLit_dc(a, static_cast<uint32_t>(position));
      DeleteTerm(b);
      if (merged != a) {
        // With the tree on, the merged row was absorbed by an equal row whose outputs changed:
        // simply rescan from the top.
        a = terms.begin();
        break;
      }
      b = a;
      a = terms.begin();
      while (a != b && (position = AdjacentPosition(*a, *b)) < 0) ++a;
      if (a == b) break;
    }
  }
}

void PLA::RemoveContained() {
  RemoveContainedRows(terms, [this](TermPos row) { return DeleteTerm(row); });
}

void PLA::RemoveUndefinedTerms() {
  for (TermPos row = terms.begin(); row != terms.end();) {
    const bool undefined = row->getOM().find_first_not_of('~') == std::string::npos;
    row = undefined ? DeleteTerm(row) : std::next(row);
  }
}

void PLA::DeleteMarkedTerms() {
  for (TermPos row = terms.begin(); row != terms.end();) {
    row = row->isMarked() ? DeleteTerm(row) : std::next(row);
  }
}

void PLA::RemoveRedundantInputs() {
  if (terms.empty()) return;
  std::vector<bool> keep(nInputs, false);
  for (const Term& row : terms) {
    for (uint32_t i = 0; i < nInputs; ++i) {
      if (!keep[i] && !row.isLit_dc(i)) keep[i] = true;
    }
  }
  const uint32_t kept = static_cast<uint32_t>(std::count(keep.begin(), keep.end(), true));
  if (kept == nInputs) return;

  // Without any input left, every row keeps its outputs over one don't-care input: keeping only
  // the first row would lose what the other rows say about the outputs.
  std::string inputs;
  inputs.reserve(std::max(kept, 1u));
  for (Term& row : terms) {
    inputs.clear();
    for (uint32_t i = 0; i < nInputs; ++i) {
      if (keep[i]) inputs += row.getLit(i);
    }
    if (kept == 0) inputs = "-";
    Cube& cube = row;
    cube.clear();
    cube.setCube(inputs);
  }
  if (kept == 0) {
    names.SetInputs({});
    ClearName();
    nInputs = 1;
  } else {
    if (names.InputCount() != 0) {
      std::vector<std::string> keptNames;
      keptNames.reserve(kept);
      for (uint32_t i = 0; i < nInputs && i < names.InputCount(); ++i) {
        if (keep[i]) keptNames.emplace_back(names.Input(i));
      }
      names.SetInputs(keptNames);
    }
    nInputs = kept;
  }
  DropCaches();
  ReindexTree();
}

void PLA::Negate() {
  for (Term& row : terms) {
    for (uint32_t j = 0; j < row.getOutputs(); ++j) {
      if (row.isOM_1(j)) {
        row.setOM_0(j);
      } else if (row.isOM_0(j)) {
        row.setOM_1(j);
      }
    }
  }
  std::swap(type.f, type.r);
}

void PLA::KeepOnEntries() {
  for (Term& row : terms) {
    for (uint32_t j = 0; j < row.getOutputs(); ++j) {
      if (!row.isOM_1(j)) row.setOM_undef(j);
    }
  }
}

void PLA::InvertInput(uint32_t i) {
  for (Term& row : terms) {
    if (row.isLit_1(i)) {
      row.setLit_0(i);
    } else if (row.isLit_0(i)) {
      row.setLit_1(i);
    }
  }
  ReindexTree();
}

void PLA::InvertOutput(uint32_t j) {
  for (Term& row : terms) {
    if (row.isOM_1(j)) {
      row.setOM_0(j);
    } else if (row.isOM_0(j)) {
      row.setOM_1(j);
    }
  }
}

void PLA::SortByNames() {
  const std::vector<std::string> iNames = names.Inputs();
  const std::vector<std::string> oNames = names.Outputs();
  const bool sortInputs = iNames.size() > 1;
  const bool sortOutputs = oNames.size() > 1;
  if (!sortInputs && !sortOutputs) return;
  DropCaches();

  if (sortInputs) {
    const std::vector<uint32_t> order = SortedPositions(iNames);
    if (!IsIdentity(order)) {
      for (Term& row : terms) row.setCube(PermutedInputs(row, order));
      names.SetInputs(Permuted(iNames, order));
      ReindexTree();
    }
  }
  if (sortOutputs) {
    const std::vector<uint32_t> order = SortedPositions(oNames);
    if (!IsIdentity(order)) {
      for (Term& row : terms) row.setOM(PermutedOutputs(row, order));
      names.SetOutputs(Permuted(oNames, order));
    }
  }
}

}  // namespace mirewick
