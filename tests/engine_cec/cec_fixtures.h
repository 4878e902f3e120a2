// Small networks for the equivalence-checking tests, read from BLIF text.
#pragma once

#include <sstream>
#include <string>

#include "network/network.h"

namespace mirewick::test {

inline Network BlifNetwork(const std::string& text) {
  Network network;
  std::istringstream in(text);
  network.LoadBlif(in, "test.blif");
  return network;
}

// An n-by-n array multiplier whose partial products are added row by row with ripple adders;
// `swapped` multiplies b by a instead, which gives the same function with other internal nodes.
inline std::string MultiplierBlif(int n, bool swapped) {
  std::ostringstream out;
  out << ".model mult\n.inputs";
  for (int i = 0; i < n; ++i) out << " a" << i;
  for (int i = 0; i < n; ++i) out << " b" << i;
  out << "\n.outputs";
  for (int i = 0; i < 2 * n; ++i) out << " p" << i;
  out << "\n";
  const std::string x = swapped ? "b" : "a";
  const std::string y = swapped ? "a" : "b";
  // acc_r_k: the sum of the first r rows, bit k.
  for (int r = 0; r < n; ++r) {
    for (int k = 0; k < n; ++k) {
      out << ".names " << x << k << " " << y << r << " pp" << r << "_" << k << "\n11 1\n";
    }
  }
  for (int k = 0; k < 2 * n; ++k) {
    out << ".names " << (k < n ? "pp0_" + std::to_string(k) : std::string()) << " acc0_" << k << "\n";
    out << (k < n ? "1 1\n" : "");
  }
  for (int r = 1; r < n; ++r) {
    std::string carry = "";
    for (int k = 0; k < 2 * n; ++k) {
      const std::string a = "acc" + std::to_string(r - 1) + "_" + std::to_string(k);
      const int j = k - r;
      const std::string b = (j >= 0 && j < n) ? "pp" + std::to_string(r) + "_" + std::to_string(j) : "";
      const std::string s = "acc" + std::to_string(r) + "_" + std::to_string(k);
      const std::string c = "c" + std::to_string(r) + "_" + std::to_string(k);
      if (b.empty() && carry.empty()) {
        out << ".names " << a << " " << s << "\n1 1\n";
      } else if (b.empty() || carry.empty()) {
        const std::string other = b.empty() ? carry : b;
        out << ".names " << a << " " << other << " " << s << "\n10 1\n01 1\n";
        out << ".names " << a << " " << other << " " << c << "\n11 1\n";
        carry = c;
      } else {
        out << ".names " << a << " " << b << " " << carry << " " << s << "\n100 1\n010 1\n001 1\n111 1\n";
        out << ".names " << a << " " << b << " " << carry << " " << c << "\n11- 1\n1-1 1\n-11 1\n";
        carry = c;
      }
    }
  }
  for (int k = 0; k < 2 * n; ++k) out << ".names acc" << n - 1 << "_" << k << " p" << k << "\n1 1\n";
  out << ".end\n";
  return out.str();
}

}  // namespace mirewick::test
