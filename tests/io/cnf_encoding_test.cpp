// The linear CNF encoding has, projected on the signals, the models of the clause form that
// complements every cover; where that form cannot serve (don't-care rows, flip-flops), the models
// are those the covers describe. Models are counted by enumerating every assignment.
#include "io/cnf_encoding.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "network/network.h"
#include "pla/pla.h"
#include "sopla/sopla.h"
#include "support/messages.h"

namespace mirewick {
namespace {

using test::MessageOf;

// A parsed CNF text. Names can cover fewer variables than the header declares; the tests take the
// ones beyond the names as auxiliary.
struct Dimacs {
  std::vector<std::string> names;  // of variables 1, 2, ... as far as the comments name them
  uint32_t variables = 0;
  std::vector<std::vector<int32_t>> clauses;
};

// Tells the lines apart by their start: a name comment "c <number> <name>", the "p cnf" header,
// and anything else as one clause. Name comments must count from 1, since the name is stored at
// number - 1.
Dimacs Parse(const std::string& text) {
  Dimacs cnf;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    if (line.rfind("c ", 0) == 0) {
      std::string c, name;
      uint32_t v = 0;
      words >> c >> v >> name;
      // Comments may come in any order; a variable skipped so far keeps an empty name.
      if (cnf.names.size() < v) cnf.names.resize(v);
      cnf.names[v - 1] = name;
    } else if (line.rfind("p cnf", 0) == 0) {
      std::string p, kind;
      words >> p >> kind >> cnf.variables;
    } else {
      std::vector<int32_t>& clause = cnf.clauses.emplace_back();
      // Reads up to the closing 0. A line holding only 0 leaves an empty clause, which no
      // assignment satisfies.
      for (int32_t literal = 0; words >> literal && literal != 0;) clause.push_back(literal);
    }
  }
  return cnf;
}

// Bit v-1 of the assignment is the value of variable v. For assignment 2 (binary 10) the literal
// -1 holds, because bit 0 is 0, and so does 2, because bit 1 is 1.
bool Satisfies(const Dimacs& cnf, uint64_t assignment) {
  for (const std::vector<int32_t>& clause : cnf.clauses) {
    bool satisfied = false;
    for (const int32_t literal : clause) {
      const bool value = (assignment >> (std::abs(literal) - 1)) & 1;
      satisfied = satisfied || value == (literal > 0);
    }
    if (!satisfied) return false;
  }
  return true;
}

// Whether the signals' values `signals` (bit v-1 for each named variable v) extend to a model.
bool Extends(const Dimacs& cnf, uint32_t named, uint64_t signals) {
  // Tries every value of the variables above the named ones, so the named ones must have the
  // lowest numbers. With 5 named of 7 variables, extra runs from 0 to 3 and is shifted to bits 5
  // and 6; with none left over, the signals alone are tested once.
  const uint32_t rows = cnf.variables - named;
  for (uint64_t extra = 0; extra < (uint64_t{1} << rows); ++extra) {
    if (Satisfies(cnf, signals | (extra << named))) return true;
  }
  return false;
}

std::string Encoding(const Network& network) {
  std::ostringstream out;
  WriteCnfEncoding(network, out);
  return out.str();
}

Network Blif(const std::string& text) {
  Network network;
  std::istringstream in(".model m\n" + text + ".end\n");
  network.LoadBlif(in, "m.blif");
  return network;
}

// Builds a network from one cover, with inputs named a, b, ... and outputs y0, y1, ..., the names
// by which the checks look up values. One letter per input limits it to 26 inputs.
Network Cover(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& type,
              uint32_t inputs, uint32_t outputs) {
  PLA pla(inputs, outputs);
  for (uint32_t i = 0; i < inputs; ++i) pla.setIName(i, std::string(1, static_cast<char>('a' + i)));
  for (uint32_t j = 0; j < outputs; ++j) pla.setOName(j, "y" + std::to_string(j));
  for (const auto& [in, out] : rows) pla.AppendTerm(in, out);
  pla.setType(type);
  return Network(pla);
}

// The value of the signal named `name` in an assignment of the encoding's named variables.
bool Value(const Dimacs& cnf, uint64_t signals, const std::string& name) {
  for (uint32_t v = 0; v < cnf.names.size(); ++v) {
    if (cnf.names[v] == name) return (signals >> v) & 1;
  }
  // Records the failure without ending the test, so a value still has to be returned.
  ADD_FAILURE() << "no variable " << name;
  return false;
}

// Compares the two forms signal by signal assignment: one that satisfies the clause form must
// extend to a model of the linear encoding, and one that does not must have no extension at all.
TEST(CnfEncoding, HasTheModelsOfTheClauseFormOnItsSignals) {
  const struct {
    const char* what;
    Network network;
  } cases[] = {
      {"c17: NAND gates as OFF-set rows",
       [] {
         Network n;
         std::istringstream in(
             "INPUT(1)\nINPUT(2)\nINPUT(3)\nINPUT(6)\nINPUT(7)\nOUTPUT(22)\nOUTPUT(23)\n"
             "10 = NAND(1, 3)\n11 = NAND(3, 6)\n16 = NAND(2, 11)\n19 = NAND(11, 7)\n"
             "22 = NAND(10, 16)\n23 = NAND(16, 19)\n");
         n.LoadBench(in, "c17.bench");
         return n;
       }()},
      {"ON-set rows of one and of several literals, shared signals",
       Blif(".inputs a b c\n.outputs y z\n.names a b c y\n11- 1\n--0 1\n.names y a z\n10 1\n01 1\n")},
      {"OFF-set rows of two nodes in a chain",
       Blif(".inputs a b\n.outputs z\n.names a b y\n10 0\n01 0\n.names y b z\n1- 0\n")},
      {"constants and a row without literals",
       Blif(".inputs a\n.outputs y z w\n.names y\n1\n.names z\n0\n.names a w\n- 1\n")},
      {"a multi-output cover whose rows each list one output",
       Cover({{"11", "1~"}, {"0-", "~1"}, {"-1", "~1"}}, "f", 2, 2)},
  };
  for (const auto& c : cases) {
    std::ostringstream relationText;
    c.network.ToCNF()->WriteCNF(relationText);
    const Dimacs relation = Parse(relationText.str());
    const Dimacs linear = Parse(Encoding(c.network));
    // The signals are numbered alike, so that a model of one is read in the other.
    ASSERT_EQ(linear.names, relation.names) << c.what;
    // The clause form serves as reference without auxiliary variables: all its variables count as
    // signals, and those the encoding has beyond them are its own.
    const uint32_t named = relation.variables;
    // Keeps the inner enumeration to at most 2^12 steps per signal assignment. The difference is
    // unsigned, so an encoding with fewer variables than signals would wrap to a huge number and
    // fail here too.
    ASSERT_LE(linear.variables - named, 12u) << c.what;
    uint32_t models = 0;
    for (uint64_t signals = 0; signals < (uint64_t{1} << named); ++signals) {
      const bool expected = Satisfies(relation, signals);
      ASSERT_EQ(Extends(linear, named, signals), expected) << c.what << ", signals " << signals;
      models += expected;
    }
    // Two contradictory forms would agree on every assignment; at least one model rules that out.
    EXPECT_GT(models, 0u) << c.what;
  }
}

// Here the expected models come from a predicate written by hand for each cover instead of from
// the clause form.
TEST(CnfEncoding, DontCaresAndFlipFlopsConstrainAsTheCoversSay) {
  const struct {
    const char* what;
    Network network;
    std::function<bool(const Dimacs&, uint64_t)> consistent;
  } cases[] = {
      // y is 1 on ab, free on a'b, 0 elsewhere.
      {"don't-care rows of a cover", Cover({{"11", "1"}, {"01", "-"}}, "fd", 2, 1),
       [](const Dimacs& cnf, uint64_t s) {
         const bool a = Value(cnf, s, "a"), b = Value(cnf, s, "b"), y = Value(cnf, s, "y0");
         // For a = 0, b = 1 both values of y pass; for b = 0 only y = 0 does.
         return (a && b) ? y : (!a && b) || !y;
       }},
      // The flip-flop's output is free; the gate behind it follows it.
      {"a flip-flop", Blif(".inputs d\n.outputs y\n.latch d q 0\n.names q y\n0 1\n"),
       [](const Dimacs& cnf, uint64_t s) { return Value(cnf, s, "y") != Value(cnf, s, "q"); }},
  };
  for (const auto& c : cases) {
    const Dimacs linear = Parse(Encoding(c.network));
    // Without a clause form to compare with, the number of signals is taken from the name
    // comments, so each signal needs one.
    const uint32_t named = static_cast<uint32_t>(linear.names.size());
    for (uint64_t signals = 0; signals < (uint64_t{1} << named); ++signals) {
      ASSERT_EQ(Extends(linear, named, signals), c.consistent(linear, signals)) << c.what << ", signals " << signals;
    }
  }
}

// Both networks are built outside MessageOf, so the exception can only come from the encoding. Its
// message names the signal that the refused gate or cover drives.
TEST(CnfEncoding, RefusesCoversWithoutAFunction) {
  const Network gate = Blif(".inputs a b\n.outputs y\n.gate nand2 A=a B=b O=y\n");
  EXPECT_EQ(MessageOf([&] { Encoding(gate); }),
            "I/O Exception: WriteCnfEncoding: Gate without a function: nand2 driving y");
  const Network careOnly = Cover({{"1", "1"}}, "d", 1, 1);
  EXPECT_EQ(MessageOf([&] { Encoding(careOnly); }),
            "I/O Exception: WriteCnfEncoding: a cover that lists neither its ON-set nor its OFF-set: y0");
}

}  // namespace
}  // namespace mirewick
