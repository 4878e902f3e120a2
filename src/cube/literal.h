// The value of one cube position or term output, and the cube type constants.
#pragma once

namespace mirewick {

/// Unscoped so that Lit_0 ... Lit_undef read naturally at call sites. The fixed underlying type
/// makes a cast of any int well defined, so the setters can reject out-of-range values instead of
/// invoking undefined behaviour.
enum Literal : int {
  Lit_0 = 0,      // variable complemented / output 0: character '0'
  Lit_1 = 1,      // variable true / output 1: character '1'
  Lit_dc = 2,     // don't care: character '-'
  Lit_undef = 3,  // undefined, term output parts only: character '~'
};

/// The character of a literal: '0', '1', '-' or '~'. `value` must be one of the four.
inline char LiteralChar(Literal value) { return "01-~"[value]; }

/// Cube types: how the literals of a cube combine.
constexpr int CUBE_OR = 1;   // a sum of literals (a clause)
constexpr int CUBE_AND = 2;  // a product of literals
constexpr int CUBE_XOR = 3;  // an exclusive sum of literals

}  // namespace mirewick
