/*
 * Stores a cover as a list of rows, each with an input and an output part, and keeps two optional
 * helpers in step with it: a tree that finds a row by its input part, and a table of row numbers
 * built on demand. Appending, deleting and literal edits update the list and the helpers together.
 * With the tree on, a row whose input part is already present is merged into the row that has it.
 * The function name, set caches, tree and table live in an Extras block allocated at first use.
 */
#include "pla/pla.h"

#include <iterator>
#include <utility>

#include "common/exceptions.h"
#include "common/text.h"
#include "cube/ttree.h"

namespace mirewick {

namespace {

const std::string kNoName;

std::vector<std::string> NumberedNames(uint32_t count, char letter) {
  std::vector<std::string> names;
  names.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    names.push_back(letter + IntToString(static_cast<int32_t>(i)));
  }
  return names;
}

// The only row of a one-input, one-output cover, when it reads `inputs` `outputs`.
bool IsSingleRow(const std::list<Term>& terms, char input, char output) {
  const Term& row = terms.front();
  return row.getLit(0) == input && row.getOMchar(0) == output;
}

}  // namespace

// Construction and copying.

PLA::PLA() = default;

PLA::PLA(uint32_t inputs, uint32_t outputs) : nInputs(inputs), nOutputs(outputs) {}

PLA::PLA(const SoPLA& s) : nInputs(s.getInputs()), nOutputs(1) {
  // The phase decides both the type and the output entry: ON-set rows become `1` in a cover of
  // type f, OFF-set rows `0` in one of type r.
  const bool on = s.getPhase();
  type = PLAType(on ? "f" : "r");
  Term row;
  row.setOM(on ? "1" : "0");
  for (const Cube& cube : s.getCubes()) {
    row.setCube(cube.getIM());
    row.setType(cube.getType());
    AppendTerm(row);
  }
  names.SetInputs(s.getInputNames());
  names.SetOutputs({s.getOutName()});
  setName(s.getFuncName());
  dff = s.isDFF();
}

PLA::PLA(const std::list<Term>& rows, const PLAType& rowType) : type(rowType), terms(rows) {
  if (!rows.empty()) {
    nInputs = rows.front().getSize();
    nOutputs = rows.front().getOutputs();
  }
}

PLA PLA::FromHeader(const PLA& src) {
  PLA header(src.nInputs, src.nOutputs);
  header.type = src.type;
  header.dff = src.dff;
  header.names = src.names;
  return header;
}

PLA::PLA(const PLA& other)
    : nInputs(other.nInputs),
      nOutputs(other.nOutputs),
      type(other.type),
      useTree(other.useTree),
      keepDeleted(other.keepDeleted),
      dff(other.dff),
      terms(other.terms),
      names(other.names) {
  if (!other.extras) return;
  const Extras& source = *other.extras;
  // Each part is copied only when present, so that copying a plain cover allocates no Extras.
  if (!source.name.empty()) UsedExtras().name = source.name;
  const SetCaches& sets = source.caches;
  if (!sets.onSets.empty() || !sets.dcSets.empty() || !sets.offSets.empty()) UsedExtras().caches = sets;
  // The term table stays stale (it would point into the source's rows), and the tree is built
  // over the copy's own rows. Deleted input parts exist only in the source's tree, so in that
  // mode its shape is copied and the rows are looked up in it.
  if (!source.TT) return;
  std::unique_ptr<TTree>& tree = UsedExtras().TT;
  tree = keepDeleted ? std::make_unique<TTree>(*source.TT)
                     : std::make_unique<TTree>(source.TT->getInputs());
  for (TermPos row = terms.begin(); row != terms.end(); ++row) {
    const std::string key = row->getIM();
    TTreeNode* leaf = keepDeleted ? tree->FindTerm(key) : tree->InsertTerm(key);
    if (leaf != nullptr && !leaf->hasTerm()) leaf->SetTerm(row);
  }
}

// Moving the list keeps every position valid, so the tree and the term table move along. The
// source is left a new, empty cover. Member by member: nodes are moved twice on their way into a
// network, and a swap through an empty cover did three times the work.
PLA::PLA(PLA&& other) noexcept
    : nInputs(std::exchange(other.nInputs, 0)),
      nOutputs(std::exchange(other.nOutputs, 0)),
      type(std::exchange(other.type, PLAType())),
      indexValid(std::exchange(other.indexValid, false)),
      useTree(std::exchange(other.useTree, false)),
      keepDeleted(std::exchange(other.keepDeleted, false)),
      dff(std::exchange(other.dff, false)),
      terms(std::move(other.terms)),
      extras(std::move(other.extras)),
      names(std::move(other.names)) {}

PLA& PLA::operator=(const PLA& other) {
  if (this != &other) {
    // The copy is complete before anything here changes, so an exception while copying leaves this
    // cover as it was.
    PLA copy(other);
    Swap(copy);
  }
  return *this;
}

PLA& PLA::operator=(PLA&& other) noexcept {
  // Going through `taken` leaves the source empty instead of holding this cover's old content, and
  // a move onto itself gives the content back.
  PLA taken(std::move(other));
  Swap(taken);
  return *this;
}

PLA::~PLA() = default;

PLA::Extras::~Extras() = default;

// Swapping lists keeps row positions valid, so each tree and term table still leads to its own
// rows. A new member has to be added here too, or both assignments would leave it behind.
void PLA::Swap(PLA& other) noexcept {
  std::swap(nInputs, other.nInputs);
  std::swap(nOutputs, other.nOutputs);
  std::swap(type, other.type);
  std::swap(indexValid, other.indexValid);
  std::swap(useTree, other.useTree);
  std::swap(keepDeleted, other.keepDeleted);
  std::swap(dff, other.dff);
  terms.swap(other.terms);
  extras.swap(other.extras);
  std::swap(names, other.names);
}

// Sizes, type and simple members.

void PLA::SetInputs(uint32_t n) {
  // Zero stands for a size not yet set. Later calls can only confirm it: 4 after 4 passes, 5 after
  // 4 throws.
  if (nInputs != 0 && nInputs != n) {
    throw RuntimeException("PLA::SetInputs: Changing the number of PLA inputs");
  }
  nInputs = n;
}

void PLA::SetOutputs(uint32_t n) {
  if (nOutputs != 0 && nOutputs != n) {
    throw RuntimeException("PLA::SetOutputs: Changing the number of PLA outputs");
  }
  nOutputs = n;
}

void PLA::setType(const std::string& letters) { type = PLAType(letters); }

const std::string& PLA::getName() {
  // The name is made on first request, which is why this getter is not const; Name() reads it
  // without making one.
  if (Name().empty()) NameFunction();
  return Name();
}

void PLA::setName(const std::string& text) {
  if (text.empty()) {
    ClearName();
  } else {
    UsedExtras().name = text;
  }
}

const std::string& PLA::Name() const { return extras ? extras->name : kNoName; }

void PLA::ClearName() {
  if (extras) extras->name.clear();
}

// Shape predicates.

bool PLA::isBuffer() const {
  if (isEmpty() || terms.size() != 1 || nInputs != 1 || nOutputs != 1) return false;
  // `1 1` in a cover of type f and `0 0` in one of type r both say that the output follows the
  // input. With f and r both set, one row cannot match both patterns, so the answer is false.
  return (!type.f || IsSingleRow(terms, '1', '1')) && (!type.r || IsSingleRow(terms, '0', '0'));
}

bool PLA::isInverter() const {
  if (isEmpty() || terms.size() != 1 || nInputs != 1 || nOutputs != 1) return false;
  return (!type.f || IsSingleRow(terms, '0', '1')) && (!type.r || IsSingleRow(terms, '1', '0'));
}

// Names.

std::string PLA::getIName(uint32_t i) const { return std::string(getINameView(i)); }

std::string PLA::getOName(uint32_t i) const { return std::string(getONameView(i)); }

std::string_view PLA::getINameView(uint32_t i) const {
  // Without names any index gives an empty view; the range check applies only once names exist.
  if (names.InputCount() == 0) return std::string_view();
  if (i >= names.InputCount()) throw RuntimeException("PLA::getIName: Wrong name index");
  return names.Input(i);
}

std::string_view PLA::getONameView(uint32_t i) const {
  if (names.OutputCount() == 0) return std::string_view();
  if (i >= names.OutputCount()) throw RuntimeException("PLA::getOName: Wrong name index");
  return names.Output(i);
}

void PLA::setIName(uint32_t i, const std::string& text) {
  // The first name given makes the list nInputs long. The check below also refuses a list of any
  // other length.
  if (names.InputCount() == 0) names.ResizeInputs(nInputs);
  if (i >= nInputs || names.InputCount() != nInputs) {
    throw RuntimeException("PLA::setIName: Incorrect index");
  }
  names.SetInput(i, text);
}

void PLA::setOName(uint32_t i, const std::string& text) {
  if (names.OutputCount() == 0) names.ResizeOutputs(nOutputs);
  if (i >= nOutputs || names.OutputCount() != nOutputs) {
    throw RuntimeException("PLA::setOName: Incorrect index");
  }
  names.SetOutput(i, text);
}

void PLA::ClearNames() { names.Clear(); }

void PLA::GenerateNames() {
  if (names.InputCount() == 0) names.SetInputs(NumberedNames(nInputs, 'x'));
  if (names.OutputCount() == 0) names.SetOutputs(NumberedNames(nOutputs, 'y'));
}

int32_t PLA::FindInput(const std::string& text) const { return names.FindInput(text); }

int32_t PLA::FindOutput(const std::string& text) const { return names.FindOutput(text); }

// Rows.

TermPos PLA::AppendTerm(const Term& t) { return AppendTerm(Term(t)); }

TermPos PLA::AppendTerm(Term&& t) {
  // An unsized cover takes its sizes from the first row; after that, a cover of three inputs
  // refuses a row of two.
  if (nInputs != 0 || nOutputs != 0) {
    if (t.getSize() != nInputs || t.getOutputs() != nOutputs) {
      throw RuntimeException("PLA::AppendTerm: incompatible terms");
    }
  } else {
    nInputs = t.getSize();
    nOutputs = t.getOutputs();
  }
  if (!useTree) return PushRow(std::move(t));

  TTreeNode* leaf = TreeLeafFor(t.getIM());
  // No leaf means that keepDeleted is on and this input part was deleted earlier: the row is
  // dropped, and the caller gets end() instead of a row.
  if (leaf == nullptr) return terms.end();
  if (leaf->hasTerm()) {
    TermPos row = leaf->getTerm();
    // The list does not grow here, so row numbers stay valid, and the caller gets the position of
    // the older row.
    Absorb(*row, t);
    return row;
  }
  TermPos row = PushRow(std::move(t));
  leaf->SetTerm(row);
  // With keepDeleted the tree also holds input parts without a row, so the counts may differ then.
  if (!keepDeleted && static_cast<size_t>(Tree().getTermCount()) != terms.size()) {
    throw RuntimeException("PLA:AppendTerm: Inconsistency between PLA and TT");
  }
  return row;
}

TermPos PLA::AppendTerm(const std::string& inputs, const std::string& outputs) {
  Term t;
  t.setCube(inputs);
  t.setType(CUBE_AND);
  t.setOM(outputs);
  return AppendTerm(std::move(t));
}

void PLA::AppendTerms(const PLA& p) { AppendTerms(p.terms); }

void PLA::AppendTerms(const std::list<Term>& rows) {
  // Counted, so that appending a PLA's own rows to itself ends.
  auto row = rows.begin();
  for (size_t left = rows.size(); left > 0; --left, ++row) AppendTerm(*row);
}

TermPos PLA::DeleteTerm(TermPos it) {
  if (it == terms.end()) throw RuntimeException("PLA::DeleteTerm: Invalid term position");
  InvalidateIndex();
  if (useTree) {
    const std::string key = it->getIM();
    TTree& tree = Tree();
    // Unsetting leaves the input part in the tree without a row, which is how TreeLeafFor later
    // recognises it as deleted.
    const bool found = keepDeleted ? tree.UnsetTerm(key) : tree.DeleteTerm(key);
    if (!found) {
      throw RuntimeException(
          "PLA::DeleteTerm: Inconsistency between PLA and TT. Deleting term which is not in TT.");
    }
    // The tree has already lost the key while the list still has the row: with 5 rows the tree
    // must count 4.
    if (!keepDeleted && terms.size() != static_cast<size_t>(tree.getTermCount()) + 1) {
      throw RuntimeException("PLA::DeleteTerm: Inconsistency between PLA and TT");
    }
  }
  return terms.erase(it);
}

TermPos PLA::setLit(TermPos it, uint32_t i, Literal value) {
  switch (value) {
    case Lit_0: return setLit_0(it, i);
    case Lit_1: return setLit_1(it, i);
    case Lit_dc: return setLit_dc(it, i);
    default: throw RuntimeException("PLA::setLit: Wrong literal value");
  }
}

TermPos PLA::setLit(TermPos it, uint32_t i, char c) {
  switch (c) {
    case '0': return setLit_0(it, i);
    case '1': return setLit_1(it, i);
    case '-': return setLit_dc(it, i);
    default: return it;
  }
}

TermPos PLA::setLit_0(TermPos it, uint32_t i) { return EditLiteral(it, i, &Cube::setLit_0); }

TermPos PLA::setLit_1(TermPos it, uint32_t i) { return EditLiteral(it, i, &Cube::setLit_1); }

TermPos PLA::setLit_dc(TermPos it, uint32_t i) { return EditLiteral(it, i, &Cube::setLit_dc); }

// The edited row may be merged into another and erased, so callers must go on with the returned
// position, not with `it`.
TermPos PLA::EditLiteral(TermPos it, uint32_t i, void (Cube::*set)(uint32_t)) {
  if (it == terms.end()) throw RuntimeException("PLA::setLit: Invalid term position");
  if (!useTree) {
    ((*it).*set)(i);
    return it;
  }
  // The cube checks the position before anything changes; the old key goes afterwards.
  const std::string oldKey = it->getIM();
  ((*it).*set)(i);
  TTree& tree = Tree();
  // The old key has to go before the new one is inserted. If the literal already had this value,
  // both keys are equal, and the row would otherwise find itself in the leaf, be absorbed into
  // itself and be erased.
  tree.DeleteTerm(oldKey);
  TTreeNode* leaf = tree.InsertTerm(it->getIM());
  if (!leaf->hasTerm()) {
    leaf->SetTerm(it);
    return it;
  }
  // Another row has this input part now: it absorbs the edited row, which leaves the list so
  // that input parts stay unique and the tree's count stays equal to the number of rows.
  TermPos carrier = leaf->getTerm();
  // With rows `10` and `11`, setting the last input of the first to 1 makes it `11`; the second
  // row takes over its outputs and flags.
  Absorb(*carrier, *it);
  InvalidateIndex();
  terms.erase(it);
  return carrier;
}

TermPos PLA::LookupTerm(const std::string& text) {
  TTree* tree = TreeIfAny();
  // The tree answers only for texts of its own width; other texts are compared row by row. A leaf
  // without a row is a deleted input part and counts as not found.
  if (useTree && tree != nullptr && tree->getInputs() == text.size()) {
    TTreeNode* leaf = tree->FindTerm(text);
    return leaf != nullptr && leaf->hasTerm() ? leaf->getTerm() : terms.end();
  }
  for (TermPos row = terms.begin(); row != terms.end(); ++row) {
    if (static_cast<const Cube&>(*row) == text) return row;
  }
  return terms.end();
}

// Term numbers.

void PLA::BuildIndex() {
  if (indexValid) return;
  // The numbering works both ways: each row stores its number, and the table leads from the number
  // back to the row.
  std::vector<TermPos>& termRefs = UsedExtras().termRefs;
  termRefs.clear();
  termRefs.reserve(terms.size());
  size_t k = 0;
  for (TermPos row = terms.begin(); row != terms.end(); ++row) {
    row->setTermIndex(k++);
    termRefs.push_back(row);
  }
  indexValid = true;
}

size_t PLA::getTermIndex(TermPos it) {
  if (it == terms.end()) throw RuntimeException("PLA::getTermIndex: Invalid term position");
  BuildIndex();
  return it->getTermIndex();
}

TermPos PLA::getTermAt(uint32_t k) {
  BuildIndex();
  // Extras exists here even for a cover without rows: indexValid is set only after BuildIndex has
  // used it, and the two move together.
  const std::vector<TermPos>& termRefs = extras->termRefs;
  if (k >= termRefs.size()) throw RuntimeException("PLA::getTermAt: Wrong term index");
  return termRefs[k];
}

void PLA::InvalidateIndex() {
  indexValid = false;
  if (extras) extras->termRefs.clear();
}

TermPos PLA::PushRow(Term&& t) {
  terms.push_back(std::move(t));
  TermPos row = std::prev(terms.end());
  // A row at the end changes no other number, so a valid table is extended rather than rebuilt:
  // after 5 rows the new one gets number 5. Mixing appends with lookups by number thus stays
  // cheap.
  if (indexValid) {
    row->setTermIndex(terms.size() - 1);
    extras->termRefs.push_back(row);
  }
  return row;
}

// Tree.

TTree& PLA::Tree() {
  std::unique_ptr<TTree>& tree = UsedExtras().TT;
  // Clear drops the tree but leaves useTree set, so the first append after it makes a new tree
  // here.
  if (!tree) tree = std::make_unique<TTree>();
  return *tree;
}

void PLA::SetTree(std::unique_ptr<TTree> tree) {
  if (tree || extras) UsedExtras().TT = std::move(tree);
}

TTreeNode* PLA::TreeLeafFor(const std::string& key) {
  TTree& tree = Tree();
  if (keepDeleted) {
    if (TTreeNode* found = tree.FindTerm(key)) return found->hasTerm() ? found : nullptr;
  }
  return tree.InsertTerm(key);
}

void PLA::Absorb(Term& into, const Term& from) {
  into.mergeOM(from);
  into.setPhaseFlags(static_cast<uint16_t>(into.getPhaseFlags() | from.getPhaseFlags()));
}

void PLA::IndexRowsInTree() {
  TTree& tree = Tree();
  for (TermPos row = terms.begin(); row != terms.end();) {
    // The callers pass in a new tree, so a leaf with a row can only come from an earlier row of
    // this walk. Of rows `10`, `01`, `10` the third is merged into the first and two remain;
    // positions of merged rows become invalid.
    TTreeNode* leaf = tree.InsertTerm(row->getIM());
    if (!leaf->hasTerm()) {
      leaf->SetTerm(row);
      ++row;
      continue;
    }
    // Rows that share an input part become one, as if they had been appended with the tree on.
    Absorb(*leaf->getTerm(), *row);
    InvalidateIndex();
    row = terms.erase(row);
  }
}

void PLA::ReindexTree() {
  if (!useTree) {
    SetTree(nullptr);
    return;
  }
  // Starting from a new tree also forgets input parts kept as deleted.
  SetTree(std::make_unique<TTree>(nInputs));
  IndexRowsInTree();
}

void PLA::EnableTree() {
  if (useTree) return;
  useTree = true;
  SetTree(std::make_unique<TTree>(nInputs));
  IndexRowsInTree();
}

void PLA::DisableTree() {
  useTree = false;
  SetTree(nullptr);
}

void PLA::setKeepDeleted(bool flag) {
  // Leaving the mode forgets the deleted input parts, so that the tree again holds one key per
  // row (the count checks of AppendTerm and DeleteTerm rely on it).
  if (keepDeleted && !flag && useTree) {
    const TTree* old = TreeIfAny();
    // The old tree's width is read while the argument is built, before SetTree frees that tree.
    SetTree(std::make_unique<TTree>(old != nullptr ? old->getInputs() : 0));
    IndexRowsInTree();
  }
  // Turning the mode on needs no rebuild: the tree already matches the rows, and only later
  // deletions are remembered.
  keepDeleted = flag;
}

// Clearing.

void PLA::Clear() {
  terms.clear();
  DropCaches();
  ClearNames();
  SetTree(nullptr);
  InvalidateIndex();
  // Zero sizes let the next row set new ones, which ClearCover and ClearTerms do not allow. The
  // type and the tree modes stay.
  nInputs = 0;
  nOutputs = 0;
  ClearName();
  dff = false;
}

void PLA::ClearCover() {
  terms.clear();
  DropCaches();
  if (TTree* tree = TreeIfAny()) tree->Clear();
  InvalidateIndex();
  ClearName();
  dff = false;
}

void PLA::ClearTerms() {
  if (TTree* tree = TreeIfAny()) {
    if (keepDeleted) {
      // The input parts stay known as deleted, but no leaf may point at an erased row.
      for (const Term& row : terms) tree->UnsetTerm(row.getIM());
    } else {
      tree->Clear();
    }
  }
  // The rows go only now, because the loop above reads their input parts to find the leaves.
  terms.clear();
  ClearName();
  InvalidateIndex();
}

PLA::Extras& PLA::UsedExtras() {
  if (!extras) extras = std::make_unique<Extras>();
  return *extras;
}

void PLA::DropCaches() {
  if (extras) extras->caches = SetCaches();
}

}  // namespace mirewick
