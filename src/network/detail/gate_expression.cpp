/*
 * Parses a gate's Boolean expression and builds its truth table bottom-up: each parse method
 * returns the table of the text it consumed, and operators combine those tables entry by entry.
 * From loosest to tightest, the operators are + or |, then ^, then *, & or juxtaposition, then
 * prefix ! and postfix '. Both entry points run the same parser; without pins the tables are
 * one-entry dummies and only the collected names matter.
 */
#include "network/detail/gate_expression.h"

#include <algorithm>
#include <cstring>

namespace mirewick::detail {

namespace {

bool IsOperatorChar(char c) { return std::strchr("()!'*&^+|", c) != nullptr; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A recursive-descent reader over the text; with `pins` null it only collects the names.
class Parser {
 public:
  // One entry per input combination: 3 pins give 1 << 3 = 8 entries, no pin list gives 1. The
  // expression and the pins are not copied, so both must outlive the parser.
  Parser(const std::string& expression, const std::vector<std::string>* pinList)
      : text(expression), pins(pinList), size(std::size_t{1} << (pinList ? pinList->size() : 0)) {}

  TruthTable Whole() {
    TruthTable value = Or();
    // Or() stops at the first character that cannot continue it, so a stray ')' as in "a)" is
    // caught here.
    Skip();
    if (position < text.size()) Fail("unexpected '" + std::string(1, text[position]) + "'");
    return value;
  }

  std::vector<std::string> names;

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw ExpressionError(why + " in expression '" + text + "'");
  }

  void Skip() {
    while (position < text.size() && IsBlank(text[position])) ++position;
  }
  bool Take(const char* choices) {
    Skip();
    if (position < text.size() && std::strchr(choices, text[position]) != nullptr) {
      ++position;
      return true;
    }
    return false;
  }
  // An operand may start here: AND by juxtaposition ("a b").
  bool OperandFollows() {
    Skip();
    return position < text.size() && (text[position] == '(' || text[position] == '!' ||
                                      !IsOperatorChar(text[position]));
  }

  TruthTable Or() {
    // "a + b c ^ d" groups as a + ((b c) ^ d), since each level first reads a whole operand of the
    // next tighter one.
    TruthTable value = Xor();
    while (Take("+|")) Combine(value, Xor(), [](bool a, bool b) { return a || b; });
    return value;
  }
  TruthTable Xor() {
    TruthTable value = And();
    while (Take("^")) Combine(value, And(), [](bool a, bool b) { return a != b; });
    return value;
  }
  TruthTable And() {
    TruthTable value = Unary();
    while (Take("*&") || OperandFollows()) Combine(value, Unary(), [](bool a, bool b) { return a && b; });
    return value;
  }
  TruthTable Unary() {
    // A hostile file must not exhaust the stack: real gates nest a few levels.
    if (++depth > kMaxDepth) Fail("nesting too deep");
    // Lowers the count on every exit, so depth measures nesting, not the number of operands read.
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{depth};
    // The operand is a whole Unary, so a postfix ' binds first: !a' is !(a'), which equals a.
    if (Take("!")) return Complement(Unary());
    TruthTable value = Primary();
    while (Take("'")) value = Complement(std::move(value));
    return value;
  }
  TruthTable Primary() {
    if (Take("(")) {
      TruthTable value = Or();
      if (!Take(")")) Fail("missing ')'");
      return value;
    }
    Skip();
    const std::size_t start = position;
    while (position < text.size() && !IsBlank(text[position]) && !IsOperatorChar(text[position])) {
      ++position;
    }
    if (start == position) Fail(position < text.size() ? "unexpected '" + std::string(1, text[position]) + "'"
                                                        : "missing operand");
    const std::string name = text.substr(start, position - start);
    // Tested before the name is recorded, so the constants are never listed as names nor looked up
    // as pins.
    if (name == "CONST0" || name == "CONST1") return TruthTable(size, name == "CONST1");
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    if (pins == nullptr) return TruthTable(size, false);
    const auto pin = std::find(pins->begin(), pins->end(), name);
    if (pin == pins->end()) Fail("'" + name + "' is no pin of the gate");
    return InputTable(static_cast<uint32_t>(pin - pins->begin()), static_cast<uint32_t>(pins->size()));
  }

  template <class Op>
  static void Combine(TruthTable& value, const TruthTable& other, Op op) {
    for (std::size_t j = 0; j < value.size(); ++j) value[j] = op(value[j], other[j]);
  }
  static TruthTable Complement(TruthTable value) {
    value.flip();
    return value;
  }

  const std::string& text;
  const std::vector<std::string>* pins;
  std::size_t size;
  std::size_t position = 0;
  int depth = 0;
  static constexpr int kMaxDepth = 200;
};

}  // namespace

std::vector<std::string> ExpressionNames(const std::string& expression) {
  Parser parser(expression, nullptr);
  parser.Whole();
  return std::move(parser.names);
}

TruthTable EvaluateExpression(const std::string& expression, const std::vector<std::string>& pins) {
  return Parser(expression, &pins).Whole();
}

}  // namespace mirewick::detail
