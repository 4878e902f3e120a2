// Merging rows, moving and combining covers, and conversions to other cover forms.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/exceptions.h"
#include "complement/complementer.h"
#include "cube/ttree.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

// The sizes of a splice: an unsized PLA takes the source's, a sized one must match them.
void AdoptSizes(uint32_t& nInputs, uint32_t& nOutputs, uint32_t inputs, uint32_t outputs) {
  if (nInputs == 0 && nOutputs == 0) {
    nInputs = inputs;
    nOutputs = outputs;
  } else if (nInputs != inputs || nOutputs != outputs) {
    throw RuntimeException("PLA::Splice: incompatible PLAs");
  }
}

void CheckOutputIndex(uint32_t o, uint32_t nOutputs) {
  // Without this check a bad index would read past the rows' output parts.
  if (o >= nOutputs) throw RuntimeException("PLA::ToSoPLA: Wrong output index");
}

// The combined names of one side: `first`'s names and then those of `second` that `first`
// lacks; empty unless both sides are named.
std::vector<std::string> UnionOfNames(const std::vector<std::string>& first,
                                      const std::vector<std::string>& second) {
  if (first.empty() || second.empty()) return {};
  const std::unordered_set<std::string> known(first.begin(), first.end());
  std::vector<std::string> names = first;
  for (const std::string& n : second) {
    if (known.count(n) == 0) names.push_back(n);
  }
  return names;
}

// Where each of `count` variables of the second cover goes in the combined cover: to the
// position of its name when it has one there, else to the next position after the first cover's.
std::vector<uint32_t> PlaceVariables(uint32_t count, uint32_t firstCount,
                                     const std::vector<std::string>& names,
                                     const std::vector<std::string>& combined) {
  std::unordered_map<std::string, uint32_t> position;
  for (uint32_t i = static_cast<uint32_t>(combined.size()); i-- > 0;) position[combined[i]] = i;
  std::vector<uint32_t> place(count);
  uint32_t next = firstCount;
  for (uint32_t i = 0; i < count; ++i) {
    const auto found = i < names.size() ? position.find(names[i]) : position.end();
    place[i] = found != position.end() ? found->second : next++;
  }
  return place;
}

// The clause text of a row over inputs and then outputs: the inputs negated; an output entry
// '1' or '0' kept (or swapped, for rows of the complement), anything else absent.
std::string ClauseText(const Term& row, bool swapOutputs) {
  std::string text = row.getIM();
  for (char& c : text) {
    if (c != '-') c = c == '1' ? '0' : '1';
  }
  for (char c : row.getOM()) {
    const bool decided = c == '0' || c == '1';
    text.push_back(!decided ? '-' : (c == '1') != swapOutputs ? '1' : '0');
  }
  return text;
}

void NameInputs(SoPLA& cover, const std::vector<std::string>& names) {
  for (uint32_t i = 0; i < names.size(); ++i) cover.setIName(i, names[i]);
}

void AppendClause(SoPLA& cnf, const Term& row, bool swapOutputs) {
  // A clause cube is a sum of literals, so that simulating the clause cover evaluates it as one.
  cnf.AppendTerm(ClauseText(row, swapOutputs))->setType(CUBE_OR);
}

// An OFF-set cover read as the ON-set cover of its outputs' complements: type f, every output
// entry 0 and 1 exchanged ('-' and '~' stay, so that an incompletely specified output fails in the
// complement as it does for an ON-set cover).
PLA WithInvertedOutputs(const PLA& pla) {
  PLA inverted(pla);
  inverted.setType("f");
  for (Term& row : inverted.getTerms()) {
    for (uint32_t j = 0; j < row.getOutputs(); ++j) {
      if (row.isOM_0(j)) {
        row.setOM_1(j);
      } else if (row.isOM_1(j)) {
        row.setOM_0(j);
      }
    }
  }
  return inverted;
}

}  // namespace

void PLA::MergeTerms() {
  if (useTree) return;  // the tree already keeps input parts unique
  if (type.r) throw RuntimeException("PLA::MergeTerms:: r-type PLA cannot be processed");
  if (terms.size() < 2) return;
  // One pass: each row absorbs the first later row with its input part, and a row that was
  // absorbed takes no further part. Pairing rows through a table of input parts still waiting
  // for a partner gives the same pairs without comparing every row with every later one.
  std::unordered_map<std::string, TermPos> waiting;
  waiting.reserve(terms.size());
  for (TermPos row = terms.begin(); row != terms.end();) {
    const auto [slot, isNew] = waiting.try_emplace(row->getIM(), row);
    if (isNew) {
      ++row;
      continue;
    }
    slot->second->mergeOM(*row);
    waiting.erase(slot);
    row = DeleteTerm(row);
  }
}

void PLA::Splice(PLA& p) {
  if (&p == this) return;  // moving the rows onto themselves changes nothing
  AdoptSizes(nInputs, nOutputs, p.nInputs, p.nOutputs);
  Splice(p.terms);
  p.ClearTerms();
}

void PLA::Splice(std::list<Term>& rows) {
  if (rows.empty()) return;
  AdoptSizes(nInputs, nOutputs, rows.front().getSize(), rows.front().getOutputs());
  size_t number = terms.size();
  const TermPos firstMoved = rows.begin();
  terms.splice(terms.end(), rows);
  if (useTree) {
    for (TermPos row = firstMoved; row != terms.end();) {
      TTreeNode* leaf = TreeLeafFor(row->getIM());
      if (leaf == nullptr) {  // a deleted input part: refused
        row = terms.erase(row);
      } else if (leaf->hasTerm()) {
        Absorb(*leaf->getTerm(), *row);
        row = terms.erase(row);
      } else {
        leaf->SetTerm(row);
        ++row;
      }
    }
    InvalidateIndex();
  } else if (indexValid) {
    for (TermPos row = firstMoved; row != terms.end(); ++row) {
      row->setTermIndex(number++);
      extras->termRefs.push_back(row);
    }
  }
}

void PLA::Combine(const PLA& p) {
  if (&p == this) {
    const PLA copy(p);
    Combine(copy);
    return;
  }
  // This PLA's former contents; only the rows are moved out, the rest is small.
  std::list<Term> ownRows;
  ownRows.swap(terms);
  const uint32_t ownInputs = nInputs;
  const uint32_t ownOutputs = nOutputs;
  const std::vector<std::string> ownINames = names.Inputs();
  const std::vector<std::string> ownONames = names.Outputs();
  const PLAType ownType = type;
  Clear();

  const std::vector<std::string> otherINames = p.names.Inputs();
  const std::vector<std::string> otherONames = p.names.Outputs();
  const std::vector<std::string> iNames = UnionOfNames(ownINames, otherINames);
  const std::vector<std::string> oNames = UnionOfNames(ownONames, otherONames);
  names.SetInputs(iNames);
  names.SetOutputs(oNames);
  nInputs = iNames.empty() ? ownInputs + p.nInputs : static_cast<uint32_t>(iNames.size());
  nOutputs = oNames.empty() ? ownOutputs + p.nOutputs : static_cast<uint32_t>(oNames.size());
  // With the tree on, the rows are entered through a tree of the new width, so rows that meet
  // on the same input part are combined as AppendTerm combines them.
  if (useTree) Tree().SetInputs(nInputs);

  std::string inputs;
  std::string outputs;
  for (const Term& row : ownRows) {
    inputs.assign(nInputs, '-');
    outputs.assign(nOutputs, '~');
    inputs.replace(0, ownInputs, row.getIM());
    outputs.replace(0, ownOutputs, row.getOM());
    AppendTerm(inputs, outputs);
  }
  const std::vector<uint32_t> inputPlace = PlaceVariables(p.nInputs, ownInputs, otherINames, iNames);
  const std::vector<uint32_t> outputPlace =
      PlaceVariables(p.nOutputs, ownOutputs, otherONames, oNames);
  for (const Term& row : p.terms) {
    inputs.assign(nInputs, '-');
    outputs.assign(nOutputs, '~');
    const std::string rowInputs = row.getIM();
    for (uint32_t i = 0; i < p.nInputs; ++i) inputs[inputPlace[i]] = rowInputs[i];
    for (uint32_t j = 0; j < p.nOutputs; ++j) outputs[outputPlace[j]] = row.getOMchar(j);
    AppendTerm(inputs, outputs);
  }
  type = ownType | p.type;
}

std::unique_ptr<SoPLA> PLA::ToSoPLA(uint32_t o, bool positive) const {
  CheckOutputIndex(o, nOutputs);
  if (positive ? !type.f : !type.r) {
    throw RuntimeException("PLA::ToSoPLA: SoPLA cannot be generated");
  }
  auto cover = std::make_unique<SoPLA>(nInputs, positive);
  const char listed = positive ? '1' : '0';
  for (const Term& row : terms) {
    const char entry = row.getOMchar(o);
    if (entry == '-') throw RuntimeException("PLA::ToSoPLA: incompletely specified function");
    if (entry == listed) cover->AppendTerm(row.getIM());
  }
  NameInputs(*cover, names.Inputs());
  if (names.OutputCount() != 0) cover->setOutName(getOName(o));
  if (!Name().empty()) cover->setFuncName(Name());
  return cover;
}

std::unique_ptr<SoPLA> PLA::ToSoPLA(uint32_t o) const {
  if (type.f) return ToSoPLA(o, true);
  if (type.r) return ToSoPLA(o, false);
  CheckOutputIndex(o, nOutputs);
  if (!terms.empty()) throw RuntimeException("PLA::ToSoPLA: SoPLA cannot be generated");
  // Neither set is given and there are no rows: the constant 0, as an OFF-set of everything.
  auto cover = std::make_unique<SoPLA>(nInputs, false);
  cover->AppendTerm(std::string(nInputs, '-'));
  NameInputs(*cover, names.Inputs());
  cover->setOutName(getOName(o));
  return cover;
}

std::unique_ptr<SoPLA> PLA::ToCNF(const ResourceLimits& limits) const {
  auto cnf = std::make_unique<SoPLA>(nInputs + nOutputs, true);
  cnf->setCNF();
  cnf->makeSparse();
  for (uint32_t i = 0; i < nInputs; ++i) cnf->setIName(i, getIName(i));
  for (uint32_t j = 0; j < nOutputs; ++j) cnf->setIName(nInputs + j, getOName(j));
  for (const Term& row : terms) AppendClause(*cnf, row, false);
  // The rows of the complement are where the listed outputs take the other value. For an ON-set
  // cover that is 0, so the clauses negate those outputs. An OFF-set cover (a NAND read from
  // BENCH, BLIF rows ending in 0) lists where outputs are 0: its complement is the ON-set, whose
  // clauses keep the outputs positive. The cover complement takes ON-sets only, so it is handed
  // the OFF-set as the ON-set of the inverted outputs.
  const bool offSet = type.r && !type.f;
  Complementer complementer;
  complementer.maxCubes = limits.maxComplementCubes;
  std::unique_ptr<PLA> complement;
  if (offSet) {
    const PLA inverted = WithInvertedOutputs(*this);
    complement = complementer.PLAComplement(&inverted);
  } else {
    complement = complementer.PLAComplement(this);
  }
  for (const Term& row : complement->terms) AppendClause(*cnf, row, !offSet);
  return cnf;
}

std::unique_ptr<PLA> PLA::Complement() const { return Complementer().PLAComplement(this); }

}  // namespace mirewick
