// The consistency check of a cover's derived data.
#include <string>

#include "common/exceptions.h"
#include "cube/ttree.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

// Compares a cover's derived data with its rows and changes nothing. The tests run in a fixed
// order, from name lists and row widths to set caches, term table and tree, and stop at the first
// mismatch, whose text Check() turns into an exception.
bool NamesFit(uint32_t names, uint32_t count) { return names == 0 || names == count; }

// Only the length is tested, so sets left stale by row edits still pass.
bool CacheFits(const std::vector<SoPLA>& cache, uint32_t outputs) {
  return cache.empty() || cache.size() == outputs;
}

}  // namespace

void PLA::Check() const {
  const char* broken = FirstBrokenInvariant();
  if (broken == nullptr) return;
  std::string message = std::string("PLA::Check: ") + broken;
  const std::string output = getOName(0);  // empty when there are no output names
  if (!output.empty()) message += ": " + output;
  throw RuntimeException(message);
}

const char* PLA::FirstBrokenInvariant() const {
  if (!NamesFit(names.InputCount(), nInputs)) return "Input names do not match the inputs";
  if (!NamesFit(names.OutputCount(), nOutputs)) return "Output names do not match the outputs";
  for (const Term& row : terms) {
    if (row.getSize() != nInputs || row.getOutputs() != nOutputs) return "Row of the wrong size";
  }
  if (!extras) return useTree && !terms.empty() ? "Rows without their term tree" : nullptr;

  const SetCaches& sets = extras->caches;
  if (!CacheFits(sets.onSets, nOutputs) || !CacheFits(sets.dcSets, nOutputs) ||
      !CacheFits(sets.offSets, nOutputs)) {
    return "Set cache of the wrong size";
  }

  if (indexValid) {
    const std::vector<TermPos>& termRefs = extras->termRefs;
    // Equal sizes keep termRefs[k] in range in the loop below.
    if (termRefs.size() != terms.size()) return "Term table out of step with the rows";
    std::size_t k = 0;
    // Addresses are compared, never read through: a stale entry may point at a freed row.
    for (const Term& row : terms) {
      if (&*termRefs[k] != &row || row.getTermIndex() != k) return "Term table out of step with the rows";
      ++k;
    }
  }

  if (!useTree) return nullptr;
  const TTree* tree = extras->TT.get();
  // The tree is allocated on first use, so an empty cover may have none yet.
  if (tree == nullptr) return terms.empty() ? nullptr : "Rows without their term tree";
  if (!terms.empty() && tree->getInputs() != nInputs) return "Term tree keyed for another input count";
  for (const Term& row : terms) {
    const TTreeNode* leaf = tree->FindTerm(row.getIM());
    if (leaf == nullptr || !leaf->hasTerm()) return "Row missing from the term tree";
    // Two rows with input part "1-0" reach the same leaf, which refers to just one of them, so the
    // other fails here.
    if (&*leaf->getTerm() != &row) return "Rows share an input part";
  }
  // Every row has its own leaf by now, so 3 rows against a count of 4 means an entry without a
  // row. Kept deleted parts stay in the tree, hence the exemption.
  if (!keepDeleted && static_cast<std::size_t>(tree->getTermCount()) != terms.size()) {
    return "Term tree counts another number of rows";
  }
  return nullptr;
}

}  // namespace mirewick
