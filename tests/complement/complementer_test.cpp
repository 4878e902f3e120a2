/*
 * Checks the complement of single-output covers and multi-output PLAs, from the helper steps up to
 * the whole result. Inputs are short cube texts turned into covers, and results are turned back
 * into texts and compared as ordered lists, so a change in cube order fails just like a wrong
 * cube. The recursion picks a split variable with BinateSelect, complements both cofactors and
 * joins them with MergeWithContainment. SingleOutputComplement and MergeWithContainment change
 * their arguments, while PLAComplement leaves its source alone, which decides where a test must
 * rebuild its cover.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/exceptions.h"
#include "complement/complementer.h"
#include "complement/cover_text.h"
#include "pla/pla.h"
#include "support/messages.h"

namespace mirewick {
namespace {

using test::Cover;
using test::MessageOf;
using test::Rows;
using Strings = std::vector<std::string>;

// Keeps the stored order of the terms and writes each as input part, blank, output part, the same
// form MakePLA reads.
std::vector<std::string> TermTexts(const PLA& pla) {
  std::vector<std::string> texts;
  for (const Term& term : pla.getTerms()) texts.push_back(term.getIM() + " " + term.getOM());
  return texts;
}

// Each row is cut at its first blank, so "1- 11" gives input part "1-" and output part "11". A row
// must contain a blank: without one, blank + 1 wraps to 0 and the whole row is used for both
// parts.
PLA MakePLA(uint32_t inputs, uint32_t outputs, const std::string& type, const Strings& rows) {
  PLA pla(inputs, outputs);
  pla.setType(type);
  for (const std::string& row : rows) {
    const std::size_t blank = row.find(' ');
    pla.AppendTerm(row.substr(0, blank), row.substr(blank + 1));
  }
  return pla;
}

// BinateSelect is expected to report IsUnate as the failing operation, so callers see that name.
// The casts on the last two entries are needed because a bare nullptr would fit both PLAComplement
// overloads.
TEST(Complementer, NullArgumentsNameTheOperation) {
  const Complementer c;
  SoPLA f = Cover(2, {"1-"});
  const Cube v("1-");
  const struct {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[&] { c.GeneratePersonalMatrix(nullptr); }, "GeneratePersonalMatrix: Argument cannot be NULL."},
      {[&] { c.Monotone(nullptr); }, "Monotone: Argument cannot be NULL."},
      {[&] { c.Translate(nullptr, &v); }, "Translate: Arguments cannot be NULL."},
      {[&] { c.Translate(&f, nullptr); }, "Translate: Arguments cannot be NULL."},
      {[&] { c.PersCofactiors(nullptr, 0, true); }, "PersCofactiors: Argument cannot be NULL."},
      {[&] { c.UnateComplement_SplitSelect(nullptr); }, "UnateComplement_SplitSelect: Argument cannot be NULL."},
      {[&] { c.Pers_Unate_Complement(nullptr); }, "Pers_Unate_Complement: Argument cannot be NULL."},
      {[&] { c.UnateComplement(nullptr); }, "UnateComplement: Argument cannot be NULL."},
      {[&] { c.IsUnate(nullptr); }, "IsUnate: Argument cannot be NULL."},
      {[&] { c.PrintPersonalityMatrix(nullptr); }, "PrintPersonalityMatrix: Argument cannot be NULL."},
      {[&] { c.PrintTranslationMatrix(nullptr); }, "PrintTranslationMatrix: Argument cannot be NULL."},
      {[&] { c.BinateSelect(nullptr); }, "IsUnate: Argument cannot be NULL."},
      {[&] { c.SingleOutputComplement(nullptr); }, "SingleOutputComplement: Argument cannot be NULL."},
      {[&] { c.MergeWithContainment(nullptr, &f, 0); }, "MergeWithContainment: Arguments cannot be NULL."},
      {[&] { c.MergeWithContainment(&f, nullptr, 0); }, "MergeWithContainment: Arguments cannot be NULL."},
      {[&] { c.PLAComplement(static_cast<const PLA*>(nullptr)); }, "PLAComplement: Argument cannot be NULL."},
      {[&] { c.PLAComplement(static_cast<const SoPLA*>(nullptr)); }, "PLAComplement: Argument cannot be NULL."},
  };
  for (const auto& tc : cases) EXPECT_EQ(MessageOf(tc.call), std::string("Runtime Exception: ") + tc.message);
}

// In {110, 101} variable 0 is 1 in both cubes, which gives the common cube 1--. In the second case
// variable 0 has one literal of each sign, variable 1 appears only as 1, and variable 2 has three
// literals of both signs, so 2 is chosen.
TEST(Complementer, BinateSelectFindsCommonLiteralsAndTheMostBinateVariable) {
  const Complementer c;
  struct Case {
    uint32_t inputs;
    Strings cover;
    std::string common;
    int32_t splitVar;
  };
  const Case cases[] = {
      {3, {"110", "101"}, "1--", 1},         // variables 1 and 2 tie: the first wins
      {3, {"1-0", "0-1", "-11"}, "---", 2},  // variable 2 has more literals than variable 0
      {2, {"11", "00"}, "--", 0},
  };
  for (const Case& tc : cases) {
    const SoPLA f = Cover(tc.inputs, tc.cover);
    const std::unique_ptr<SplitInfo> info = c.BinateSelect(&f);
    // A null result has to stop the test here, because the checks below dereference info.
    ASSERT_NE(info, nullptr) << ::testing::PrintToString(tc.cover);
    EXPECT_EQ(info->common.getIM(), tc.common);
    EXPECT_EQ(info->common.getType(), CUBE_AND);
    EXPECT_EQ(info->splitVar, tc.splitVar);
    EXPECT_FALSE(info->hasUniversal);
  }
  // Fewer than two cubes, or unate: nothing to split.
  for (const Strings& cover : {Strings{}, Strings{"10"}, Strings{"1-", "10", "-0"}}) {
    const SoPLA f = Cover(2, cover);
    EXPECT_EQ(c.BinateSelect(&f), nullptr) << ::testing::PrintToString(cover);
  }
  // The first cube without literals ends the walk.
  const SoPLA withUniversal = Cover(2, {"10", "--", "01"});
  const std::unique_ptr<SplitInfo> info = c.BinateSelect(&withUniversal);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->hasUniversal);
  EXPECT_EQ(info->common.getIM(), "--");
}

// For {110, 101} the common cube 1-- is taken out first, leaving -10 and -01. Their complement is
// -00 and -11, and 0-- from the common cube follows.
TEST(Complementer, SingleOutputComplementProducesCubesInRecursionOrder) {
  const Complementer c;
  struct Case {
    uint32_t inputs;
    Strings cover;
    Strings complement;
  };
  const Case cases[] = {
      // XNOR: split on x0, nothing merges, the x0 = 0 branch first.
      {2, {"11", "00"}, {"01", "10"}},
      // The merged part first, the complement of the common cube 1-- last.
      {3, {"110", "101"}, {"-00", "-11", "0--"}},
      // Equal cofactor complements merge without the split literal.
      {3, {"11-", "01-", "--1"}, {"-00"}},
      {2, {"10", "--", "01"}, {}},
      {2, {}, {"--"}},
  };
  for (const Case& tc : cases) {
    // A fresh, non-const cover per case, since the call may rewrite its argument.
    SoPLA f = Cover(tc.inputs, tc.cover);
    EXPECT_EQ(Rows(c.SingleOutputComplement(&f)), tc.complement) << ::testing::PrintToString(tc.cover);
  }
}

// The caller's cover is left without the common literal: 110 and 101 become -10 and -01. Input
// names survive the rewrite.
TEST(Complementer, SingleOutputComplementFactorsTheCommonCubeOutOfItsArgument) {
  const Complementer c;
  SoPLA f = Cover(3, {"110", "101"});
  f.setIName(0, "a");
  c.SingleOutputComplement(&f);
  EXPECT_EQ(Rows(f), (Strings{"-10", "-01"}));
  EXPECT_EQ(f.getIName(0), "a");
}

// A cover whose cubes are narrower than the cover itself (left so by setInputCount) is no valid
// cover; it fails, or complements, where the procedural routines would.
TEST(Complementer, CubesNarrowerThanTheCoverFailWhereTheRoutinesFail) {
  const Complementer c;
  const struct {
    Strings cover;
    std::string outcome;
  } cases[] = {
      {{"11", "00"}, "Runtime Exception: Cube::intersects: Comparing incompatible terms"},  // binate
      {{"1-", "-1"}, "Runtime Exception: SoPLA::AppendTerm: incompatible terms"},           // unate
      {{"--", "01"}, test::kNoException},  // a cube without literals: empty complement
  };
  for (const auto& tc : cases) {
    SoPLA f = Cover(2, tc.cover);
    // The cover now claims three inputs while its cubes still have two.
    f.setInputCount(3);
    std::unique_ptr<SoPLA> complement;
    EXPECT_EQ(MessageOf([&] { complement = c.PLAComplement(&f); }), tc.outcome) << tc.outcome;
    // The pointer stays null when the call throws, so only the case that succeeds is looked at.
    if (complement) {
      EXPECT_TRUE(complement->isEmpty());
    }
    // PLAComplement worked on a copy, so f still holds the original cubes for this second call.
    EXPECT_EQ(MessageOf([&] { c.SingleOutputComplement(&f); }), tc.outcome) << tc.outcome;
  }
}

// The phase is carried over as it stands, not inverted, although the cubes now describe the
// complement.
TEST(Complementer, ResultsCarryTheHeaderOfTheSource) {
  const Complementer c;
  SoPLA f = Cover(2, {"11", "00"});
  f.setIName(1, "b");
  f.setOutName("y");
  f.setPhase(false);
  const std::unique_ptr<SoPLA> complement = c.PLAComplement(&f);
  EXPECT_EQ(complement->getInputs(), 2u);
  EXPECT_EQ(complement->getIName(1), "b");
  EXPECT_EQ(complement->getOutName(), "y");
  EXPECT_FALSE(complement->getPhase());
  EXPECT_EQ(Rows(f), (Strings{"11", "00"}));  // PLAComplement works on a copy
}

// The first cover is the branch where the split variable is 0, the second the branch where it is
// 1. Here -1 occurs in both and stays free of x0, while -0 occurs only in the second and becomes
// 10. Both arguments end up empty.
TEST(Complementer, MergeWithContainmentByEquality) {
  const Complementer c;
  SoPLA a = Cover(2, {"-1"});
  SoPLA b = Cover(2, {"-1", "-0"});
  EXPECT_EQ(Rows(c.MergeWithContainment(&a, &b, 0)), (Strings{"-1", "10"}));
  EXPECT_TRUE(a.isEmpty());
  EXPECT_TRUE(b.isEmpty());

  // Each cube pairs with the first unpaired equal cube; duplicates pair one by one.
  SoPLA dupA = Cover(2, {"-1", "-1", "-0"});
  SoPLA dupB = Cover(2, {"-0", "-1"});
  EXPECT_EQ(Rows(c.MergeWithContainment(&dupA, &dupB, 0)), (Strings{"-1", "-0", "01"}));
}

// A containing cube must stay behind because the moved cube covers only part of it: -1- still has
// to supply 010 after -11 has moved, so it remains as 01-.
TEST(Complementer, MergeWithContainmentByContainment) {
  Complementer c;
  c.useContainment = true;
  // -11 lies inside -1- and moves unchanged; -01 lies inside -0- and moves instead of it;
  // what stays gets the split literal.
  SoPLA a = Cover(3, {"-1-", "--0", "-01"});
  SoPLA b = Cover(3, {"-11", "-0-"});
  EXPECT_EQ(Rows(c.MergeWithContainment(&a, &b, 0)), (Strings{"-11", "-01", "01-", "0-0", "10-"}));
  EXPECT_TRUE(a.isEmpty());
  EXPECT_TRUE(b.isEmpty());
}

// The sizes are checked before any cube moves, so the refused call leaves the first cover as it
// was.
TEST(Complementer, MergeWithContainmentRefusesDifferentSizes) {
  const Complementer c;
  SoPLA a = Cover(2, {"-1"});
  SoPLA b = Cover(3, {"-1-"});
  EXPECT_EQ(MessageOf<RuntimeException>([&] { c.MergeWithContainment(&a, &b, 0); }),
            "Runtime Exception: MergeWithContainment: Incompatible PLAs.");
  EXPECT_EQ(Rows(a), (Strings{"-1"}));
}

TEST(Complementer, CoversWithoutInputsAreConstants) {
  const Complementer c;
  // Constant 0 complements to the cube without literals, constant 1 to nothing.
  const SoPLA zero;
  const std::unique_ptr<SoPLA> one = c.PLAComplement(&zero);
  // The next line dereferences begin(), which is valid only if the cover has a cube.
  ASSERT_EQ(one->getCubeCount(), 1u);
  EXPECT_EQ(one->begin()->getSize(), 0u);
  EXPECT_EQ(one->getInputs(), 0u);
  EXPECT_TRUE(c.PLAComplement(one.get())->isEmpty());
}

// With merging off, each output contributes its own rows, in output order. A ~ marks an output the
// row says nothing about: "0 1~" belongs to y0 alone.
TEST(Complementer, PLAComplementComplementsEachOutput) {
  Complementer c;
  c.mergeTerms = false;
  PLA pla = MakePLA(1, 2, "f", {"1 10", "0 01"});  // y0 = x0, y1 = x0'
  pla.setINames({"a"});
  pla.setONames({"y", "z"});
  const std::unique_ptr<PLA> complement = c.PLAComplement(&pla);
  EXPECT_EQ(TermTexts(*complement), (Strings{"0 1~", "1 ~1"}));
  EXPECT_EQ(complement->getType(), PLAType("f"));
  EXPECT_EQ(complement->getINames(), (Strings{"a"}));
  EXPECT_EQ(complement->getONames(), (Strings{"y", "z"}));
  EXPECT_EQ(TermTexts(pla), (Strings{"1 10", "0 01"}));
}

// The complements 00 and 0- overlap but are not equal, so they stay separate rows. When both
// outputs equal x0, both complements are 0 and the rows join as "0 11"; with mergeTerms off they
// stay "0 1~" and "0 ~1".
TEST(Complementer, PLAComplementMergesRowsWithEqualInputParts) {
  const PLA pla = MakePLA(2, 2, "f", {"1- 11", "-1 1~"});  // y0 = x0 + x1, y1 = x0
  Complementer c;
  EXPECT_EQ(TermTexts(*c.PLAComplement(&pla)), (Strings{"00 1~", "0- ~1"}));
  const PLA same = MakePLA(1, 2, "f", {"1 11"});
  EXPECT_EQ(TermTexts(*c.PLAComplement(&same)), (Strings{"0 11"}));
  c.mergeTerms = false;
  EXPECT_EQ(TermTexts(*c.PLAComplement(&same)), (Strings{"0 1~", "0 ~1"}));
}

// The refused PLAs have no rows, so the type alone causes the failure. For fd, a ~ output leaves
// the row out, and x0 complements to 0-, while a - output is refused as incompletely specified.
TEST(Complementer, PLAComplementNeedsAnOnSetCover) {
  const Complementer c;
  for (const char* type : {"fr", "r", "d", ""}) {
    const PLA pla = MakePLA(2, 1, type, {});
    EXPECT_EQ(MessageOf<RuntimeException>([&] { c.PLAComplement(&pla); }), "Runtime Exception: Complement: PLA type not supported")
        << type;
  }
  // The don't-care rows of an fd cover are not part of the ON-set.
  const PLA fd = MakePLA(2, 1, "fd", {"1- 1", "01 ~"});
  EXPECT_EQ(TermTexts(*c.PLAComplement(&fd)), (Strings{"0- 1"}));
  const PLA withDontCare = MakePLA(2, 1, "fd", {"1- 1", "01 -"});
  EXPECT_EQ(MessageOf<RuntimeException>([&] { c.PLAComplement(&withDontCare); }),
            "Runtime Exception: PLA::ToSoPLA: incompletely specified function");
}

}  // namespace
}  // namespace mirewick
