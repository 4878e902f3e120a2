/*
 * Checks a tree that files fixed-length keys over 0, 1 and - one character per level, where keys
 * that start alike share their upper nodes. Node and key counts are held to exact values while
 * keys come and go, once against a plain set of strings over random edits. A leaf can also refer
 * to a row of a list, and copies and comparisons of trees leave those rows out.
 */
#include <gtest/gtest.h>

#include <list>
#include <random>
#include <set>
#include <string>

#include "mirewick.h"
#include "support/messages.h"

namespace mirewick {
namespace {

using test::MessageOf;

// The exact node count of a tree holding `keys` once its root exists: the root plus one node per
// distinct prefix.
int32_t ExpectedNodes(const std::set<std::string>& keys) {
  std::set<std::string> prefixes;
  for (const std::string& key : keys) {
    // The empty prefix is left out because the root stands for it. 1-0 and 1-1 have the prefixes
    // 1, 1-, 1-0 and 1-1, which makes five nodes with the root.
    for (std::size_t n = 1; n <= key.size(); ++n) prefixes.insert(key.substr(0, n));
  }
  return 1 + static_cast<int32_t>(prefixes.size());
}

TEST(TTree, InsertionCountsNodesAndKeys) {
  TTree tree(3);
  TTreeNode* leaf = tree.InsertTerm("1-0");
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->getLevel(), 3);
  EXPECT_EQ(tree.getNodeCount(), 4);
  EXPECT_EQ(tree.getTermCount(), 1);
  EXPECT_EQ(tree.InsertTerm("1-0"), leaf);
  EXPECT_EQ(tree.getNodeCount(), 4);
  EXPECT_EQ(tree.getTermCount(), 1);

  // 1-1 shares two of its three nodes with 1-0, so one leaf is added.
  EXPECT_NE(tree.InsertTerm("1-1"), leaf);
  EXPECT_EQ(tree.getNodeCount(), 5);
  EXPECT_EQ(tree.getTermCount(), 2);
  EXPECT_EQ(tree.FindTerm("1-0"), leaf);
  EXPECT_EQ(tree.FindTerm("0-0"), nullptr);
  // A lookup answers null for an unknown character, where InsertTerm and DeleteTerm throw.
  EXPECT_EQ(tree.FindTerm("1-x"), nullptr);

  // Only the leaf of 1-1 served that key alone.
  EXPECT_TRUE(tree.DeleteTerm("1-1"));
  EXPECT_EQ(tree.getNodeCount(), 4);
  EXPECT_EQ(tree.getTermCount(), 1);
  EXPECT_EQ(tree.FindTerm("1-1"), nullptr);
  EXPECT_EQ(tree.FindTerm("1-0"), leaf);
  EXPECT_FALSE(tree.DeleteTerm("1-1"));
  EXPECT_FALSE(tree.DeleteTerm("0--"));
}

TEST(TTree, DeletingTheLastKeyKeepsOnlyTheRoot) {
  TTree tree(3);
  tree.InsertTerm("-00");
  EXPECT_TRUE(tree.DeleteTerm("-00"));
  EXPECT_EQ(tree.getNodeCount(), 1);
  EXPECT_EQ(tree.getTermCount(), 0);
  EXPECT_EQ(tree.FindTerm("-00"), nullptr);
  // Characters past the key length are ignored; a short key cannot be present.
  tree.InsertTerm("-00");
  EXPECT_FALSE(tree.DeleteTerm("-0"));
  EXPECT_TRUE(tree.DeleteTerm("-00 extra"));

  EXPECT_FALSE(TTree(3).DeleteTerm("-00"));
  TTree empty;
  EXPECT_EQ(empty.FindTerm(""), nullptr);
  empty.InsertTerm("");
  EXPECT_EQ(empty.getTermCount(), 1);
  EXPECT_TRUE(empty.DeleteTerm(""));
  // Here the root is the leaf itself and is deleted too, unlike in the three-input tree above.
  EXPECT_EQ(empty.getNodeCount(), 0);
  EXPECT_EQ(empty.getTermCount(), 0);
}

TEST(TTree, CountsStayExactThroughRandomEdits) {
  std::mt19937 random(7);
  TTree tree(4);
  // The first key creates the root, which ExpectedNodes counts even for an empty set. Without it,
  // a deletion as the first step would leave 0 nodes against an expected 1.
  tree.InsertTerm("0000");
  std::set<std::string> keys{"0000"};
  for (int step = 0; step < 1500; ++step) {
    std::string key;
    // Four characters from three give 81 keys, so 1500 steps insert and delete the same keys many
    // times.
    for (int i = 0; i < 4; ++i) key += "10-"[random() % 3];
    if (random() % 2 == 0) {
      tree.InsertTerm(key);
      keys.insert(key);
    } else {
      EXPECT_EQ(tree.DeleteTerm(key), keys.erase(key) == 1);
    }
    ASSERT_EQ(tree.getTermCount(), static_cast<int32_t>(keys.size()));
    ASSERT_EQ(tree.getNodeCount(), ExpectedNodes(keys)) << "after step " << step;
  }
  const TTree copy(tree);
  EXPECT_EQ(copy.getNodeCount(), tree.getNodeCount());
  EXPECT_TRUE(copy == tree);
  for (const std::string& key : keys) EXPECT_NE(copy.FindTerm(key), nullptr);
}

TEST(TTree, BadKeysAreRefusedBeforeAnyChange) {
  TTree tree(3);
  tree.InsertTerm("1-0");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { tree.InsertTerm("1-"); }), "Runtime Exception: TTree:InsertTerm: Invalid term size");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { tree.FindTerm("1-"); }), "Runtime Exception: TTree:FindTerm: Invalid term size");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { tree.UnsetTerm("1-"); }), "Runtime Exception: TTree:FindTerm: Invalid term size");
  // Skipping an unknown character would file 1x0 and 10x under one leaf.
  EXPECT_EQ(MessageOf<RuntimeException>([&] { tree.InsertTerm("1x0"); }), "Runtime Exception: TTree:InsertTerm: Bad PLA");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { tree.DeleteTerm("1x0"); }), "Runtime Exception: TTree:DeleteTerm: Bad PLA");
  EXPECT_EQ(tree.getNodeCount(), 4);
  EXPECT_EQ(tree.getTermCount(), 1);
}

TEST(TTree, KeyLengthIsFixedOnce) {
  TTree three(3);
  // The constructor has fixed the length, so even a tree without keys refuses another one.
  EXPECT_EQ(MessageOf<RuntimeException>([&] { three.SetInputs(4); }),
            "Runtime Exception: TTree: Trying to incorrectly change # of input variables");
  three.SetInputs(3);
  EXPECT_EQ(three.getInputs(), 3u);

  TTree open;
  open.SetInputs(4);
  EXPECT_EQ(open.getInputs(), 4u);
  open.InsertTerm("1111");
  // Clear drops the nodes and keys but keeps the key length; Reset gives up the length too.
  open.Clear();
  EXPECT_EQ(open.getNodeCount(), 0);
  EXPECT_EQ(open.getTermCount(), 0);
  EXPECT_EQ(open.getInputs(), 4u);
  open.Reset();
  EXPECT_EQ(open.getInputs(), 0u);
}

TEST(TTree, LeavesReferToRows) {
  std::list<Term> rows(2);
  TTree tree(2);
  TTreeNode* leaf = tree.InsertTerm("1-");
  EXPECT_FALSE(leaf->hasTerm());
  EXPECT_EQ(MessageOf<RuntimeException>([&] { leaf->getTerm(); }),
            "Runtime Exception: TTreeNode::getTerm:: Retrieving non-existing term");
  leaf->SetTerm(rows.begin());
  EXPECT_EQ(leaf->getTerm(), rows.begin());
  // A leaf that has a row refuses another, even the same one, until UnsetTerm frees it.
  EXPECT_EQ(MessageOf<RuntimeException>([&] { leaf->SetTerm(rows.begin()); }),
            "Runtime Exception: TTreeNode::SetTerm:: Setting already set term");

  // UnsetTerm drops the row but not the key, so the leaf pointer stays good and can take a new
  // row.
  EXPECT_TRUE(tree.UnsetTerm("1-"));
  EXPECT_FALSE(leaf->hasTerm());
  EXPECT_EQ(tree.getTermCount(), 1);
  EXPECT_EQ(tree.FindTerm("1-"), leaf);
  leaf->SetTerm(std::next(rows.begin()));
  EXPECT_FALSE(tree.UnsetTerm("0-"));
}

TEST(TTree, CopiesHaveTheShapeButNoRows) {
  std::list<Term> rows(2);
  TTree tree(3);
  tree.InsertTerm("1-0")->SetTerm(rows.begin());
  tree.InsertTerm("0-0")->SetTerm(std::next(rows.begin()));

  TTree copy(tree);
  // The keys differ in their first character and share just the root: 1 + 3 + 3.
  EXPECT_EQ(copy.getNodeCount(), 7);
  EXPECT_EQ(copy.getTermCount(), 2);
  // Equality looks at the shape alone: the leaves of tree have rows and those of copy have none.
  EXPECT_TRUE(copy == tree);
  TTreeNode* copied = copy.FindTerm("1-0");
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->getLevel(), 3);
  EXPECT_EQ(MessageOf<RuntimeException>([&] { copied->getTerm(); }),
            "Runtime Exception: TTreeNode::getTerm:: Retrieving non-existing term");

  copy.InsertTerm("111");
  EXPECT_TRUE(copy != tree);
  EXPECT_EQ(tree.getNodeCount(), 7);

  // Same counts, different shape.
  TTree other(3);
  // These keys also make 7 nodes and 2 leaves, so comparing counts would not tell the trees apart.
  other.InsertTerm("1-1");
  other.InsertTerm("0-1");
  EXPECT_FALSE(other == tree);

  TTree assigned;
  assigned = tree;
  EXPECT_TRUE(assigned == tree);
  EXPECT_FALSE(assigned.FindTerm("0-0")->hasTerm());
}

// A cover over very many inputs gives a very deep tree; building, copying, comparing and
// freeing it must not recurse once per level.
TEST(TTree, DeepTreesDoNotExhaustTheStack) {
  const std::string key(200000, '1');
  std::string other = key;
  other.back() = '0';
  TTree tree(static_cast<uint32_t>(key.size()));
  tree.InsertTerm(key);
  tree.InsertTerm(other);
  // The keys part at the last character: the root, 199999 shared nodes and two leaves make 200002.
  EXPECT_EQ(tree.getNodeCount(), static_cast<int32_t>(key.size()) + 2);
  const TTree copy(tree);
  EXPECT_TRUE(copy == tree);
  EXPECT_TRUE(tree.DeleteTerm(other));
  // With other gone, deleting key frees the whole chain of 200000 nodes below the root.
  EXPECT_TRUE(tree.DeleteTerm(key));
  EXPECT_EQ(tree.getNodeCount(), 1);
}

}  // namespace
}  // namespace mirewick
