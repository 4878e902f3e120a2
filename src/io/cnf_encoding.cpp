#include "io/cnf_encoding.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/exceptions.h"
#include "common/detail/text_sink.h"
#include "network/library_gates.h"
#include "network/network.h"
#include "network/output_cover.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

const char kWriter[] = "WriteCnfEncoding: ";

class CnfEncoder {
 public:
  explicit CnfEncoder(const Network& source) : network(source) {}

  void Write(std::ostream& stream) {
    // Signals are numbered before any row variable, so that they keep the clause form's numbers.
    for (const Node& node : network.GetNodes()) {
      const PLA& pla = node.GetPLA();
      for (uint32_t i = 0; i < pla.getNumInputs(); ++i) ports.push_back(Signal(pla.getIName(i)));
      for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) ports.push_back(Signal(pla.getOName(j)));
    }
    variables = static_cast<int32_t>(names.size());
    const int32_t* nodePorts = ports.data();
    for (const Node& node : network.GetNodes()) {
      const PLA& pla = node.GetPLA();
      Encode(pla, nodePorts, nodePorts + pla.getNumInputs());
      nodePorts += pla.getNumInputs() + pla.getNumOutputs();
    }

    TextSink out(stream);
    for (uint32_t v = 0; v < names.size(); ++v) out << "c " << v + 1 << ' ' << names[v] << '\n';
    out << "p cnf " << static_cast<uint32_t>(variables) << ' ' << clauseCount << '\n';
    for (const int32_t literal : clauses) {
      if (literal == 0) {
        out << "0\n";
        continue;
      }
      if (literal < 0) out << '-';
      out << static_cast<uint32_t>(literal < 0 ? -literal : literal) << ' ';
    }
  }

 private:
  // An empty name identifies nothing (a constant's input): each is a variable of its own.
  int32_t Signal(const std::string& name) {
    const int32_t next = static_cast<int32_t>(names.size()) + 1;
    if (!name.empty()) {
      const auto [entry, added] = byName.emplace(name, next);
      if (!added) return entry->second;
    }
    names.push_back(name);
    return next;
  }

  void Clause(std::initializer_list<int32_t> clause) {
    clauses.insert(clauses.end(), clause);
    clauses.push_back(0);
    ++clauseCount;
  }

  // The literal that is true exactly when the row's product is: `t` when it is given, else the
  // row's one literal or a new variable; for t, t -> l for each literal l and (all l) -> t.
  int32_t Product(const Term& row, const int32_t* inputs, int32_t t = 0) {
    literals.clear();
    row.forEachLiteral([&](uint32_t i, Literal value) { literals.push_back(value == Lit_1 ? inputs[i] : -inputs[i]); });
    if (t == 0 && literals.size() == 1) return literals.front();
    if (t == 0) t = ++variables;
    for (const int32_t l : literals) Clause({-t, l});
    clauses.push_back(t);
    for (const int32_t l : literals) clauses.push_back(-l);
    clauses.push_back(0);
    ++clauseCount;
    return t;
  }

  // `inputs` and `outputs`: the variables of the cover's inputs and outputs.
  void Encode(const PLA& pla, const int32_t* inputs, const int32_t* outputs) {
    if (pla.isDFF()) return;
    if (LacksFunction(pla)) {
      throw IOException(std::string(kWriter) + "Gate without a function: " + PLA(pla).getName() + " driving " +
                        pla.getOName(0));
    }
    const PLAType type = EffectiveType(pla);
    if (!type.f && !type.r) {
      throw IOException(std::string(kWriter) + "a cover that lists neither its ON-set nor its OFF-set: " +
                        pla.getOName(0));
    }
    // An OFF-set cover lists where the output is 0: its rows make the negated output true.
    const char listed = type.f ? '1' : '0';
    const uint32_t outputCount = pla.getNumOutputs();
    // A gate of one product (AND, NAND, a buffer) is its product: the output stands for it.
    if (outputCount == 1 && pla.getNumTerms() == 1 && pla.getTerms().front().getOMchar(0) == listed) {
      Product(pla.getTerms().front(), inputs, type.f ? outputs[0] : -outputs[0]);
      return;
    }
    products.clear();
    for (const Term& row : pla.getTerms()) {
      bool used = false;
      for (uint32_t j = 0; j < outputCount && !used; ++j) used = row.getOMchar(j) == listed || row.getOMchar(j) == '-';
      products.push_back(used ? Product(row, inputs) : 0);
    }
    for (uint32_t j = 0; j < outputCount; ++j) {
      const int32_t value = type.f ? outputs[j] : -outputs[j];
      // A listed row makes the output true; the output is true only where a listed or
      // don't-care row is.
      clauses.push_back(-value);
      std::size_t k = 0;
      for (const Term& row : pla.getTerms()) {
        const char entry = row.getOMchar(j);
        if (entry == listed || entry == '-') clauses.push_back(products[k]);
        if (entry == listed) listedRows.push_back(products[k]);
        ++k;
      }
      clauses.push_back(0);
      ++clauseCount;
      for (const int32_t p : listedRows) Clause({-p, value});
      listedRows.clear();
    }
  }

  const Network& network;
  std::unordered_map<std::string, int32_t> byName;
  std::vector<std::string> names;
  // The variables of every node's inputs and outputs, node after node.
  std::vector<int32_t> ports;
  int32_t variables = 0;
  // Every clause's literals followed by a 0, as in the file.
  std::vector<int32_t> clauses;
  uint64_t clauseCount = 0;
  // Scratch of one node.
  std::vector<int32_t> literals;
  std::vector<int32_t> products;
  std::vector<int32_t> listedRows;
};

}  // namespace

void WriteCnfEncoding(const Network& network, std::ostream& out) { CnfEncoder(network).Write(out); }

}  // namespace mirewick
