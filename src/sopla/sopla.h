// Single-output two-level cover: a list of cubes over named inputs with a phase.
//
// With `cnf` false the cover is a sum of products (the function is 1 where some cube covers
// the input); with `cnf` true every cube is a clause and the function is their conjunction.
// `phase` false complements that function, so the cubes describe the OFF-set. The cover also
// carries what the gate-level netlist needs of a gate: a function name, delay, size and a
// flip-flop flag, plus scratch labels the netlist's level and delay computations fill in.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "mirewick/common/resource_limits.h"
#include "mirewick/cube/cube.h"

namespace mirewick {

enum class StandardGate;

using CubePos = std::list<Cube>::iterator;

/// A single-output two-level cover: cubes over named inputs, read as a sum of products or (CNF) a
/// product of clauses, complemented when the phase is false. Cube positions (CubePos) stay valid
/// until that cube is erased.
class SoPLA {
 public:
  // Construction and header.

  SoPLA();
  explicit SoPLA(uint32_t n, bool phase = true);
  /// A cover over as many inputs as `IM` has characters, holding that one cube.
  explicit SoPLA(const std::string& IM);

  /// A copy never refers to the source's cubes: its position index starts out invalid.
  SoPLA(const SoPLA& other);
  SoPLA& operator=(const SoPLA& other);
  SoPLA(SoPLA&& other) = default;
  SoPLA& operator=(SoPLA&& other) = default;
  ~SoPLA() = default;

  /// A cover without cubes with the inputs, names, output name and flags of `other`;
  /// delay and size undefined.
  static SoPLA FromHeader(const SoPLA& other);

  /// Removes all cubes and input names; the input count becomes 0.
  void Clear();
  /// Sets the input count only; the cubes are left as they are.
  void setInputCount(uint32_t n);
  /// Grows every cube and the name list to `n` inputs (new inputs don't-care and unnamed); a
  /// smaller count is refused.
  void SetInputs(uint32_t n);
  void AddInput(const std::string& name);

  uint32_t getInputs() const { return nInputs; }
  bool getPhase() const { return phase; }
  void setPhase(bool value) { phase = value; }
  bool isCNF() const { return cnf; }
  void setCNF() { cnf = true; }
  bool isDFF() const { return dff; }
  void setDFF(bool value) { dff = value; }
  bool isSparse() const { return sparse; }
  /// Keeps every cube, present and future, in the sparse form.
  void makeSparse();

  /// Gate data of the netlist; reading an undefined value fails. No reader assigns them: the
  /// caller sets each gate's delay and area (from whatever gate library it uses) before asking the
  /// netlist for its size or delay, so the library stays free of any built-in cell data.
  double getDelay() const;
  uint32_t getSize() const;
  void setDelay(double value) { delay = value; }
  void setSize(uint32_t value) { size = value; }

  const std::string& getOutName() const { return outName; }
  void setOutName(const std::string& name);
  void setFuncName(const std::string& name) { funcName = name; }
  /// The stored function name, empty when none was set.
  const std::string& getFuncName() const { return funcName; }
  /// The function name; a cover without one is named by NameFunction first.
  const std::string& getFunctionName();

  // Input names.

  const std::vector<std::string>& getInputNames() const { return inputNames; }
  std::string getIName(uint32_t i) const;
  void setIName(uint32_t i, const std::string& name);
  /// Index of the first input called `name`, or getInputs() when there is none.
  uint32_t findInput(const std::string& name) const;
  /// Index of the first input called `name`, or -1 when there is none or the inputs are unnamed.
  int32_t findInputIndex(const std::string& name) const;
  /// Whether every input name of this cover is also an input name of `other`.
  bool namesIncluded(const SoPLA& other) const;
  /// A number that every change of the input count, an input name or the output name replaces by
  /// one never handed out before, and that copies share: equal numbers mean equal ports. The
  /// netlist keeps its gates' connections compiled as long as their numbers stay.
  uint64_t getPortsStamp() const { return portsStamp; }

  /// Comment lines kept from a CNF file.
  const std::list<std::string>& getComments() const { return comments; }

  // Cubes.

  /// Appends a copy of `cube`; a cover without inputs takes the cube's size. Returns its position.
  /// @throws RuntimeException when the cube's size differs from the input count.
  CubePos AppendTerm(const Cube& cube);
  CubePos AppendTerm(Cube&& cube);
  /// Appends a product cube given in character form.
  CubePos AppendTerm(const std::string& IM);
  void AppendCubes(const SoPLA& other);
  /// Removes one cube; returns the position after it.
  CubePos EraseTerm(CubePos position);
  /// The k-th cube in list order.
  Cube& getCube(uint32_t k);
  /// Moves all of `other`'s cubes to the end of this cover.
  void Splice(SoPLA& other);

  void setLitByName(CubePos position, const std::string& name, Literal value);
  void setLitByName(CubePos position, const std::string& name, char value);
  Literal getLitByName(CubePos position, const std::string& name) const;

  /// The cube list. Edit cubes in place through these positions; add and remove cubes only
  /// through the operations above, which keep the position index current.
  CubePos begin() { return cubes.begin(); }
  CubePos end() { return cubes.end(); }
  std::list<Cube>::const_iterator begin() const { return cubes.begin(); }
  std::list<Cube>::const_iterator end() const { return cubes.end(); }
  const std::list<Cube>& getCubes() const { return cubes; }
  uint32_t getCubeCount() const { return static_cast<uint32_t>(cubes.size()); }

  // Function-level operations.

  /// The cofactor with respect to `cube`, as a new cover with this cover's header.
  std::unique_ptr<SoPLA> Cofactor(const Cube& cube) const;
  /// Adds `other`'s cubes, matching inputs by name; unmatched inputs are added.
  void MergeSoPLAs(const SoPLA& other);
  /// The same as merging the covers one after the other, in one pass: the name table is built once
  /// and the cubes are widened once, where one merge at a time costs the size of this cover each.
  void MergeSoPLAs(const std::vector<const SoPLA*>& others);
  /// Removes every cube contained in another cube of the cover.
  void RemoveContained();
  /// Removes the inputs that are don't-care in every cube.
  void RemoveRedundantInputs();
  /// The output on `input`: 0, 1, or 2 when unknown.
  int Simulate(const Cube& input) const;
  /// Equal as covers up to a renaming of the inputs by name.
  bool operator==(const SoPLA& other) const;
  bool operator!=(const SoPLA& other) const { return !(*this == other); }

  // Measures and shape tests.

  bool isEmpty() const { return cubes.empty(); }
  uint32_t getLiteralCount() const;
  uint32_t getCost() const;
  bool isComplex() const;
  bool isConstant() const;
  bool isBuffer() const;
  bool isInverter() const;
  bool isTrivial() const { return isConstant() || isBuffer() || isInverter(); }
  bool isXor() const;

  // Gates (gate_recognition.cpp).

  /// Replaces the cubes by the cover of a gate type word ("AND", "NAND", "XOR", "BUFF", "LUT_0X8",
  /// ...; lower-case words are upper-cased) over `n` inputs and stores the word as the function
  /// name. An unknown word gives false and leaves no cubes.
  /// @throws RuntimeException when the cover already has another input count than `n`, when an
  /// XOR, XNOR or LUT_0X word is wider than `limits` allow, or a one-input word gets several inputs.
  bool RecognizeFunction(const std::string& name, uint32_t n,
                         const ResourceLimits& limits = ResourceLimits());
  /// The standard gates: each replaces the whole cover (names included) and stores its
  /// lower-case name. NAND and OR are one cube of their 0s (phase false).
  void makeAnd(uint32_t n);
  void makeNand(uint32_t n);
  void makeOr(uint32_t n);
  void makeNor(uint32_t n);
  void makeXor();
  void makeXnor();
  void makeBuff();
  void makeInv();
  void makeOne();
  void makeZero();
  /// Names the cover when it is one of a few standard gates; funcName becomes "unknown" otherwise.
  /// Returns whether a gate was found; a cover without cubes keeps its name and gives false. The
  /// rules are those of PLA::NameFunction, so both name a gate alike.
  bool NameFunction();
  /// Logical effort and parasitic delay of the gate named by funcName.
  /// @throws RuntimeException for a name without logical-effort values.
  double getGateG() const;
  double getGateP() const;

  // Files (src/io: sopla_cnf.cpp, sopla_pla_writer.cpp). The file forms open the file and report an
  // open failure; the stream forms do the work.

  /// Replaces the cover by the clauses of a DIMACS CNF file. Problems over many variables keep
  /// their clauses in the sparse form.
  /// A file declaring more variables than `limits` allow for its size is refused.
  /// @throws IOException when the file cannot be opened.
  /// @throws ParseException (an IOException) for a damaged file, with its line where one is to blame.
  /// @throws RuntimeException for a literal beyond the declared variables.
  void LoadCNF(const std::string& fileName, const ResourceLimits& limits = ResourceLimits());
  /// `fileName` is only used in messages.
  void ReadCNF(std::istream& in, const std::string& fileName,
               const ResourceLimits& limits = ResourceLimits());
  /// DIMACS CNF: a comment naming each input, the kept comments, the problem line, the clauses.
  /// @throws RuntimeException for a cover that is not CNF; IOException when the file cannot be
  /// created or written (likewise for the other writers).
  void SaveCNF(const std::string& fileName) const;
  void WriteCNF(std::ostream& out) const;
  /// One parenthesised clause per line, literals named after the inputs.
  void SaveCNF_text(const std::string& fileName) const;
  void WriteCNF_text(std::ostream& out) const;
  /// The clauses as pseudo-Boolean constraints under the objective text.
  void SavePBO(const std::string& fileName, const std::string& objective) const;
  void WritePBO(std::ostream& out, const std::string& objective) const;
  /// The cover as a one-output PLA file.
  void SavePLA(const std::string& fileName) const;
  void WritePLA(std::ostream& out) const;

  /// Scratch labels of the gate-level netlist's levelling, depth and delay computations; only the
  /// netlist sets and reads them, and it gives them their starting values before each use.
  uint32_t netLevel = 0;
  uint32_t netLevel2 = 0;
  double netArrival = 0.0;
  int32_t netStages = 0;
  double netLoad = 0.0;
  double netParasitic = 0.0;

 private:
  void invalidateIndex() { indexValid = false; }
  // Whether some input has a non-empty name; a list of empty names names nothing.
  bool hasInputNames() const;
  void rebuildIndex();
  // Replaces the cubes and sets the header of one of the standard gates.
  void makeGate(StandardGate gate, uint32_t n);
  void requireCNF(const char* operation) const;
  // Called by every change of the ports.
  void portsChanged() { portsStamp = NewPortsStamp(); }
  static uint64_t NewPortsStamp();

  std::string outName;
  uint32_t nInputs = 0;
  std::list<Cube> cubes;
  bool indexValid = false;
  bool phase = true;
  bool sparse = false;
  bool dff = false;
  bool cnf = false;
  double delay = -1.0;
  uint32_t size = UINT32_MAX;
  std::vector<CubePos> cubeIndex;
  std::string funcName;
  std::vector<std::string> inputNames;
  std::list<std::string> comments;
  uint64_t portsStamp = NewPortsStamp();
};

}  // namespace mirewick
