#include "cube/ttree.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "common/exceptions.h"

namespace mirewick {

namespace {

constexpr const char* kNoMemory = "TTree: Not enough memory";

bool IsKeyChar(char c) { return c == '1' || c == '-' || c == '0'; }

}  // namespace

// ---- TTreeNode ----

TTreeNode::TTreeNode(int32_t depth) : level(depth) {}

TTreeNode::~TTreeNode() {
  Destroy(std::move(child1));
  Destroy(std::move(childDC));
  Destroy(std::move(child0));
}

void TTreeNode::SetTerm(TermPos position) {
  if (termSet) throw RuntimeException("TTreeNode::SetTerm:: Setting already set term");
  term = position;
  termSet = true;
}

TermPos TTreeNode::getTerm() const {
  if (!termSet) throw RuntimeException("TTreeNode::getTerm:: Retrieving non-existing term");
  return term;
}

std::unique_ptr<TTreeNode>& TTreeNode::child(char c) {
  if (c == '1') return child1;
  return c == '-' ? childDC : child0;
}

const std::unique_ptr<TTreeNode>& TTreeNode::child(char c) const {
  return const_cast<TTreeNode*>(this)->child(c);
}

bool TTreeNode::hasOtherChild(const std::unique_ptr<TTreeNode>& slot) const {
  return (child1 && &child1 != &slot) || (childDC && &childDC != &slot) || (child0 && &child0 != &slot);
}

int32_t TTreeNode::Destroy(std::unique_ptr<TTreeNode> subtree) {
  // Rotates the '-' and '0' children up until the top node has only a '1' child, then frees it
  // and continues with that child. Every rotation moves one node onto the '1' spine for good,
  // so the work is linear, needs no extra memory, and each node is freed without children.
  int32_t count = 0;
  while (subtree) {
    std::unique_ptr<TTreeNode>& side = subtree->childDC ? subtree->childDC : subtree->child0;
    if (side) {
      std::unique_ptr<TTreeNode> top = std::move(side);
      side = std::move(top->child1);
      top->child1 = std::move(subtree);
      subtree = std::move(top);
    } else {
      subtree = std::move(subtree->child1);
      ++count;
    }
  }
  return count;
}

// ---- TTree ----

TTree::TTree() = default;

TTree::TTree(uint32_t n) : nInputs(n) {}

TTree::TTree(const TTree& other)
    : nInputs(other.nInputs), nodeCount(other.nodeCount), termCount(other.termCount) {
  if (other.root) CopyShape(*other.root);
}

TTree::TTree(TTree&& other) noexcept
    : root(std::move(other.root)),
      nInputs(std::exchange(other.nInputs, 0)),
      nodeCount(std::exchange(other.nodeCount, 0)),
      termCount(std::exchange(other.termCount, 0)) {}

TTree& TTree::operator=(const TTree& other) {
  if (this != &other) *this = TTree(other);
  return *this;
}

TTree& TTree::operator=(TTree&& other) noexcept {
  if (this != &other) {
    root = std::move(other.root);
    nInputs = std::exchange(other.nInputs, 0);
    nodeCount = std::exchange(other.nodeCount, 0);
    termCount = std::exchange(other.termCount, 0);
  }
  return *this;
}

TTree::~TTree() = default;

void TTree::SetInputs(uint32_t n) {
  if (nInputs != 0 && n != nInputs) {
    throw RuntimeException("TTree: Trying to incorrectly change # of input variables");
  }
  nInputs = n;
}

TTreeNode* TTree::InsertTerm(const std::string& key) {
  if (key.size() != nInputs) throw RuntimeException("TTree:InsertTerm: Invalid term size");
  // A key character outside '1', '-', '0' has no branch; skipping it would file different
  // input parts under one leaf, so such a key is refused before any node is made.
  if (!std::all_of(key.begin(), key.end(), IsKeyChar)) throw RuntimeException("TTree:InsertTerm: Bad PLA");
  bool created = false;
  if (!root) {
    root = NewNode(0);
    created = true;
  }
  TTreeNode* node = root.get();
  for (uint32_t i = 0; i < nInputs; ++i) {
    std::unique_ptr<TTreeNode>& slot = node->child(key[i]);
    if (!slot) {
      slot = NewNode(static_cast<int32_t>(i) + 1);
      created = true;
    }
    node = slot.get();
  }
  if (created) ++termCount;
  return node;
}

TTreeNode* TTree::FindTerm(const std::string& key) {
  return const_cast<TTreeNode*>(std::as_const(*this).FindTerm(key));
}

const TTreeNode* TTree::FindTerm(const std::string& key) const {
  if (key.size() != nInputs) throw RuntimeException("TTree:FindTerm: Invalid term size");
  const TTreeNode* node = root.get();
  for (uint32_t i = 0; node != nullptr && i < nInputs; ++i) {
    // A key that could not be inserted is not in the tree.
    if (!IsKeyChar(key[i])) return nullptr;
    node = node->child(key[i]).get();
  }
  return node;
}

bool TTree::DeleteTerm(const std::string& key) {
  if (!root) return false;
  // Only the first nInputs characters count; a shorter key cannot be in the tree.
  if (key.size() < nInputs) return false;
  // The cut point is the deepest branch below which the key's path serves no other key.
  std::unique_ptr<TTreeNode>* cut = &root;
  TTreeNode* node = root.get();
  for (uint32_t i = 0; i < nInputs; ++i) {
    if (!IsKeyChar(key[i])) throw RuntimeException("TTree:DeleteTerm: Bad PLA");
    std::unique_ptr<TTreeNode>& slot = node->child(key[i]);
    if (i == 0 || node->hasOtherChild(slot)) cut = &slot;
    if (!slot) return false;
    node = slot.get();
  }
  // With keys of length 0 the root itself is the key's leaf and goes with it.
  nodeCount -= TTreeNode::Destroy(std::move(*cut));
  --termCount;
  return true;
}

bool TTree::UnsetTerm(const std::string& key) {
  TTreeNode* node = FindTerm(key);
  if (node == nullptr) return false;
  node->termSet = false;
  return true;
}

void TTree::Clear() {
  root.reset();
  nodeCount = 0;
  termCount = 0;
}

void TTree::Reset() {
  Clear();
  nInputs = 0;
}

bool TTree::operator==(const TTree& other) const {
  if (nInputs != other.nInputs || nodeCount != other.nodeCount || termCount != other.termCount) return false;
  if (!root || !other.root) return !root && !other.root;
  std::vector<std::pair<const TTreeNode*, const TTreeNode*>> pending{{root.get(), other.root.get()}};
  while (!pending.empty()) {
    const auto [a, b] = pending.back();
    pending.pop_back();
    for (const auto member : {&TTreeNode::child1, &TTreeNode::child0, &TTreeNode::childDC}) {
      const TTreeNode* childA = (a->*member).get();
      const TTreeNode* childB = (b->*member).get();
      if ((childA == nullptr) != (childB == nullptr)) return false;
      if (childA != nullptr) pending.emplace_back(childA, childB);
    }
  }
  return true;
}

std::unique_ptr<TTreeNode> TTree::NewNode(int32_t level) {
  try {
    auto node = std::make_unique<TTreeNode>(level);
    ++nodeCount;
    return node;
  } catch (const std::bad_alloc&) {
    throw RuntimeException(kNoMemory);
  }
}

void TTree::CopyShape(const TTreeNode& from) {
  try {
    // Copied leaves refer to no rows: the rows belong to the source's cover.
    root = std::make_unique<TTreeNode>(from.level);
    std::vector<std::pair<const TTreeNode*, TTreeNode*>> pending{{&from, root.get()}};
    while (!pending.empty()) {
      const auto [source, copy] = pending.back();
      pending.pop_back();
      for (const auto member : {&TTreeNode::child1, &TTreeNode::childDC, &TTreeNode::child0}) {
        if (const TTreeNode* child = (source->*member).get()) {
          (copy->*member) = std::make_unique<TTreeNode>(child->level);
          pending.emplace_back(child, (copy->*member).get());
        }
      }
    }
  } catch (const std::bad_alloc&) {
    throw RuntimeException(kNoMemory);
  }
}

}  // namespace mirewick
