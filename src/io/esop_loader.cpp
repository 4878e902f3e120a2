// An exclusive sum of products (a PLA file of type esop) as a network: one AND node "t_<k>" per
// product term, shared by all outputs, and per output a chain of two-input XOR nodes over the
// terms that feed it.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "network/network.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

std::string ProductName(uint32_t k) { return "t_" + std::to_string(k); }

// The product of the term's cared-for inputs, in input order; a term without any is constant 1.
Node ProductNode(const PLA& pla, const Term& term, uint32_t k) {
  SoPLA cover(0, true);
  std::string literals;
  for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
    const char value = term.getLit(i);
    if (value != '0' && value != '1') continue;
    literals += value;
    cover.AddInput(pla.getIName(i));
  }
  cover.AppendTerm(literals);
  cover.setOutName(ProductName(k));
  return Node(cover);
}

Node GateNode(const std::string& type, const std::vector<std::string>& inputs,
              const std::string& output) {
  SoPLA cover;
  cover.RecognizeFunction(type, static_cast<uint32_t>(inputs.size()));
  for (uint32_t i = 0; i < inputs.size(); ++i) cover.setIName(i, inputs[i]);
  cover.setOutName(output);
  return Node(cover);
}

// Output j as the exclusive sum of the product nodes of `terms`: a buffer of a single term, else a
// chain x_<j>_0, x_<j>_1, ... whose last link carries the output's name.
void AddOutputChain(Network& network, uint32_t j, const std::vector<uint32_t>& terms) {
  const std::string output = network.getOName(j);
  if (terms.empty()) throw RuntimeException("Network::Non-driven output " + output);
  if (terms.size() == 1) {
    network.AddNode(GateNode("BUFF", {ProductName(terms[0])}, output));
    return;
  }
  std::string previous = ProductName(terms[0]);
  for (uint32_t m = 1; m < terms.size(); ++m) {
    const bool last = m + 1 == terms.size();
    std::string name = last ? output : "x_" + std::to_string(j) + "_" + std::to_string(m - 1);
    network.AddNode(GateNode("XOR", {previous, ProductName(terms[m])}, name));
    previous = std::move(name);
  }
}

// Names are needed for the ports and the node inputs. The reader leaves both lists empty when the
// file names nothing; a file that names only its inputs gets y0, y1, ... for its outputs too,
// since unnamed outputs would leave the network without outputs and the chains without names.
void PrepareCover(PLA& pla) {
  if (!pla.getType().esop) throw RuntimeException("Network::LoadEsop: PLA is not ESOP type.");
  if (pla.getINames().empty() || pla.getONames().empty()) pla.GenerateNames();
}

// The network of a prepared cover, into a cleared network.
void BuildNetwork(Network& network, const PLA& pla) {
  for (const std::string& input : pla.getINames()) network.AddInput(input);
  for (const std::string& output : pla.getONames()) network.AddOutput(output);

  std::vector<std::vector<uint32_t>> termsOf(pla.getNumOutputs());
  uint32_t k = 0;
  for (const Term& term : pla.getTerms()) {
    network.AddNode(ProductNode(pla, term, k));
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      if (term.isOM_1(j)) termsOf[j].push_back(k);
    }
    ++k;
  }
  for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) AddOutputChain(network, j, termsOf[j]);
}

}  // namespace

void Network::LoadEsop(const std::string& fileName) {
  PLA pla;
  pla.LoadPLA(fileName);
  PrepareCover(pla);
  ClearForLoad();
  BuildNetwork(*this, pla);
}

void Network::LoadEsop(std::istream& in, const std::string& fileName) {
  PLA pla;
  pla.ReadPLA(in, fileName);
  PrepareCover(pla);
  ClearForLoad();
  BuildNetwork(*this, pla);
}

}  // namespace mirewick
