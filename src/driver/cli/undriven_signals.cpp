/*
 * Writes a warning to the error stream for each undriven signal that something uses, up to a
 * limit, then one line with the number left over. The design must hold a network, which is
 * dereferenced unchecked.
 */
#include "driver/cli/undriven_signals.h"

#include <cstdint>
#include <iostream>

#include "driver/cli/design.h"

namespace mirewick::driver {

namespace {

constexpr uint64_t kWarningsShown = 10;

}  // namespace

void WarnAboutUndrivenSignals(Design& design) {
  uint64_t shown = 0;
  uint64_t more = 0;
  for (const Signal& signal : design.network->GetSignals()) {
    // Every constant reads the unnamed signal.
    if (signal.IsInput() || signal.HasNodeDriver() || signal.GetName().empty()) continue;
    if (signal.GetFanouts().empty() && !signal.IsOutput()) continue;
    // With 13 such signals, ten get a line and the last line says "3 more".
    if (shown == kWarningsShown) {
      ++more;
      continue;
    }
    ++shown;
    std::cerr << "mirewick: warning: " << design.source << ": signal '" << signal.GetName()
              << "' is " << (signal.GetFanouts().empty() ? "an output" : "read") << " but not driven\n";
  }
  if (more > 0) {
    std::cerr << "mirewick: warning: " << design.source << ": " << more << " more undriven signals\n";
  }
}

}  // namespace mirewick::driver
