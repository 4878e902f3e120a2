// Multi-output two-level cover: a list of rows (an input cube plus one output entry per output)
// whose meaning is fixed by the cover's type (ON-, don't-care and OFF-sets given).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mirewick/common/list_view.h"
#include "mirewick/common/resource_limits.h"
#include "mirewick/cube/cube.h"
#include "mirewick/cube/term.h"
#include "mirewick/pla/port_names.h"
#include "mirewick/sopla/sopla.h"

namespace mirewick {

class TTree;
class TTreeNode;

/// A multi-output two-level cover: rows (Term: an input cube plus one output entry per output)
/// whose meaning is fixed by the type (which of the ON-, don't-care and OFF-sets the rows give).
/// Row positions (TermPos) stay valid until that row is deleted or merged into another. The
/// per-output sets, the term table and the optional term tree are derived from the rows.
class PLA {
 public:
  // Construction and copying.

  PLA();
  explicit PLA(uint32_t nInputs, uint32_t nOutputs);
  /// The one-output PLA of a single-output cover: an "f" cover of its ON-set when its phase is
  /// true, an "r" cover of its OFF-set otherwise.
  explicit PLA(const SoPLA& s);
  /// The rows are copied as they are (no tree, no combining); the sizes come from the first row.
  PLA(const std::list<Term>& rows, const PLAType& type);
  /// Sizes, type, flip-flop flag and names of `src`, without rows, name or caches.
  static PLA FromHeader(const PLA& src);

  /// A copy owns its rows: its term table is marked stale and its tree refers to its own rows.
  PLA(const PLA& other);
  PLA(PLA&& other) noexcept;
  PLA& operator=(const PLA& other);
  PLA& operator=(PLA&& other) noexcept;
  ~PLA();

  // Sizes, type and simple members.

  uint32_t getNumInputs() const { return nInputs; }
  uint32_t getNumOutputs() const { return nOutputs; }
  uint32_t getNumTerms() const { return static_cast<uint32_t>(terms.size()); }
  const std::list<Term>& getTerms() const { return terms; }
  /// The rows for editing in place; rows are added and removed with AppendTerm and DeleteTerm,
  /// which keep the tree and the term table current. Output parts and marks may be edited here;
  /// input parts only with setLit_0/setLit_1/setLit_dc when the tree is on (the tree finds rows by
  /// their input parts), and the cached sets are not refreshed by any of these edits.
  ListView<Term> getTerms() { return ListView<Term>(terms); }
  /// The rows, read-only, in order.
  std::list<Term>::const_iterator begin() const { return terms.begin(); }
  std::list<Term>::const_iterator end() const { return terms.end(); }
  void SetInputs(uint32_t n);
  void SetOutputs(uint32_t n);
  PLAType getType() const { return type; }
  void setType(const PLAType& t) { type = t; }
  void setType(const std::string& letters);
  /// The function name; an empty name is first filled by NameFunction().
  const std::string& getName();
  void setName(const std::string& text);
  bool isDFF() const { return dff; }
  void setDFF(bool flag) { dff = flag; }
  bool isEmpty() const { return terms.empty() && Name().empty(); }

  // Shape predicates.

  /// Inline, as the network analyses ask it of every node. The row count first: it settles most
  /// covers without a look at the name or the rows.
  bool isConstant() const {
    return terms.size() <= 1 && (extras == nullptr || extras->name.empty()) &&
           (terms.empty() || terms.front().isUniversal());
  }
  bool isBuffer() const;
  bool isInverter() const;
  bool isTrivial() const { return isConstant() || isBuffer() || isInverter(); }

  // Names.

  /// The empty string when the PLA has no input (output) names. Names are returned as copies:
  /// they are kept packed together, not as strings of their own.
  std::string getIName(uint32_t i) const;
  std::string getOName(uint32_t i) const;
  /// The same names and checks without a copy: a view that is valid until the names change.
  std::string_view getINameView(uint32_t i) const;
  std::string_view getONameView(uint32_t i) const;
  void setIName(uint32_t i, const std::string& text);
  void setOName(uint32_t i, const std::string& text);
  std::vector<std::string> getINames() const { return names.Inputs(); }
  std::vector<std::string> getONames() const { return names.Outputs(); }
  void setINames(const std::vector<std::string>& list) { names.SetInputs(list); }
  void setONames(const std::vector<std::string>& list) { names.SetOutputs(list); }
  /// The names without copies, valid until they change; both lists replaced at once.
  const PortNames& getPortNames() const { return names; }
  void setPortNames(PortNames list) { names = std::move(list); }
  void ClearNames();
  /// Fills an empty input list with x0, x1, ... and an empty output list with y0, y1, ...
  void GenerateNames();
  /// The first position of the name, or -1.
  int32_t FindInput(const std::string& text) const;
  int32_t FindOutput(const std::string& text) const;

  // Rows.

  /// Enters a copy of `t`. Returns the row that now carries it: the new row, the row it was
  /// combined with (tree on), or the end of the list when it was refused (deleted input part).
  /// The cached sets are not refreshed.
  /// @throws RuntimeException when the row's sizes differ from the cover's.
  TermPos AppendTerm(const Term& t);
  TermPos AppendTerm(Term&& t);
  TermPos AppendTerm(const std::string& inputs, const std::string& outputs);
  void AppendTerms(const PLA& p);
  void AppendTerms(const std::list<Term>& rows);
  /// Removes the row at `it`; returns the position after it.
  TermPos DeleteTerm(TermPos it);
  /// Input literal edits that keep the tree current. With the tree on, an edit that makes the
  /// row's input part equal to another row's merges the edited row into that row and removes it;
  /// the result is the row that carries the edited row afterwards (`it` itself otherwise).
  TermPos setLit(TermPos it, uint32_t i, Literal value);
  /// '0', '1', '-'; any other character changes nothing.
  TermPos setLit(TermPos it, uint32_t i, char c);
  TermPos setLit_0(TermPos it, uint32_t i);
  TermPos setLit_1(TermPos it, uint32_t i);
  TermPos setLit_dc(TermPos it, uint32_t i);
  /// The first row whose input part is `text`, or the end of the list.
  TermPos LookupTerm(const std::string& text);

  // Term numbers.

  void BuildIndex();
  size_t getTermIndex(TermPos it);
  TermPos getTermAt(uint32_t k);

  // Term tree: keeps input parts unique by combining rows that share one.

  void EnableTree();
  void DisableTree();
  bool isTreeEnabled() const { return useTree; }
  /// With the tree on, deleted input parts stay in the tree and are refused afterwards.
  void setKeepDeleted(bool flag);
  bool isKeepDeleted() const { return keepDeleted; }

  /// Consistency of the derived data: row sizes, name lists, set caches, term table and tree
  /// against the rows. Linear in the cover's size; returns normally on a sound cover.
  /// @throws RuntimeException naming the first broken invariant (and the first output name, when
  /// there is one).
  void Check() const;

  // Clearing.

  void Clear();
  void ClearCover();
  void ClearTerms();

  // PLA files and reports (src/io/pla_io.cpp).

  /// Replaces the contents by the cover in the file. A missing file leaves an empty PLA; a parse
  /// error leaves the rows read before it. A file declaring more inputs or outputs than `limits`
  /// allow is refused as damaged.
  /// @throws IOException when the file cannot be opened.
  /// @throws ParseException (an IOException) naming the file, line and text of a parse error.
  void LoadPLA(const std::string& fileName, const ResourceLimits& limits = ResourceLimits());
  /// The reader behind LoadPLA; `fileName` is used in its messages.
  void ReadPLA(std::istream& in, const std::string& fileName,
               const ResourceLimits& limits = ResourceLimits());
  void WritePLA(std::ostream& out) const;
  /// Writes the cover as a PLA file (".type" only when it is not "fd").
  /// @throws IOException when the file cannot be created or written.
  void SavePLA(const std::string& fileName) const;
  /// One line per row with its four phase flags. A report that cannot be created is skipped
  /// silently; one that fails while being written throws an IOException.
  void SaveTermPhases(const std::string& fileName) const;
  void WriteTermPhases(std::ostream& out) const;

  // ON-, OFF- and don't-care sets per output, cached; simulation (pla_sets.cpp).

  /// The cover of output `o`'s ON-set (OFF-set, don't-care set): the rows' own entries when the
  /// type gives that set, otherwise the complement of the two others. Computed on first request
  /// and cached: rows added, removed or edited later are not reflected until GenerateOnSet() (and
  /// so on) recomputes it. Clear, ClearCover, RemoveRedundantInputs and SortByNames drop the
  /// caches, which ends the reference.
  /// @throws RuntimeException for a bad output index, or when neither other set is given.
  SoPLA& getOnSet(uint32_t o);
  SoPLA& getOffSet(uint32_t o);
  SoPLA& getDCSet(uint32_t o);
  void GenerateOnSet(uint32_t o);
  void GenerateOffSet(uint32_t o);
  void GenerateDCSet(uint32_t o);
  /// Drops every cached set, ending the references getOnSet() and the others gave. A caller that
  /// walks the outputs of a cover whose sets are large keeps one output's sets at a time.
  void ReleaseSets() { DropCaches(); }
  bool isImplicantNoOMCheck(const Term& t, uint32_t o);
  bool isImplicant(const Term& t, uint32_t o);
  bool isImplicant(const Term& t);
  bool isConsistent();
  /// One value per output: Lit_0, Lit_1, Lit_dc (unknown) or Lit_undef (undecided).
  std::vector<Literal> Simulate(const Cube& input) const;
  /// The same into `result`, which has getNumOutputs() entries: for callers that simulate many
  /// covers and keep the values themselves.
  void Simulate(const Cube& input, Literal* result) const;
  /// The same from one literal per input (Lit_0, Lit_1 or Lit_dc), without building a cube.
  void Simulate(const Literal* input, Literal* result) const;

  // Merging, splicing and conversion (pla_merge.cpp).

  void MergeTerms();
  /// Moves all rows of `p` (or of the list) to the end of this PLA.
  void Splice(PLA& p);
  void Splice(std::list<Term>& rows);
  /// Union with `p`, variables matched by name.
  void Combine(const PLA& p);
  std::unique_ptr<SoPLA> ToSoPLA(uint32_t o) const;
  std::unique_ptr<SoPLA> ToSoPLA(uint32_t o, bool positive) const;
  /// The clauses of the relation between inputs and outputs.
  /// @throws RuntimeException when the complement would have more than
  /// `limits.maxComplementCubes` cubes.
  std::unique_ptr<SoPLA> ToCNF(const ResourceLimits& limits = ResourceLimits()) const;
  std::unique_ptr<PLA> Complement() const;

  // VHDL of the ON-set cover (src/io/pla_vhdl.cpp).

  /// Names the inputs and outputs when they have no names and numbers the rows (the text uses
  /// both); the entity is named after the file.
  /// @throws RuntimeException for a cover whose type does not give the ON-set, or one without
  /// inputs or outputs; IOException when the file cannot be created or written.
  void SaveVHDL(const std::string& fileName);
  void WriteVHDL(std::ostream& out, const std::string& entity);

  // Gate covers, function recognition and cost measures (pla_gates.cpp).

  void makeAnd(uint32_t n);
  void makeBuff();
  void makeInv();
  void makeNand(uint32_t n);
  void makeNor(uint32_t n);
  void makeOne();
  void makeOr(uint32_t n);
  void makeXnor();
  void makeXor();
  void makeZero();
  /// Stores the gate name of a single-output cover (or "unknown"); true when one was found. A
  /// cover without rows keeps its name and gives false. The rules look at the rows' shape only:
  /// a cover with as many rows as inputs is read along one diagonal position per row.
  bool NameFunction();
  uint32_t getLiteralCount() const;
  uint32_t getOutputLiteralCount() const;
  /// Inputs of the AND-OR circuit of the cover.
  uint32_t getGateInputCount() const;

  // Clean-up and variable transformations (pla_cleanup.cpp).

  void MergeAdjacent();
  void RemoveContained();
  void RemoveUndefinedTerms();
  void DeleteMarkedTerms();
  void RemoveRedundantInputs();
  void Negate();
  void KeepOnEntries();
  void InvertInput(uint32_t i);
  void InvertOutput(uint32_t j);
  void SortByNames();

 private:
  // Per-output set caches; each vector is empty or has nOutputs entries, and an entry without
  // cubes counts as not generated.
  struct SetCaches {
    std::vector<SoPLA> onSets;
    std::vector<SoPLA> dcSets;
    std::vector<SoPLA> offSets;
  };

  // What most PLAs never use, in one block allocated on first use. A network keeps a PLA in each of
  // its hundreds of thousands of nodes, and its ".names" covers have no function name, no tree, no
  // term table and no cached sets: they pay one pointer for all of them.
  struct Extras {
    std::string name;
    std::unique_ptr<TTree> TT;
    std::vector<TermPos> termRefs;
    SetCaches caches;

    ~Extras();
  };

  // The block, allocated on first use.
  Extras& UsedExtras();
  const std::string& Name() const;
  void ClearName();
  // The tree when there is one.
  TTree* TreeIfAny() const { return extras ? extras->TT.get() : nullptr; }
  // Replaces the tree (null drops it).
  void SetTree(std::unique_ptr<TTree> tree);
  // The caches, allocated on first use.
  SetCaches& Caches() { return UsedExtras().caches; }
  // Drops every cached set.
  void DropCaches();
  // The tree, allocated on first use (key length 0 until fixed).
  TTree& Tree();
  // Marks the term table stale.
  void InvalidateIndex();
  // Simulation over the rows, `rowValue(row)` giving 0 (outside), 1 (inside) or 2 (may hold).
  template <class RowValue>
  void SimulateRows(RowValue&& rowValue, Literal* result) const;
  // Appends `t` to the list, extending a valid term table.
  TermPos PushRow(Term&& t);
  // The tree leaf that is to carry the input part `key`; null when the part was deleted and
  // deleted parts are kept (the row is then refused).
  TTreeNode* TreeLeafFor(const std::string& key);
  // Folds `from` into `into`: its ON entries and its phase flags.
  static void Absorb(Term& into, const Term& from);
  // Enters every row into an empty tree, merging rows that share an input part.
  void IndexRowsInTree();
  // After input parts were rewritten in bulk: a fresh tree over the rows when the tree is on.
  void ReindexTree();
  // The first invariant Check() finds broken, or null.
  const char* FirstBrokenInvariant() const;
  // Sets input i of the row at `it` with `set`, keeping the tree current.
  TermPos EditLiteral(TermPos it, uint32_t i, void (Cube::*set)(uint32_t));
  void Swap(PLA& other) noexcept;

  uint32_t nInputs = 0;
  uint32_t nOutputs = 0;
  PLAType type;
  bool indexValid = false;
  bool useTree = false;
  bool keepDeleted = false;
  bool dff = false;  // kept beside the other flags so the object stays compact
  std::list<Term> terms;
  std::unique_ptr<Extras> extras;
  PortNames names;  // input and output names
};

}  // namespace mirewick
