#include "network/signal.h"

#include "network/network.h"

namespace mirewick {

std::vector<Signal::Fanout>& Signal::GetFanouts() {
  if (network != nullptr) network->DropView();
  return fanouts;
}

bool Signal::HasNodeDriver() const { return !noDriver && !isInput; }

bool Signal::IsConstant() const {
  if (isInput || isOutput) return false;
  if (noDriver) return true;
  return driver.first->GetPLA().isConstant();
}

bool Signal::IsLatchOutput() const {
  // Without a driver there is no flip-flop to ask (and the driver position means nothing).
  if (isInput || isOutput || noDriver) return false;
  return driver.first->IsDFF();
}

}  // namespace mirewick
