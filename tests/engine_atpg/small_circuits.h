// Small circuits of the test generator's tests, given as BLIF text.
#pragma once

#include <sstream>
#include <string>

#include "mirewick.h"

namespace mirewick::test {

inline Network FromBlif(const std::string& text) {
  std::istringstream in(text);
  Network network;
  network.LoadBlif(in, "test.blif");
  return network;
}

// y = ab + a'c + bc: the consensus term bc is redundant, so its output stuck-at-0 is untestable;
// z = (p & q) | (p & !q) reconverges q and masks it completely.
inline const char* const kKnownRedundancies =
    ".model r\n.inputs a b c p q\n.outputs y z\n"
    ".names a b t1\n11 1\n.names a c t2\n01 1\n.names b c t3\n11 1\n"
    ".names t1 t2 t3 y\n1-- 1\n-1- 1\n--1 1\n"
    ".names p q u\n11 1\n.names p q v\n10 1\n.names u v z\n1- 1\n-1 1\n.end\n";

// w = qr + q'r masks q, one node nearer q than the output x, three nodes down a chain that shows it.
inline const char* const kMaskedNearest =
    ".model n\n.inputs q r s\n.outputs w x\n"
    ".names q r u\n11 1\n.names q r v\n01 1\n.names u v w\n1- 1\n-1 1\n"
    ".names q s m\n11 1\n.names m k\n1 1\n.names k x\n1 1\n.end\n";

// OFF-set covers and a node that reads its inputs in both polarities.
inline const char* const kOffSetCovers =
    ".model m\n.inputs a b c\n.outputs x y\n.names a b n\n11 0\n.names n c x\n00 1\n11 1\n.names b "
    "c y\n1- 0\n.end\n";

}  // namespace mirewick::test
