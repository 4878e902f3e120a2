#include "io/vhdl_names.h"

#include <cctype>
#include <ostream>
#include <unordered_map>
#include <unordered_set>

#include "io/detail/vhdl_words.h"
#include "common/text.h"
#include "network/network.h"

namespace mirewick {

namespace {

bool IsAlphanumeric(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Letters and digits kept, every other run of characters one underscore, none at the ends, and
// a letter first.
std::string Legalized(const std::string& name) {
  std::string base;
  for (const char c : name) {
    if (IsAlphanumeric(c)) {
      base += c;
    } else if (!base.empty() && base.back() != '_') {
      base += '_';
    }
  }
  while (!base.empty() && base.back() == '_') base.pop_back();
  if (base.empty() || !std::isalpha(static_cast<unsigned char>(base.front()))) base.insert(0, "n");
  return base;
}

class Renaming {
 public:
  explicit Renaming(uint32_t latches) {
    for (const char* word : detail::kVhdlReservedWords) taken.insert(word);
    if (latches > 0) {
      taken.insert("CLK");
      taken.insert("DFF");
      taken.insert(detail::kVhdlInitialisedFlipFlop);
    }
    for (uint32_t k = 0; k < latches; ++k) taken.insert(detail::VhdlFlipFlopLabel(k));
  }

  // The entity name goes first: every other name must differ from it and its architecture's.
  std::string EntityName(const std::string& name) {
    const std::string written = Keeps(name) ? name : Fresh(name);
    taken.insert(ToUpperCopy(written));
    taken.insert(ToUpperCopy(written) + "_BEHAV");
    return written;
  }

  // Names are kept or marked in the order they come, so that of two names that VHDL reads as one
  // the first keeps its name.
  void See(const std::string& name) {
    if (name.empty()) return;  // the unnamed input of a constant, never written
    const auto [entry, added] = fate.try_emplace(name);
    if (!added) return;
    if (Keeps(name)) {
      taken.insert(ToUpperCopy(name));
    } else {
      pending.push_back(&entry->first);
    }
  }

  // Gives the marked names theirs, once every name that is kept is known.
  void Resolve(std::vector<std::pair<std::string, std::string>>& pairs) {
    for (const std::string* name : pending) {
      std::string& written = fate[*name];
      written = Fresh(*name);
      taken.insert(ToUpperCopy(written));
      pairs.emplace_back(*name, written);
    }
  }

  // A name of its own for a port that repeats another, reserved at once.
  std::string Another(const std::string& name) {
    std::string written = Fresh(name);
    taken.insert(ToUpperCopy(written));
    return written;
  }

  // The new name of a name, or null when it keeps its own.
  const std::string* NewName(const std::string& name) const {
    const auto found = fate.find(name);
    return found == fate.end() || found->second.empty() ? nullptr : &found->second;
  }

 private:
  bool Keeps(const std::string& name) const {
    return detail::IsVhdlIdentifier(name) && taken.count(ToUpperCopy(name)) == 0;
  }

  std::string Fresh(const std::string& name) const {
    // Only marked names and repeated ports come here, so the name itself is taken or illegal.
    const std::string base = Legalized(name);
    std::string candidate = base;
    for (uint64_t k = 1; taken.count(ToUpperCopy(candidate)) != 0; ++k) candidate = base + "_" + std::to_string(k);
    return candidate;
  }

  std::unordered_set<std::string> taken;  // upper-cased
  std::unordered_map<std::string, std::string> fate;  // the new name, empty when kept
  std::vector<const std::string*> pending;  // keys of fate, which stay where they are
};

}  // namespace

std::vector<std::pair<std::string, std::string>> RenameForVhdl(Network& network) {
  Renaming renaming(network.GetLatchCount());
  std::vector<std::pair<std::string, std::string>> pairs;
  const std::string entity = renaming.EntityName(network.GetName());
  if (entity != network.GetName()) {
    pairs.emplace_back(network.GetName(), entity);
    network.SetName(entity);
  }
  const std::vector<std::string> inputs = network.GetInputNames();
  const std::vector<std::string> outputs = network.GetOutputNames();
  for (const std::string& name : inputs) renaming.See(name);
  for (const std::string& name : outputs) renaming.See(name);
  for (const Node& node : network.GetNodes()) {
    const PLA& pla = node.GetPLA();
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) renaming.See(pla.getOName(j));
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) renaming.See(pla.getIName(i));
  }
  renaming.Resolve(pairs);

  for (uint32_t i = 0; i < inputs.size(); ++i) {
    if (const std::string* name = renaming.NewName(inputs[i])) network.setIName(i, *name);
  }
  for (Node& node : network.GetNodes()) {
    PLA& pla = node.GetPLA();
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      if (const std::string* name = renaming.NewName(pla.getOName(j))) pla.setOName(j, *name);
    }
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
      if (const std::string* name = renaming.NewName(pla.getIName(i))) pla.setIName(i, *name);
    }
  }
  // A port is declared once: an output that repeats an input or an earlier output gets a name of
  // its own, driven from the signal by a buffer.
  const std::vector<std::string> renamedInputs = network.GetInputNames();
  std::unordered_set<std::string> ports(renamedInputs.begin(), renamedInputs.end());
  for (uint32_t i = 0; i < outputs.size(); ++i) {
    const std::string* renamed = renaming.NewName(outputs[i]);
    const std::string& signal = renamed != nullptr ? *renamed : outputs[i];
    if (ports.insert(signal).second) {
      if (renamed != nullptr) network.setOName(i, signal);
      continue;
    }
    const std::string port = renaming.Another(signal);
    PLA buffer;
    buffer.makeBuff();
    buffer.setIName(0, signal);
    buffer.setOName(0, port);
    network.AddNode(Node(std::move(buffer)));
    network.setOName(i, port);
    ports.insert(port);
    pairs.emplace_back(outputs[i], port);
  }
  if (!pairs.empty()) network.ClearSignals();
  return pairs;
}

void WriteVhdlRenamed(Network& network, std::ostream& out) {
  network.SplitMultiOutputNodes();
  const std::vector<std::pair<std::string, std::string>> renamed = RenameForVhdl(network);
  network.SaveVHDL(out);
  if (renamed.empty()) return;
  out << "-- Names that are not VHDL identifiers, and the names written for them:\n";
  for (const auto& [from, to] : renamed) out << "--   " << from << " -> " << to << '\n';
}

}  // namespace mirewick
