// A single stuck-at fault for the network simulation.
#pragma once

#include <string>

namespace mirewick {

struct Fault {
  /// The faulty signal.
  std::string signal;
  /// Empty: the fault sits on the stem and every reader sees it. Otherwise the first output name
  /// of the one reading node whose input is faulty.
  std::string branch;
  /// The forced value.
  bool stuckAt = false;
};

}  // namespace mirewick
