// The containment sweep shared by the covers of cubes and of terms.
#pragma once

#include <iterator>

namespace mirewick {

// Removes every row that another row of `rows` contains. Each row is compared with the rows after
// it in list order: a later row it contains goes, and when a later row contains it, it goes itself
// and its walk ends. Of two equal rows the first stays. `erase(position)` removes one row and
// returns the position after it, so that the cover keeps its own indices current.
template <class Rows, class Erase>
void RemoveContainedRows(Rows& rows, Erase&& erase) {
  for (auto a = rows.begin(); a != rows.end();) {
    bool aErased = false;
    for (auto b = std::next(a); b != rows.end();) {
      if (a->contains(*b)) {
        b = erase(b);
      } else if (b->contains(*a)) {
        a = erase(a);
        aErased = true;
        break;
      } else {
        ++b;
      }
    }
    if (!aErased) ++a;
  }
}

}  // namespace mirewick
