// PLA::Check finds derived data that disagrees with the rows.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "pla_test_helpers.h"

namespace mirewick {
namespace {

using test::MakePLA;
using test::MessageOf;

// The index is built before the deletion and the append, so both edits run with derived data
// already in place.
TEST(PlaCheck, EditedCoversStaySound) {
  PLA plain = MakePLA({"10 1", "01 1", "11 1"});
  plain.BuildIndex();
  plain.DeleteTerm(plain.getTermAt(1));
  plain.AppendTerm("00", "1");
  plain.getOnSet(0);
  EXPECT_NO_THROW(plain.Check());

  PLA tree = MakePLA({"1-0 10", "0-1 01"});
  tree.EnableTree();
  tree.AppendTerm("1-0", "01");  // combined with the first row
  tree.BuildIndex();
  // This edit goes through the PLA, which keeps the tree in step: 1-0 becomes 110 and Check still
  // passes. The tree case of the next test sets a literal on the row itself, and there Check
  // reports the row as missing from the tree.
  tree.setLit_1(tree.getTerms().begin(), 1);
  tree.DeleteTerm(std::next(tree.getTerms().begin()));
  EXPECT_NO_THROW(tree.Check());
  const PLA copy = tree;
  EXPECT_NO_THROW(copy.Check());

  tree.setKeepDeleted(true);
  tree.DeleteTerm(tree.getTerms().begin());
  EXPECT_NO_THROW(tree.Check());
}

TEST(PlaCheck, NamesTheFirstBrokenInvariant) {
  struct Case {
    const char* what;
    bool withTree;
    std::function<void(PLA&)> breakIt;
    const char* message;
  };
  const Case cases[] = {
      {"row of another width", false, [](PLA& p) { p.getTerms().front().resize(3); },
       "Runtime Exception: PLA::Check: Row of the wrong size: f"},
      {"input part edited past the tree", true, [](PLA& p) { p.getTerms().front().setLit_0(1); },
       "Runtime Exception: PLA::Check: Row missing from the term tree: f"},
      {"output names of another count", false, [](PLA& p) { p.setONames({"f", "g"}); },
       "Runtime Exception: PLA::Check: Output names do not match the outputs: f"},
  };
  for (const Case& c : cases) {
    PLA pla = MakePLA({"1- 1", "01 1"});
    // The expected messages end in this output name.
    pla.setOName(0, "f");
    if (c.withTree) pla.EnableTree();
    // The intact cover has to pass first, so that the message caught below can only come from
    // breakIt.
    EXPECT_NO_THROW(pla.Check()) << c.what;
    c.breakIt(pla);
    EXPECT_EQ(MessageOf([&] { pla.Check(); }), c.message) << c.what;
  }
}

}  // namespace
}  // namespace mirewick
