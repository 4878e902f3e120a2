#include "network/node.h"

#include <utility>

#include "sopla/sopla.h"

namespace mirewick {

Node::Node(const PLA& pla) : pla(pla) {}

Node::Node(PLA&& pla) : pla(std::move(pla)) {}

Node::Node(const SoPLA& cover) : pla(cover) {}

uint32_t Node::GetInputs() const { return pla.getNumInputs(); }

uint32_t Node::GetOutputs() const { return pla.getNumOutputs(); }

bool Node::IsDFF() const { return pla.isDFF(); }

}  // namespace mirewick
