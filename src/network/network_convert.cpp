// Converting a network into other forms: one clause cover of the whole network.
#include <memory>

#include "network/network.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {

std::unique_ptr<SoPLA> Network::ToCNF() const {
  std::unique_ptr<SoPLA> clauses;
  for (const Node& node : nodes) {
    std::unique_ptr<SoPLA> own = node.pla.ToCNF();
    if (clauses) {
      clauses->MergeSoPLAs(*own);
    } else {
      clauses = std::move(own);
    }
  }
  return clauses;
}

}  // namespace mirewick
