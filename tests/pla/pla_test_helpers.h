// Building a PLA from row texts and reading its rows back as texts ("1-0 10"), and the message
// of a RuntimeException an action raises.
#pragma once

#include <string>
#include <vector>

#include "common/exceptions.h"
#include "pla/pla.h"
#include "support/messages.h"

namespace mirewick::test {

inline PLA MakePLA(const std::vector<std::string>& rows, const std::string& type = "f") {
  PLA pla;
  pla.setType(type);
  for (const std::string& row : rows) {
    const size_t blank = row.find(' ');
    pla.AppendTerm(row.substr(0, blank), row.substr(blank + 1));
  }
  return pla;
}

inline std::string RowText(const Term& row) { return row.getIM() + " " + row.getOM(); }

// Every cover a test reads back is checked first, so each edit is also checked for leaving the
// tree, the term table and the caches in step with the rows.
inline std::vector<std::string> Rows(const PLA& pla) {
  pla.Check();
  std::vector<std::string> rows;
  for (const Term& row : pla.getTerms()) rows.push_back(RowText(row));
  return rows;
}

}  // namespace mirewick::test
