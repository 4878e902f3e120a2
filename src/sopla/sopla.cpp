/*
 * Keeps a cover's cube list, input count, names and port stamp in step while callers build and
 * edit it. The AppendTerm overloads all end in the rvalue one, which checks the cube's size
 * against the input count, whereas Splice moves whole list nodes from another cover. Operations
 * that remove or move cubes only mark the position index invalid, and getCube rebuilds it when
 * next asked. Changes to the ports draw a new stamp, which lets a holder of an old stamp notice
 * them.
 */
#include "sopla/sopla.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>

#include "common/exceptions.h"

namespace mirewick {

uint64_t SoPLA::NewPortsStamp() {
  // Relaxed order is enough: callers need distinct numbers, and no other data is published through
  // this counter.
  static std::atomic<uint64_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

SoPLA::SoPLA() = default;

SoPLA::SoPLA(uint32_t n, bool positive) : nInputs(n), phase(positive) {}

SoPLA::SoPLA(const std::string& IM) : nInputs(static_cast<uint32_t>(IM.size())) { AppendTerm(IM); }

// cubeIndex is left out on purpose, since its iterators point into the source's list. The stamp is
// copied because the ports are equal.
SoPLA::SoPLA(const SoPLA& other)
    : netLevel(other.netLevel),
      netLevel2(other.netLevel2),
      netArrival(other.netArrival),
      netStages(other.netStages),
      netLoad(other.netLoad),
      netParasitic(other.netParasitic),
      outName(other.outName),
      nInputs(other.nInputs),
      cubes(other.cubes),
      indexValid(false),
      phase(other.phase),
      sparse(other.sparse),
      dff(other.dff),
      cnf(other.cnf),
      delay(other.delay),
      size(other.size),
      funcName(other.funcName),
      inputNames(other.inputNames),
      comments(other.comments),
      portsStamp(other.portsStamp) {}

SoPLA& SoPLA::operator=(const SoPLA& other) {
  // The copy is built in full before the move, so an exception while copying leaves this cover as
  // it was.
  if (this != &other) *this = SoPLA(other);
  return *this;
}

SoPLA SoPLA::FromHeader(const SoPLA& other) {
  // The constructor has already drawn a fresh stamp, so the names can be assigned below without
  // another portsChanged.
  SoPLA header(other.nInputs, other.phase);
  header.inputNames = other.inputNames;
  header.outName = other.outName;
  header.dff = other.dff;
  header.sparse = other.sparse;
  header.cnf = other.cnf;
  return header;
}

// Phase, the flags, the output name, the function name, delay and size survive, so a caller
// reusing the cover must set those itself.
void SoPLA::Clear() {
  cubes.clear();
  cubeIndex.clear();
  inputNames.clear();
  nInputs = 0;
  invalidateIndex();
  portsChanged();
}

void SoPLA::setInputCount(uint32_t n) {
  nInputs = n;
  portsChanged();
}

void SoPLA::SetInputs(uint32_t n) {
  // A cube cannot lose positions, so a cover only grows; refusing keeps cubes and count in step.
  if (n < nInputs) throw RuntimeException("SoPLA::SetInputs: A cover cannot lose inputs");
  for (Cube& cube : cubes) cube.resize(n);
  inputNames.resize(n);
  nInputs = n;
  invalidateIndex();
  portsChanged();
}

void SoPLA::AddInput(const std::string& name) {
  SetInputs(nInputs + 1);
  // SetInputs has sized the list to exactly nInputs, even if it was empty, so the last entry
  // belongs to the new input.
  inputNames.back() = name;
}

void SoPLA::makeSparse() {
  sparse = true;
  for (Cube& cube : cubes) cube.makeSparse();
}

double SoPLA::getDelay() const {
  // Any negative value counts as undefined; the initial one is -1.0.
  if (delay < 0.0) throw RuntimeException("Undefined delay");
  return delay;
}

uint32_t SoPLA::getSize() const {
  if (size == UINT32_MAX) throw RuntimeException("Undefined size");
  return size;
}

const std::string& SoPLA::getFunctionName() {
  // A cover without cubes stays unnamed, so the result may be empty and the next call tries again.
  if (funcName.empty()) NameFunction();
  return funcName;
}

std::string SoPLA::getIName(uint32_t i) const {
  // This test comes first, so a cover with no name list gives an empty name for any index, even
  // one out of range.
  if (inputNames.empty()) return "";
  if (i >= nInputs) throw RuntimeException("SoPLA::getIName: Incorrect index");
  // setInputCount may have raised the count past the name list; the missing names are empty.
  return i < inputNames.size() ? inputNames[i] : std::string();
}

void SoPLA::setIName(uint32_t i, const std::string& name) {
  if (i >= nInputs) throw RuntimeException("SoPLA::setIName: Incorrect index");
  if (inputNames.size() < nInputs) inputNames.resize(nInputs);
  inputNames[i] = name;
  portsChanged();
}

void SoPLA::setOutName(const std::string& name) {
  outName = name;
  portsChanged();
}

uint32_t SoPLA::findInput(const std::string& name) const {
  const int32_t i = findInputIndex(name);
  return i < 0 ? nInputs : static_cast<uint32_t>(i);
}

int32_t SoPLA::findInputIndex(const std::string& name) const {
  // setInputCount changes the count alone, so the list may be longer or shorter than it; names
  // past the count are not found.
  const std::size_t count = std::min<std::size_t>(inputNames.size(), nInputs);
  for (std::size_t i = 0; i < count; ++i) {
    if (inputNames[i] == name) return static_cast<int32_t>(i);
  }
  return -1;
}

bool SoPLA::hasInputNames() const {
  return std::any_of(inputNames.begin(), inputNames.end(), [](const std::string& name) { return !name.empty(); });
}

bool SoPLA::namesIncluded(const SoPLA& other) const {
  for (const std::string& name : inputNames) {
    if (other.findInputIndex(name) < 0) return false;
  }
  return true;
}

CubePos SoPLA::AppendTerm(const Cube& cube) { return AppendTerm(Cube(cube)); }

CubePos SoPLA::AppendTerm(Cube&& cube) {
  if (nInputs != 0 && cube.getSize() != nInputs) {
    throw RuntimeException("SoPLA::AppendTerm: incompatible terms");
  }
  // The first sized cube fixes the width of a cover that has none; later cubes must match it.
  if (nInputs == 0 && cube.getSize() != 0) {
    nInputs = cube.getSize();
    portsChanged();
  }
  cubes.push_back(std::move(cube));
  const CubePos position = std::prev(cubes.end());
  // Appending does not move the other cubes, so a valid index only needs the new entry.
  if (indexValid) {
    // The size before the push is the new cube's index: with three entries, it gets 3.
    position->setTermIndex(cubeIndex.size());
    cubeIndex.push_back(position);
  }
  return position;
}

CubePos SoPLA::AppendTerm(const std::string& IM) {
  Cube cube;
  if (sparse) cube.makeSparse();
  cube.setCube(IM);
  cube.setType(CUBE_AND);
  return AppendTerm(std::move(cube));
}

void SoPLA::AppendCubes(const SoPLA& other) {
  // Counted, so that appending a cover to itself copies each cube once.
  auto cube = other.cubes.begin();
  for (std::size_t k = other.cubes.size(); k > 0; --k, ++cube) AppendTerm(*cube);
}

CubePos SoPLA::EraseTerm(CubePos position) {
  // Later cubes move down by one: after erasing cube 1 of three, the former cube 2 is found at
  // index 1.
  invalidateIndex();
  return cubes.erase(position);
}

Cube& SoPLA::getCube(uint32_t k) {
  if (k >= cubes.size()) throw RuntimeException("SoPLA::getCube: Incorrect index");
  // Rebuilding lazily lets a run of edits cost one pass; alternating edits and lookups costs a
  // pass each time.
  if (!indexValid) rebuildIndex();
  return *cubeIndex[k];
}

void SoPLA::rebuildIndex() {
  cubeIndex.clear();
  cubeIndex.reserve(cubes.size());
  for (CubePos position = cubes.begin(); position != cubes.end(); ++position) {
    position->setTermIndex(cubeIndex.size());
    cubeIndex.push_back(position);
  }
  indexValid = true;
}

void SoPLA::Splice(SoPLA& other) {
  // A list must not be spliced whole into itself.
  if (&other == this) return;
  // An empty cover adopts the other's input count and phase, so the check below can only fail for
  // one that already holds cubes. It fails before any cube has moved.
  if (cubes.empty() && nInputs != other.nInputs) {
    nInputs = other.nInputs;
    portsChanged();
  }
  if (cubes.empty()) phase = other.phase;
  if (phase != other.phase || nInputs != other.nInputs) {
    throw RuntimeException("SoPLA::Splice: Splicing different PLA types");
  }
  // The nodes change lists without being copied, so positions held by callers stay valid but now
  // belong to this cover. Both indexes are dropped because the other's entries refer to cubes it
  // no longer owns.
  cubes.splice(cubes.end(), other.cubes);
  invalidateIndex();
  other.invalidateIndex();
}

namespace {

uint32_t NamedInput(const SoPLA& cover, const std::string& name) {
  const int32_t i = cover.findInputIndex(name);
  // The -1 must be caught before the cast, which would turn it into input 4294967295.
  if (i < 0) throw RuntimeException("SoPLA::setLitByName: Variable name not found");
  return static_cast<uint32_t>(i);
}

}  // namespace

void SoPLA::setLitByName(CubePos position, const std::string& name, Literal value) {
  position->setLit(NamedInput(*this, name), value);
}

void SoPLA::setLitByName(CubePos position, const std::string& name, char value) {
  position->setLit(NamedInput(*this, name), value);
}

Literal SoPLA::getLitByName(CubePos position, const std::string& name) const {
  return position->getLit2(NamedInput(*this, name));
}

}  // namespace mirewick
