// Ternary trie over the input parts of a cover's rows, used to find a row by its input part.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mirewick/cube/term.h"

namespace mirewick {

/// One level per input variable; children for the characters '1', '-' and '0'. A leaf at depth
/// nInputs stands for one input part and may refer to the row that has it.
class TTreeNode {
 public:
  explicit TTreeNode(int32_t level);
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;
  /// Frees the subtree without recursing once per level, so deep trees cannot exhaust the stack.
  ~TTreeNode();

  /// Refuses a node that already refers to a row.
  void SetTerm(TermPos position);
  TermPos getTerm() const;
  bool hasTerm() const { return termSet; }
  int32_t getLevel() const { return level; }

 private:
  friend class TTree;

  // The child slot for a key character '1', '-' or '0'.
  std::unique_ptr<TTreeNode>& child(char c);
  const std::unique_ptr<TTreeNode>& child(char c) const;
  bool hasOtherChild(const std::unique_ptr<TTreeNode>& slot) const;
  // Frees a subtree iteratively; returns how many nodes it held.
  static int32_t Destroy(std::unique_ptr<TTreeNode> subtree);

  std::unique_ptr<TTreeNode> child1;
  std::unique_ptr<TTreeNode> childDC;
  std::unique_ptr<TTreeNode> child0;
  int32_t level;
  TermPos term{};
  bool termSet = false;
};

/// Keys are input parts in text form, all of length nInputs. The node and key counts are exact
/// through insertion, deletion and copying. Deep trees are walked without recursion.
class TTree {
 public:
  TTree();
  explicit TTree(uint32_t n);
  /// Copies the shape and the counts; the copy's leaves refer to no rows.
  TTree(const TTree& other);
  TTree(TTree&& other) noexcept;
  TTree& operator=(const TTree& other);
  TTree& operator=(TTree&& other) noexcept;
  ~TTree();

  /// Fixes the key length; a fixed length cannot change.
  void SetInputs(uint32_t n);
  uint32_t getInputs() const { return nInputs; }
  int32_t getNodeCount() const { return nodeCount; }
  int32_t getTermCount() const { return termCount; }

  /// The leaf for `key`, created when missing. A key character other than '1', '-', '0' is
  /// refused, since the walk could not tell such keys apart.
  TTreeNode* InsertTerm(const std::string& key);
  /// The leaf for `key`, or null (also for a key that could not have been inserted).
  TTreeNode* FindTerm(const std::string& key);
  const TTreeNode* FindTerm(const std::string& key) const;
  /// Removes the key's leaf and the nodes only it used; false when the key is absent.
  bool DeleteTerm(const std::string& key);
  /// Drops the leaf's row reference but keeps the key; false when the key is absent.
  bool UnsetTerm(const std::string& key);
  /// Deletes every node; the key length stays.
  void Clear();
  /// Deletes every node and frees the key length.
  void Reset();

  /// Same key length, counts and shape; rows and levels are not compared.
  bool operator==(const TTree& other) const;
  bool operator!=(const TTree& other) const { return !(*this == other); }

 private:
  // A new node, counted in nodeCount.
  std::unique_ptr<TTreeNode> NewNode(int32_t level);
  void CopyShape(const TTreeNode& from);

  std::unique_ptr<TTreeNode> root;
  uint32_t nInputs = 0;
  int32_t nodeCount = 0;
  int32_t termCount = 0;
};

}  // namespace mirewick
