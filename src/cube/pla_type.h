// Which sets the rows of a cover specify: ON (f), don't-care (d), OFF (r), and the ESOP mark.
#pragma once

#include <string>

namespace mirewick {

struct PLAType {
  /// No flag set.
  PLAType() = default;
  /// From a word of the letters f, d, r in any order and number; esop stays false.
  explicit PLAType(const std::string& letters);

  /// Compares all four flags.
  bool operator==(const PLAType& other) const;
  bool operator!=(const PLAType& other) const { return !(*this == other); }
  /// ORs f, d and r of `other` into this type; esop stays this type's own.
  PLAType& operator|=(const PLAType& other);
  PLAType operator|(const PLAType& other) const;

  bool f = false;     // ON-sets given
  bool d = false;     // don't-care sets given
  bool r = false;     // OFF-sets given
  bool esop = false;  // the rows form an exclusive sum of products
};

}  // namespace mirewick
