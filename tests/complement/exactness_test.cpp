// The complement of pseudo-random covers, checked exhaustively over their inputs.
#include <gtest/gtest.h>

#include <random>

#include "complement/complementer.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {
namespace {

// Variable i is bit i of the minterm. For the cube 1-0, minterm 1 (bit 0 set, bit 2 clear) is
// covered, while minterm 4 fails at the first literal. A cube without literals covers everything.
bool CubeCovers(const Cube& cube, uint32_t minterm) {
  for (uint32_t i = 0; i < cube.getSize(); ++i) {
    const char literal = cube.getLit(i);
    if (literal != '-' && (literal == '1') != (((minterm >> i) & 1) != 0)) return false;
  }
  return true;
}

// A cover is the OR of its cubes, so an empty cover covers no minterm and stands for constant 0.
bool CoverCovers(const SoPLA& cover, uint32_t minterm) {
  for (const Cube& cube : cover) {
    if (CubeCovers(cube, minterm)) return true;
  }
  return false;
}

// Whether some row with a 1 at output o covers the minterm.
bool OutputCovers(const PLA& pla, uint32_t o, uint32_t minterm) {
  for (const Term& term : pla.getTerms()) {
    if (term.isOM_1(o) && CubeCovers(term, minterm)) return true;
  }
  return false;
}

class RandomCovers {
 public:
  // The fixed seeds repeat the same covers on each run, but the standard leaves the distributions'
  // algorithms open, so another standard library may draw different ones.
  explicit RandomCovers(uint32_t seed) : rng(seed) {}

  // The distribution includes both ends, hence bound - 1. A bound of 0 would wrap to the largest
  // uint32_t, so callers pass at least 1.
  uint32_t Below(uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(rng); }

  // A literal at each position with the given chance; `polarity` (when not empty) fixes the
  // literal each variable may take, which makes the cover unate.
  std::string CubeText(uint32_t inputs, double literalChance, const std::string& polarity = "") {
    std::string text(inputs, '-');
    std::bernoulli_distribution literal(literalChance);
    for (uint32_t i = 0; i < inputs; ++i) {
      // With a polarity given, only the presence of the literal is random; its value comes from
      // the same position of that text, which must be at least `inputs` long.
      if (literal(rng)) text[i] = polarity.empty() ? static_cast<char>('0' + Below(2)) : polarity[i];
    }
    return text;
  }

  SoPLA Cover(uint32_t inputs, uint32_t cubes, double literalChance, bool unate = false) {
    // A chance of 1.0 leaves no '-', so each variable gets one fixed value that all cubes of the
    // cover share.
    const std::string polarity = unate ? CubeText(inputs, 1.0) : "";
    SoPLA cover(inputs);
    for (uint32_t k = 0; k < cubes; ++k) cover.AppendTerm(CubeText(inputs, literalChance, polarity));
    return cover;
  }

 private:
  std::mt19937 rng;
};

// Exactly one of the two covers must hold each minterm, so both gaps and overlaps fail. The shift
// needs fewer than 32 inputs. A failed ASSERT leaves only this helper, and the caller's loop goes
// on.
void ExpectComplement(const SoPLA& f, const SoPLA& complement, const std::string& context) {
  ASSERT_EQ(complement.getInputs(), f.getInputs()) << context;
  for (uint32_t minterm = 0; minterm < (1u << f.getInputs()); ++minterm) {
    ASSERT_NE(CoverCovers(f, minterm), CoverCovers(complement, minterm)) << context << " minterm " << minterm;
  }
}

std::string Describe(const SoPLA& cover) {
  std::string text;
  for (const Cube& cube : cover) text += cube.getIM() + " ";
  return text;
}

TEST(ComplementExactness, RandomSingleOutputCovers) {
  RandomCovers random(12345);
  Complementer byEquality;
  Complementer byContainment;
  byContainment.useContainment = true;
  for (int round = 0; round < 400; ++round) {
    // At most 9 inputs means at most 512 minterms per check. The cube count below may be 0, which
    // tests constant 0.
    const uint32_t inputs = 1 + random.Below(9);
    const double literalChance = 0.2 + 0.2 * random.Below(4);
    SoPLA f = random.Cover(inputs, random.Below(25), literalChance);
    // Every fourth cover is converted first, so the complement also has to read sparse cubes.
    if (round % 4 == 0) f.makeSparse();
    for (const Complementer* c : {&byEquality, &byContainment}) {
      ExpectComplement(f, *c->PLAComplement(&f), Describe(f));
    }
  }
}

TEST(ComplementExactness, RandomUnateCovers) {
  RandomCovers random(777);
  const Complementer c;
  for (int round = 0; round < 200; ++round) {
    const uint32_t inputs = 1 + random.Below(9);
    const SoPLA f = random.Cover(inputs, random.Below(20), 0.2 + 0.2 * random.Below(4), /*unate=*/true);
    // An empty cover is let through because IsUnate answers false for it, though its complement
    // must still be right.
    ASSERT_TRUE(f.isEmpty() || c.IsUnate(&f)) << Describe(f);
    ExpectComplement(f, *c.UnateComplement(&f), Describe(f));
  }
}

TEST(ComplementExactness, RandomMultiOutputPLAs) {
  RandomCovers random(2024);
  Complementer merged;
  Complementer unmerged;
  unmerged.mergeTerms = false;
  for (int round = 0; round < 150; ++round) {
    const uint32_t inputs = 1 + random.Below(8);
    const uint32_t outputs = 1 + random.Below(4);
    PLA pla(inputs, outputs);
    pla.setType(round % 3 == 0 ? "fd" : "f");
    const uint32_t rows = random.Below(20);
    for (uint32_t k = 0; k < rows; ++k) {
      std::string outputPart(outputs, '~');
      // Indexes the three-character literal, so 1, 0 and ~ are equally likely at each output.
      for (char& entry : outputPart) entry = "10~"[random.Below(3)];
      pla.AppendTerm(random.CubeText(inputs, 0.5), outputPart);
    }
    for (const Complementer* c : {&merged, &unmerged}) {
      const std::unique_ptr<PLA> complement = c->PLAComplement(&pla);
      ASSERT_EQ(complement->getNumInputs(), inputs);
      ASSERT_EQ(complement->getNumOutputs(), outputs);
      for (uint32_t o = 0; o < outputs; ++o) {
        for (uint32_t minterm = 0; minterm < (1u << inputs); ++minterm) {
          // Each output is a function of its own, so the complement must hold output by output.
          // Here the ASSERT sits in the test body and ends the test at the first mismatch.
          ASSERT_NE(OutputCovers(pla, o, minterm), OutputCovers(*complement, o, minterm))
              << "round " << round << " output " << o << " minterm " << minterm;
        }
      }
    }
  }
}

}  // namespace
}  // namespace mirewick
