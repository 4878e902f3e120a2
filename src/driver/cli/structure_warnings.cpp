/*
 * Looks through a loaded network for signals without a driver and nodes left at level 0, and
 * writes at most one warning line for each kind, after one for an empty file. A Tally gathers each
 * kind, so a large faulty network still gives short output.
 */
#include "driver/cli/structure_warnings.h"

#include <cstdint>
#include <ostream>
#include <string>

#include "network/network.h"

namespace mirewick::driver {

namespace {

constexpr uint64_t kNamesShown = 3;

void Warn(std::ostream& out, const std::string& file, const std::string& text) {
  out << "mirewick: warning: " << file << ": " << text << '\n';
}

// "N things (a, b, c, ...)", with the first few names.
class Tally {
 public:
  // Every name is counted but only the first three are kept: after a, b, c, d, e the text reads "5
  // nodes (a, b, c, ...)".
  void Add(const std::string& name) {
    if (count++ < kNamesShown) names += (names.empty() ? "" : ", ") + name;
  }
  uint64_t Count() const { return count; }
  std::string Text(const char* one, const char* many) const {
    return std::to_string(count) + " " + (count == 1 ? one : many) + " (" + names +
           (count > kNamesShown ? ", ...)" : ")");
  }

 private:
  uint64_t count = 0;
  std::string names;
};

}  // namespace

void WarnAboutStructure(const std::string& file, Network& network, bool empty, std::ostream& out) {
  if (empty) Warn(out, file, "the file is empty");
  Tally undriven;
  for (const Signal& signal : network.GetSignals()) {
    if (signal.HasNoDriver() && !signal.IsInput() && !signal.GetName().empty()) undriven.Add(signal.GetName());
  }
  if (undriven.Count() > 0) {
    Warn(out, file, undriven.Text("signal without a driver", "signals without a driver"));
  }
  // A node stays at level 0 when it lies on a loop without a flip-flop, or reads one.
  Tally unlevelled;
  for (const Node& node : network.GetNodes()) {
    // A node without outputs is passed over, since it has no output name to report.
    if (node.GetLevel() == 0 && node.GetOutputs() > 0) unlevelled.Add(node.GetPLA().getOName(0));
  }
  if (unlevelled.Count() > 0) {
    Warn(out, file, unlevelled.Text("node", "nodes") + " on or behind a combinational loop, not levelled");
  }
}

}  // namespace mirewick::driver
