/*
 * Fixes the behaviour of a cover: a list of cubes with a phase, optional input names and flags for
 * clauses and flip-flops. MakeCover builds covers from cube texts, names and a phase that is on
 * unless false is passed; CubeTexts reads the cubes back in list order, so most expectations fix
 * the order as well as the content. Operations that refuse their arguments are checked by exact
 * message, and several also for leaving the cover as it was. Merging a list of covers has no table
 * of results: it is compared with merging them one by one on seeded random covers.
 */
#include "sopla/sopla.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "sopla/sopla_test_util.h"

namespace mirewick {
namespace {

using test::CubeTexts;
using test::MakeCover;
using test::MessageOf;
using Texts = std::vector<std::string>;

TEST(SoPLA, ConstructorsSetHeaderAndUndefinedGateData) {
  const SoPLA empty;
  EXPECT_EQ(empty.getInputs(), 0u);
  EXPECT_TRUE(empty.getPhase());
  EXPECT_FALSE(empty.isCNF() || empty.isDFF() || empty.isSparse());
  // Delay and size have no default value: reading either before it is set throws.
  EXPECT_EQ(MessageOf([&] { empty.getDelay(); }), "Runtime Exception: Undefined delay");
  EXPECT_EQ(MessageOf([&] { empty.getSize(); }), "Runtime Exception: Undefined size");

  const SoPLA off(3, false);
  EXPECT_EQ(off.getInputs(), 3u);
  EXPECT_FALSE(off.getPhase());
  EXPECT_TRUE(off.isEmpty());

  // A cover made from a text takes its number of inputs from the text's length and holds that one
  // cube as a product.
  const SoPLA single(std::string("1-0"));
  EXPECT_EQ(single.getInputs(), 3u);
  EXPECT_EQ(CubeTexts(single), Texts({"1-0"}));
  EXPECT_EQ(single.getCubes().front().getType(), CUBE_AND);
}

TEST(SoPLA, FirstCubeFixesSizeAndAMismatchLeavesTheCoverUnchanged) {
  // A cover without inputs or cubes has no fixed width: the first cube, "10", sets it to 2, and
  // from then on a cube of three positions is refused.
  SoPLA cover;
  cover.AppendTerm(std::string("10"));
  EXPECT_EQ(cover.getInputs(), 2u);
  EXPECT_EQ(MessageOf([&] { cover.AppendTerm(Cube(std::string("101"))); }),
            "Runtime Exception: SoPLA::AppendTerm: incompatible terms");
  EXPECT_EQ(CubeTexts(cover), Texts({"10"}));

  SoPLA sparse(3);
  // The sparse setting belongs to the cover, so a cube appended afterwards from plain text is
  // stored sparse too, while its text reads the same.
  sparse.makeSparse();
  sparse.AppendTerm(std::string("-1-"));
  EXPECT_TRUE(sparse.getCubes().front().isSparse());
  EXPECT_EQ(CubeTexts(sparse), Texts({"-1-"}));
}

TEST(SoPLA, PositionsStayValidWhileOtherCubesComeAndGo) {
  SoPLA cover(3);
  const CubePos a = cover.AppendTerm(std::string("1--"));
  const CubePos b = cover.AppendTerm(std::string("-1-"));
  const CubePos c = cover.AppendTerm(std::string("--1"));
  EXPECT_EQ(&cover.getCube(2), &*c);  // builds the index

  // Erasing returns the position of the next cube, here c, so a loop can go on from it. Positions
  // of the other cubes must survive this and the appends that follow.
  EXPECT_EQ(cover.EraseTerm(b), c);
  const CubePos d = cover.AppendTerm(std::string("000"));
  cover.AppendTerm(std::string("111"));
  EXPECT_EQ(a->getIM(), "1--");
  EXPECT_EQ(c->getIM(), "--1");
  EXPECT_EQ(d->getIM(), "000");

  // The index follows every change and numbers the cubes in list order.
  EXPECT_EQ(&cover.getCube(1), &*c);
  // The list is now 1--, --1, 000, 111: c moved from 2 to 1 when b went, and d follows it. An
  // index left from before the erase would give wrong cubes.
  EXPECT_EQ(&cover.getCube(2), &*d);
  EXPECT_EQ(cover.getCube(3).getIM(), "111");
  EXPECT_EQ(d->getTermIndex(), 2u);
  EXPECT_EQ(MessageOf([&] { cover.getCube(4); }), "Runtime Exception: SoPLA::getCube: Incorrect index");
}

TEST(SoPLA, CopiesAreIndependentOfTheirSource) {
  SoPLA source = MakeCover({"10", "01"}, {"a", "b"});
  source.setFuncName("xor");
  source.getCube(1);  // the source's index is built before copying
  source.netLevel = 7;

  SoPLA copy(source);
  SoPLA assigned;
  assigned = source;
  // Copy construction and assignment get the same edits, so that neither can share cubes, names or
  // index with the source unnoticed.
  for (SoPLA* edited : {&copy, &assigned}) {
    EXPECT_EQ(edited->netLevel, 7u);
    EXPECT_EQ(edited->getFunctionName(), "xor");
    // A copied index that still pointed at the source's cubes would hand out one of those here,
    // and the edit below would change the source.
    Cube& second = edited->getCube(1);
    EXPECT_NE(&second, &source.getCube(1));
    // From 10, 01: b set in the first cube gives 11, freeing position 0 of the second gives -1,
    // then 11 is appended and the first cube erased, which leaves -1, 11.
    edited->setLitByName(edited->begin(), "b", Lit_1);
    second.setLit_dc(0);
    edited->AppendTerm(std::string("11"));
    edited->EraseTerm(edited->begin());
    edited->setIName(0, "z");
  }
  EXPECT_EQ(CubeTexts(copy), Texts({"-1", "11"}));
  EXPECT_EQ(CubeTexts(source), Texts({"10", "01"}));
  EXPECT_EQ(source.getInputNames(), Texts({"a", "b"}));
  // The source's own index, built before the copies, must still lead to its own first cube.
  EXPECT_EQ(&source.getCube(0), &*source.begin());
}

TEST(SoPLA, FromHeaderCopiesTheHeaderOnly) {
  SoPLA source = MakeCover({"1-"}, {"a", "b"}, false);
  source.setOutName("f");
  source.setCNF();
  source.setDFF(true);
  source.setDelay(2.5);
  source.setSize(4);
  // Names, output name, phase and both flags come along; the cubes do not, and the delay of 2.5
  // and size of 4 are undefined again in the result.
  const SoPLA header = SoPLA::FromHeader(source);
  EXPECT_TRUE(header.isEmpty());
  EXPECT_EQ(header.getInputs(), 2u);
  EXPECT_EQ(header.getInputNames(), Texts({"a", "b"}));
  EXPECT_EQ(header.getOutName(), "f");
  EXPECT_FALSE(header.getPhase());
  EXPECT_TRUE(header.isCNF() && header.isDFF());
  EXPECT_THROW(header.getDelay(), RuntimeException);
  EXPECT_THROW(header.getSize(), RuntimeException);
}

TEST(SoPLA, InputNames) {
  SoPLA cover(3);
  EXPECT_EQ(cover.getIName(5), "");  // a cover without names has only empty names
  // The two lookups report a missing name differently: findInput returns the number of inputs,
  // here 3, and findInputIndex returns -1. Callers must test for the right one.
  EXPECT_EQ(cover.findInput("a"), 3u);
  EXPECT_EQ(cover.findInputIndex("a"), -1);

  // Naming one input creates the whole list, with empty names elsewhere. From then on getIName
  // checks its index, although index 5 was accepted above.
  cover.setIName(1, "b");
  EXPECT_EQ(cover.getInputNames(), Texts({"", "b", ""}));
  EXPECT_EQ(cover.findInput("b"), 1u);
  EXPECT_EQ(MessageOf([&] { cover.getIName(3); }), "Runtime Exception: SoPLA::getIName: Incorrect index");
  EXPECT_EQ(MessageOf([&] { cover.setIName(3, "x"); }), "Runtime Exception: SoPLA::setIName: Incorrect index");

  const SoPLA wider = MakeCover({}, {"c", "b", "a"});
  // Inclusion looks at names only and not at their order: a and b are both found in c, b, a.
  EXPECT_TRUE(MakeCover({}, {"a", "b"}).namesIncluded(wider));
  EXPECT_FALSE(MakeCover({}, {"a", "d"}).namesIncluded(wider));
}

TEST(SoPLA, InputsOnlyGrow) {
  SoPLA cover = MakeCover({"10", "0-"}, {"a", "b"});
  // A new input goes last and is '-' in every cube, so the function stays the same.
  cover.AddInput("c");
  EXPECT_EQ(CubeTexts(cover), Texts({"10-", "0--"}));
  EXPECT_EQ(cover.getInputNames(), Texts({"a", "b", "c"}));
  EXPECT_EQ(MessageOf([&] { cover.SetInputs(2); }),
            "Runtime Exception: SoPLA::SetInputs: A cover cannot lose inputs");
  EXPECT_EQ(cover.getInputs(), 3u);

  // Clear takes the inputs and names away as well as the cubes, which SetInputs refuses to do.
  cover.Clear();
  EXPECT_TRUE(cover.isEmpty());
  EXPECT_EQ(cover.getInputs(), 0u);
  EXPECT_TRUE(cover.getInputNames().empty());
}

TEST(SoPLA, LiteralsByName) {
  SoPLA cover = MakeCover({"---"}, {"a", "b", "c"});
  // The setter takes a literal either as a character, here '0', or as a Lit value, as in the next
  // call.
  cover.setLitByName(cover.begin(), "c", '0');
  cover.setLitByName(cover.begin(), "a", Lit_1);
  EXPECT_EQ(CubeTexts(cover), Texts({"1-0"}));
  EXPECT_EQ(cover.getLitByName(cover.begin(), "c"), Lit_0);
  // Reading an unknown name reports the setter's message.
  for (const std::string& message :
       {MessageOf([&] { cover.setLitByName(cover.begin(), "x", Lit_1); }),
        MessageOf([&] { cover.getLitByName(cover.begin(), "x"); })}) {
    EXPECT_EQ(message, "Runtime Exception: SoPLA::setLitByName: Variable name not found");
  }
}

TEST(SoPLA, SpliceMovesCubesOfTheSameKind) {
  SoPLA target;
  SoPLA source = MakeCover({"10", "01"}, {}, false);
  // The target was made with the on phase, yet takes the off phase here, because it holds no cubes
  // that would change their meaning.
  target.Splice(source);  // an empty target takes the source's phase and size
  EXPECT_FALSE(target.getPhase());
  EXPECT_EQ(CubeTexts(target), Texts({"10", "01"}));
  EXPECT_TRUE(source.isEmpty());
  EXPECT_EQ(target.getCube(1).getIM(), "01");

  SoPLA other = MakeCover({"11"}, {}, true);
  EXPECT_EQ(MessageOf([&] { target.Splice(other); }),
            "Runtime Exception: SoPLA::Splice: Splicing different PLA types");
  // The refused splice must not have moved anything out of its source.
  EXPECT_EQ(CubeTexts(other), Texts({"11"}));
}

TEST(SoPLA, CofactorDropsConflictingCubesAndFreesTheCubesLiterals) {
  const SoPLA cover = MakeCover({"1-0", "01-", "---"}, {"a", "b", "c"}, false);
  // With a = 1, "1-0" agrees and loses its first literal, "01-" needs a = 0 and is dropped, and
  // "---" does not depend on a. The width stays 3, so positions and names still match the source.
  const auto cofactor = cover.Cofactor(Cube(std::string("1--")));
  EXPECT_EQ(CubeTexts(*cofactor), Texts({"--0", "---"}));
  EXPECT_EQ(cofactor->getInputNames(), cover.getInputNames());
  EXPECT_FALSE(cofactor->getPhase());
  EXPECT_EQ(CubeTexts(cover), Texts({"1-0", "01-", "---"}));
  EXPECT_EQ(MessageOf([&] { cover.Cofactor(Cube(std::string("1-"))); }),
            "Runtime Exception: SoPLA::Cofactor: PLA and the term are incompatible");
}

TEST(SoPLA, MergeAlignsInputsByName) {
  SoPLA ab = MakeCover({"10"}, {"a", "b"});
  const SoPLA bc = MakeCover({"1-", "01"}, {"b", "c"});
  // b is found at position 1 and c is new at position 2. The old cube 10 widens to 10-, and 1- and
  // 01 over b, c become -1- and -01.
  ab.MergeSoPLAs(bc);
  EXPECT_EQ(ab.getInputNames(), Texts({"a", "b", "c"}));
  EXPECT_EQ(CubeTexts(ab), Texts({"10-", "-1-", "-01"}));
  // The merged cover is the OR of both functions.
  EXPECT_EQ(ab.Simulate(Cube(std::string("001"))), 1);
  EXPECT_EQ(ab.Simulate(Cube(std::string("000"))), 0);

  // Unnamed inputs never match: each becomes an input of its own.
  SoPLA unnamed = MakeCover({"1"});
  unnamed.MergeSoPLAs(MakeCover({"0"}));
  EXPECT_EQ(CubeTexts(unnamed), Texts({"1-", "-0"}));
}

TEST(SoPLA, MergedClausesKeepTheirTypeSoTheConjunctionSimulates) {
  SoPLA first(2);
  first.setCNF();
  Cube clause(std::string("1-"));
  clause.setType(CUBE_OR);
  first.AppendTerm(clause);
  first.setIName(0, "a");
  first.setIName(1, "b");
  SoPLA second = SoPLA::FromHeader(first);
  clause.setCube(std::string("-1"));
  // The same cube object is given a new text and used again, so its clause type has to outlast
  // setCube.
  second.AppendTerm(clause);

  first.MergeSoPLAs(second);
  // The clauses are a and b, so a = 1, b = 0 must give 0. Read as a sum of products, the same two
  // cubes would give 1.
  EXPECT_EQ(first.Simulate(Cube(std::string("10"))), 0);
  EXPECT_EQ(first.Simulate(Cube(std::string("11"))), 1);
}

TEST(SoPLA, MergeRefusesIncompatibleCovers) {
  // A difference in phase and a difference in clause form share one message, while a flip-flop has
  // its own. After all three refusals the target still holds its single cube.
  SoPLA on = MakeCover({"1"}, {"a"});
  EXPECT_EQ(MessageOf([&] { on.MergeSoPLAs(MakeCover({"1"}, {"a"}, false)); }),
            "Runtime Exception: SoPLA::MergeSoPLAs: Incompatible PLAs");
  SoPLA clauses = MakeCover({"1"}, {"a"});
  clauses.setCNF();
  EXPECT_EQ(MessageOf([&] { on.MergeSoPLAs(clauses); }),
            "Runtime Exception: SoPLA::MergeSoPLAs: Incompatible PLAs");
  SoPLA flipFlop = MakeCover({"1"}, {"a"});
  flipFlop.setDFF(true);
  EXPECT_EQ(MessageOf([&] { on.MergeSoPLAs(flipFlop); }),
            "Runtime Exception: SoPLA::MergeSoPLAs: DFFs canot be merged");
  EXPECT_EQ(CubeTexts(on), Texts({"1"}));
}

TEST(SoPLA, MergingManyCoversAtOnceEqualsMergingThemInTurn) {
  // Few names, repeated and empty ones among them, so that inputs match, repeat and stay apart; a
  // cover of the other phase stops the merge part-way.
  std::mt19937 random(5);
  const char* const names[] = {"a", "b", "c", "", "a"};
  // Makes one to three cubes over one to three inputs. About a quarter of the covers get no names
  // at all, which differs from having a list with empty ones.
  const auto randomCover = [&](bool phase) {
    const uint32_t width = 1 + random() % 3;
    std::vector<std::string> cubes(1 + random() % 3, std::string(width, '-'));
    for (std::string& cube : cubes) {
      for (char& c : cube) c = "01-"[random() % 3];
    }
    std::vector<std::string> inputs;
    if (random() % 4 != 0) {
      for (uint32_t i = 0; i < width; ++i) inputs.push_back(names[random() % 5]);
    }
    return MakeCover(cubes, inputs, phase);
  };
  for (int round = 0; round < 300; ++round) {
    SoPLA inTurn = randomCover(true);
    SoPLA atOnce = inTurn;
    std::vector<SoPLA> covers;
    for (int k = 0; k < 4; ++k) covers.push_back(randomCover(random() % 8 != 0));
    std::vector<const SoPLA*> sources;
    // Addresses are taken only once `covers` is full, since a growing vector may move its
    // elements.
    for (const SoPLA& cover : covers) sources.push_back(&cover);
    // Now and then the target is also its own last source, so the merge reads a cover that it is
    // changing.
    if (random() % 4 == 0) sources.push_back(&atOnce);

    std::string expected = test::kNoException;
    try {
      // The cover merged in turn has to stand in for `atOnce` as its own source, and by then it
      // holds the sources before it. A refused source ends the loop but keeps the earlier merges,
      // and the merge at once must stop at the same point.
      for (const SoPLA* source : sources) inTurn.MergeSoPLAs(source == &atOnce ? inTurn : *source);
    } catch (const RuntimeException& e) {
      expected = e.GetMessage();
    }
    EXPECT_EQ(MessageOf([&] { atOnce.MergeSoPLAs(sources); }), expected);
    EXPECT_EQ(atOnce.getInputNames(), inTurn.getInputNames());
    EXPECT_EQ(CubeTexts(atOnce), CubeTexts(inTurn));
  }
}

// A cube lies inside another when the other has '-' or the same literal at each position. Cubes
// are compared in pairs only: in 0-, -1, 1- the middle one is covered by the other two together
// and still stays. The survivors keep their order.
TEST(SoPLA, RemoveContained) {
  const struct {
    Texts cubes;
    Texts expected;
  } cases[] = {
      {{"1-", "11", "-0"}, {"1-", "-0"}},   // a later cube inside an earlier one
      {{"11", "1-", "10"}, {"1-"}},         // an earlier cube inside a later one
      {{"10", "10", "01"}, {"10", "01"}},   // duplicates keep the first
      {{"0-", "-1", "1-"}, {"0-", "-1", "1-"}},
      {{"--"}, {"--"}},
  };
  for (const auto& c : cases) {
    SoPLA cover = MakeCover(c.cubes);
    cover.RemoveContained();
    EXPECT_EQ(CubeTexts(cover), c.expected);
  }
}

TEST(SoPLA, RemoveRedundantInputs) {
  SoPLA named = MakeCover({"1-0", "0-1"}, {"a", "b", "c"});
  // Input b is '-' in both cubes, so its column and its name go; a and c move together.
  named.RemoveRedundantInputs();
  EXPECT_EQ(named.getInputs(), 2u);
  EXPECT_EQ(CubeTexts(named), Texts({"10", "01"}));
  EXPECT_EQ(named.getInputNames(), Texts({"a", "c"}));

  SoPLA unnamed = MakeCover({"-1-", "-0-"});
  unnamed.RemoveRedundantInputs();
  EXPECT_EQ(CubeTexts(unnamed), Texts({"1", "0"}));
  // Removing inputs from a cover without names must not create a name list.
  EXPECT_TRUE(unnamed.getInputNames().empty());

  SoPLA constant = MakeCover({"-"}, {"a"});  // a one-input cover keeps its input
  constant.RemoveRedundantInputs();
  EXPECT_EQ(CubeTexts(constant), Texts({"-"}));
}

TEST(SoPLA, SimulateBothReadingsAndPhases) {
  // The cover starts without inputs; the first clause makes it two wide.
  SoPLA clauses = MakeCover({});
  clauses.setCNF();
  for (const char* text : {"1-", "-1"}) {
    Cube clause{std::string(text)};
    clause.setType(CUBE_OR);
    clauses.AppendTerm(clause);
  }
  SoPLA offClauses = clauses;
  offClauses.setPhase(false);

  const struct {
    const SoPLA cover;
    const char* input;
    int expected;
  } cases[] = {
      {MakeCover({"11"}), "00", 0},
      {MakeCover({"11"}), "11", 1},
      {MakeCover({"11"}, {}, false), "00", 1},
      {MakeCover({"11"}, {}, false), "11", 0},
      {MakeCover({"11", "0-"}), "-1", 2},   // unknown input under a literal
      {MakeCover({"0-", "11"}), "01", 1},
      {MakeCover({}), "00", 0},             // no cubes: constant 0
      {clauses, "10", 0},
      {clauses, "11", 1},
      {offClauses, "10", 1},
      {offClauses, "11", 0},
  };
  // A result of 2 means unknown. It is found cube by cube: for input -1 both 11 and 0- hang on the
  // unknown a, so the answer is 2, although either value of a would give 1. The off phase swaps 0
  // and 1, for clauses as for products.
  for (const auto& c : cases) {
    EXPECT_EQ(c.cover.Simulate(Cube(std::string(c.input))), c.expected) << c.input;
  }
}

TEST(SoPLA, EqualityUpToInputRenaming) {
  const SoPLA cover = MakeCover({"10-", "0-1"}, {"a", "b", "c"});
  // Over c, b, a the cube -01 says b = 0, a = 1, which is 10- over a, b, c, and 1-0 says c = 1, a
  // = 0, which is 0-1. Neither input order nor cube order counts.
  EXPECT_TRUE(cover == MakeCover({"-01", "1-0"}, {"c", "b", "a"}));
  EXPECT_TRUE(cover == cover);
  EXPECT_FALSE(cover == MakeCover({"-01", "1-0"}, {"c", "b", "x"}));   // a name is missing
  EXPECT_FALSE(cover == MakeCover({"10-", "0-0"}, {"a", "b", "c"}));   // a cube has no partner
  EXPECT_FALSE(cover == MakeCover({"10-"}, {"a", "b", "c"}));          // cube counts differ
  EXPECT_FALSE(cover == MakeCover({"10-", "0-1"}, {"a", "b", "c"}, false));  // complement
  // Covers without names compare position by position.
  EXPECT_TRUE(MakeCover({"10", "01"}) == MakeCover({"01", "10"}));
  EXPECT_FALSE(MakeCover({"10", "01"}) == MakeCover({"01", "11"}));
  // A name read twice pairs its occurrences in order.
  const SoPLA twice = MakeCover({"10-"}, {"a", "a", "b"});
  EXPECT_TRUE(twice == twice);
  // In -10 over b, a, a the first a is 1 and the second 0, as in 10-. The swapped cube 01- in the
  // next line is therefore unequal.
  EXPECT_TRUE(twice == MakeCover({"-10"}, {"b", "a", "a"}));
  EXPECT_FALSE(twice == MakeCover({"01-"}, {"a", "a", "b"}));
  EXPECT_FALSE(twice == MakeCover({"10-"}, {"a", "c", "b"}));
  // Asked from both sides, because a search for each name of one cover in the other could miss the
  // repeated a in one direction.
  EXPECT_FALSE(MakeCover({"10-"}, {"a", "c", "b"}) == twice);
}

TEST(SoPLA, MeasuresAndShapes) {
  const struct {
    SoPLA cover;
    uint32_t literals;
    uint32_t cost;
    bool complex, constant, buffer, inverter, xorShape;
  } cases[] = {
      {MakeCover({"11"}), 2, 2, false, false, false, false, false},
      {MakeCover({"1-", "-1"}), 2, 2, false, false, false, false, false},
      {MakeCover({"0"}), 1, 1, false, false, false, true, false},
      {MakeCover({"1"}, {}, false), 1, 1, false, false, false, true, false},
      {MakeCover({"1"}), 1, 1, false, false, true, false, false},
      {MakeCover({"0"}, {}, false), 1, 1, false, false, true, false, false},
      {MakeCover({"-"}), 0, 0, false, true, false, false, false},
      {MakeCover({}), 0, 0, false, true, false, false, false},
      {MakeCover({"01", "10"}), 4, 6, true, false, false, false, true},
      {MakeCover({"11", "00"}), 4, 6, true, false, false, false, true},
      {MakeCover({"10", "11"}), 4, 6, true, false, false, false, false},
      {MakeCover({"110", "0-1", "--1"}), 6, 8, true, false, false, false, false},
  };
  // In these rows the cost is the literal count, plus one for each cube of two or more literals
  // when there are several cubes: 110, 0-1, --1 has 6 literals and two such cubes, so 8. The phase
  // decides between buffer and inverter: 1 in the off phase is an inverter. The XOR shape also
  // takes in the complement, 11 with 00.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(CubeTexts(c.cover)) + (c.cover.getPhase() ? " on" : " off"));
    EXPECT_EQ(c.cover.getLiteralCount(), c.literals);
    EXPECT_EQ(c.cover.getCost(), c.cost);
    EXPECT_EQ(c.cover.isComplex(), c.complex);
    EXPECT_EQ(c.cover.isConstant(), c.constant);
    EXPECT_EQ(c.cover.isBuffer(), c.buffer);
    EXPECT_EQ(c.cover.isInverter(), c.inverter);
    EXPECT_EQ(c.cover.isTrivial(), c.constant || c.buffer || c.inverter);
    EXPECT_EQ(c.cover.isXor(), c.xorShape);
  }
}

}  // namespace
}  // namespace mirewick
