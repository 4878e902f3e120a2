#include "network/node.h"

#include <utility>

#include "sopla/sopla.h"

namespace mirewick {

Node::Node(const PLA& cover) : pla(cover) {}

Node::Node(PLA&& cover) : pla(std::move(cover)) {}

Node::Node(const SoPLA& cover) : pla(cover) {}

Node::Node(const Node& other)
    : pla(other.pla),
      scratch(other.scratch ? std::make_unique<Scratch>(*other.scratch) : nullptr),
      index(other.index),
      initialValue(other.initialValue) {}

Node& Node::operator=(const Node& other) {
  if (this != &other) {
    Node copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// Writing the value a node without scratch data reads already makes no block.
void Node::SetLevel(uint32_t value) {
  if (scratch || value != 0) UsedScratch().level = value;
}

void Node::SetDelay(double value) {
  if (scratch || value != -1.0) UsedScratch().delay = value;
}

void Node::SetArrival(double value) {
  if (scratch || value != -1.0) UsedScratch().arrival = value;
}

void Node::SetMark(int32_t value) {
  if (scratch || value != 0) UsedScratch().mark = value;
}

uint32_t Node::GetInputs() const { return pla.getNumInputs(); }

uint32_t Node::GetOutputs() const { return pla.getNumOutputs(); }

bool Node::IsDFF() const { return pla.isDFF(); }

// By the rows rather than by PLA::isConstant, which also asks for an empty function name: a name
// such as "one" may be filled in later without the function changing.
bool Node::IsConstant() const {
  if (pla.isDFF()) return false;
  for (const Term& row : pla) {
    if (!row.isUniversal()) return false;
  }
  return true;
}

bool IsInvertingLatch(const PLA& latch) {
  const PLAType type = latch.getType();
  return latch.isDFF() && latch.getNumTerms() == 0 && type.r && !type.f;
}

}  // namespace mirewick
