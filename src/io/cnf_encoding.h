// A network as DIMACS CNF in the form SAT tools expect: one variable per signal and per cover row,
// clauses linear in the covers (the Tseitin encoding of each node's sum of products).
#pragma once

#include <iosfwd>

namespace mirewick {

class Network;

/// Writes the clauses whose models are exactly the consistent values of the network's signals.
/// Variables 1, 2, ... are the signals in the order the nodes name them (each node's inputs, then
/// its outputs), as `Network::ToCNF` numbers them, each named in a comment line "c N name"; after
/// them come one variable per row of more than one literal, true exactly when the row's product
/// is. A row of one literal stands for that literal. Each output takes the value of the rows its
/// cover lists (ON-set rows, or OFF-set rows for the negated output, as `Network::ToBlif` reads a
/// cover); a row with a don't-care entry allows either value where its product holds. A
/// flip-flop constrains nothing: its output is a free variable, as if the latch were cut.
/// Unlike the clause form of `Network::ToCNF`, which complements every cover, the size is linear
/// in the covers' literals.
/// @throws IOException for a gate without a function, or a cover that lists neither its ON-set
/// nor its OFF-set.
void WriteCnfEncoding(const Network& network, std::ostream& out);

}  // namespace mirewick
