#include "engine/fault/fault_list.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "network/network.h"

namespace mirewick::engine {

namespace {

// The signals that carry a value of their own: primary inputs and node outputs.
bool IsFaultSite(const Signal& signal) {
  return signal.IsInput() || (!signal.HasNoDriver() && !signal.IsConstant());
}

// The distinct reading nodes of a signal that a branch can name, in reading order.
std::vector<const Node*> Readers(const Signal& signal) {
  std::vector<const Node*> readers;
  std::unordered_set<const Node*> seen;
  for (const Signal::Fanout& fanout : signal.GetFanouts()) {
    const Node* node = &*fanout.first;
    if (node->GetOutputs() != 0 && seen.insert(node).second) readers.push_back(node);
  }
  return readers;
}

void AddPair(std::vector<Fault>& faults, const std::string& signal, const std::string& branch) {
  faults.push_back({signal, branch, false});
  faults.push_back({signal, branch, true});
}

// The input value of a standard gate whose input faults equal an output fault: 0 for AND and
// NAND, 1 for OR and NOR, 2 for both values of a buffer or an inverter; -1 for any other cover.
int ControllingValue(const PLA& pla) {
  const PLAType type = pla.getType();
  if (pla.getNumOutputs() != 1 || pla.isDFF() || pla.isConstant() || type.d || type.f == type.r) return -1;
  const uint32_t n = pla.getNumInputs();
  const char listed = type.f ? '1' : '0';
  std::vector<const Term*> rows;
  for (const Term& row : pla) {
    if (row.getOMchar(0) == listed) rows.push_back(&row);
  }
  std::set<std::string> names;
  for (uint32_t i = 0; i < n; ++i) names.insert(pla.getIName(i));
  if (n == 0 || names.size() != n || rows.empty()) return -1;
  // One row holding a literal on every input, all of one polarity: an AND of literals.
  if (rows.size() == 1 && rows.front()->getDCCount() == 0) {
    const std::string im = rows.front()->getIM();
    if (n == 1) return 2;
    if (im.find_first_not_of(im[0]) == std::string::npos) return im[0] == '1' ? 0 : 1;
    return -1;
  }
  // One row per input, each a single literal of one polarity: an OR of literals.
  if (rows.size() != n) return -1;
  std::vector<bool> covered(n, false);
  char polarity = 0;
  for (const Term* row : rows) {
    if (row->getDCCount() != static_cast<int32_t>(n) - 1) return -1;
    const std::string im = row->getIM();
    const std::size_t at = im.find_first_not_of('-');
    if (covered[at] || (polarity != 0 && im[at] != polarity)) return -1;
    covered[at] = true;
    polarity = im[at];
  }
  return polarity == '1' ? 1 : 0;
}

}  // namespace

std::vector<Fault> ListFaults(Network& network) {
  std::vector<Fault> faults;
  for (const Signal& signal : network.GetSignals()) {
    if (!IsFaultSite(signal)) continue;
    AddPair(faults, signal.GetName(), "");
    const std::vector<const Node*> readers = Readers(signal);
    if (readers.size() < 2) continue;
    for (const Node* reader : readers) AddPair(faults, signal.GetName(), reader->GetPLA().getOName(0));
  }
  return faults;
}

std::vector<Fault> CollapseFaults(Network& network) {
  std::vector<Fault> all = ListFaults(network);
  // (signal, branch, value) of the dropped faults.
  std::set<std::tuple<std::string, std::string, bool>> dropped;
  // A signal with many readers is met once per reader.
  std::unordered_map<const Signal*, bool> branches;
  for (const Node& node : network.GetNodes()) {
    const PLA& pla = node.GetPLA();
    const int controlling = ControllingValue(pla);
    if (controlling < 0) continue;
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
      const std::string name = pla.getIName(i);
      const auto [found, signal] = network.FindSignal(name);
      if (!found || !IsFaultSite(*signal) || signal->IsOutput()) continue;
      const auto known = branches.try_emplace(&*signal, false);
      if (known.second) known.first->second = Readers(*signal).size() > 1;
      const std::string branch = known.first->second ? pla.getOName(0) : std::string();
      if (controlling != 1) dropped.emplace(name, branch, false);
      if (controlling != 0) dropped.emplace(name, branch, true);
    }
  }
  std::vector<Fault> kept;
  kept.reserve(all.size() - std::min(all.size(), dropped.size()));
  for (Fault& fault : all) {
    if (dropped.count({fault.signal, fault.branch, fault.stuckAt}) == 0) kept.push_back(std::move(fault));
  }
  return kept;
}

std::string FaultText(const Fault& fault) {
  std::string text = fault.signal;
  if (!fault.branch.empty()) text += '@' + fault.branch;
  text += fault.stuckAt ? "=1" : "=0";
  return text;
}

}  // namespace mirewick::engine
