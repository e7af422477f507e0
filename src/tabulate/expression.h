// Arithmetic expressions and conditions of the DEF file.
//
// Both are written as one item without blanks and compiled once, when the DEF file
// is read, into a list of operands, the operators between them and a constant table.
//
// Operands. The longest run of characters that are not operator characters:
//   - the exact name of a variable (by prefix in the oldest build, NameRule::kPrefix):
//     its numeric value, and in a string comparison its current text;
//   - "^" and a variable name (change operand): 1 when the variable's current text
//     differs from its text in the previous processed record, else 0;
//   - "~" and a variable name (once-per-change operand, arithmetic only): 1; the
//     table item that holds it counts a record at most once per unchanged value of
//     that variable (the first pass applies that rule, see first_pass.h);
//   - anything else, the empty text and a "^" or "~" before a name that is no
//     variable included, a constant: the leading decimal number of the text (0 when
//     there is none); in conditions its text is kept.
// Arithmetic operators are "+", "-", "*", "/"; condition operators ">", "<", "=",
// "#", "&", "|", "~". So a constant carries no sign (write "0-5"), and "~" cannot
// start an operand in a condition.
//
// Arithmetic evaluation applies the operators in four passes: every "*" from the
// left, then every "/", then every "+", then every "-"; each combines its two
// neighbours into one value in the left one's place. So A-B+C is A-(B+C) and A/B*C
// is A/(B*C). Parentheses do not exist. Division by a divisor whose absolute value
// is at most 0.0001 gives 0.
//
// Condition evaluation: in string mode (the condition holds a "#") every "#" from
// the left first gives 1 when the texts of its neighbours are equal (same length,
// same bytes) and 0 otherwise (the result keeps the left neighbour's text); then,
// each in its own pass from the left, ">" "<" "=" (numeric), "~" (differ), "&"
// (product) and "|" (sum). The final value is truncated toward zero to a whole
// number; the condition holds when that number is greater than 0.
//
// Compiling refuses (core::Failure, status -1, one line naming the item): an
// operator at the start or end; an operand over 15 characters; more than 100
// constants; more than 32 operands in an arithmetic expression, more than 100 in a
// condition; a text over 9 characters compared by "#" (a constant, or a variable
// longer than 9).
//
// Evaluation allocates nothing and never fails.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tabulate {

// A variable of the work record: its name and field (1-based start, length 1-14).
struct VariableSpec {
  std::string name;
  int start = 0;
  int length = 0;
};

// How a written name finds a variable (or a frequency class): exactly, or as the
// first whose name begins with the written text (the oldest build; an empty text
// never matches).
enum class NameRule { kExact, kPrefix };

// Index of the first name matching text under rule, -1 if none. Names is any range
// of objects with a .name member.
template <typename Range>
int find_name(const Range& names, std::string_view text, NameRule rule) {
  int i = 0;
  for (const auto& entry : names) {
    std::string_view name = entry.name;
    if (rule == NameRule::kExact ? name == text
                                 : (!text.empty() && name.substr(0, text.size()) == text))
      return i;
    ++i;
  }
  return -1;
}

// What the evaluators read of one variable for the current record. The first pass
// owns one per variable.
struct VarState {
  static constexpr int kTextCapacity = 15;
  double value = 0;             // the leading number of the text, or a transformation's result
  uint8_t length = 0;           // the current text's length (the variable's LENGTH)
  uint8_t prev_length = 10;     // the previous processed record's text: 10 blanks at first
  char text[kTextCapacity] = {};
  char prev[kTextCapacity] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

  std::string_view current() const { return {text, length}; }
  std::string_view previous() const { return {prev, prev_length}; }
  bool differs() const {  // texts are short: compared here rather than by a library call
    if (length != prev_length) return true;
    for (int i = 0; i < length; ++i)
      if (text[i] != prev[i]) return true;
    return false;
  }
};

// Applies the operators ops[0..n-2] between values[0..n-1] in the four passes "*",
// "/", "+", "-" (division rule above) and returns the result. Both arrays are used
// as scratch. This is the one arithmetic of the suite: break-level expressions of
// the printer call it with their own operand values.
double apply_arithmetic(double* values, char* ops, int n);

// The division rule: a / b, or 0 when |b| <= 0.0001.
inline double divide(double a, double b) { return (b < 0 ? -b : b) <= 0.0001 ? 0.0 : a / b; }

class Expression {
 public:
  static constexpr int kMaxOperandText = 15;
  static constexpr int kMaxConstants = 100;
  static constexpr int kMaxArithmeticOperands = 32;
  static constexpr int kMaxConditionOperands = 100;
  static constexpr int kMaxComparedText = 9;

  struct Operand {
    enum Kind : uint8_t { kVariable, kConstant, kChange, kOnce };
    Kind kind;
    int index;  // variable index, or constant number
  };
  struct Constant {
    double value;
    std::string text;
  };

  Expression() = default;
  // Compile item against the variables; throws core::Failure (status -1).
  static Expression arithmetic(std::string_view item, std::span<const VariableSpec> vars,
                               NameRule rule = NameRule::kExact);
  static Expression condition(std::string_view item, std::span<const VariableSpec> vars,
                              NameRule rule = NameRule::kExact);

  // Value of an arithmetic expression for the current record.
  double evaluate(const VarState* vars) const {
    switch (form_) {
      case kConstantForm: return constant_value_;
      case kValueForm: return a_value_;
      case kVariableForm: return vars[a_].value;
      case kVarConstForm: return combine(single_op_, vars[a_].value, b_value_);
      case kConstVarForm: return combine(single_op_, a_value_, vars[b_].value);
      case kVarVarForm: return combine(single_op_, vars[a_].value, vars[b_].value);
      default: return run_steps(vars);
    }
  }
  // Whole-number value of a condition; it holds when the value is above 0.
  int64_t evaluate_condition(const VarState* vars) const;
  // The whole number toward zero of the condition's value is above 0 exactly when
  // the value is at least 1 (a NaN is neither).
  bool holds(const VarState* vars) const { return evaluate(vars) >= 1.0; }

  bool is_condition() const { return condition_; }
  // True when the expression holds constants only (one value for every record).
  bool is_constant() const { return constant_; }
  bool string_mode() const { return string_mode_; }
  // Variable of the first once-per-change operand, -1 when there is none.
  int once_variable() const { return once_variable_; }
  // True when the expression has variable v as a plain operand.
  bool uses_variable(int v) const;
  // The highest variable index the expression refers to, -1 if none.
  int max_variable() const;
  // Operands written as names that name no variable, so that they read as 0: the
  // constants whose text does not begin with a number (the empty operand of "0-5"
  // written "-5" does not count), except texts compared by "#" in string mode.
  const std::vector<std::string>& names_taken_as_zero() const { return zero_names_; }
  const std::string& text() const { return text_; }
  const std::vector<Operand>& operands() const { return operands_; }
  const std::vector<char>& operators() const { return ops_; }
  const std::vector<Constant>& constants() const { return constants_; }

 private:
  static Expression compile(std::string_view item, std::span<const VariableSpec> vars,
                            NameRule rule, bool condition);
  double operand_value(const Operand& op, const VarState* vars) const;
  std::string_view operand_text(const Operand& op, const VarState* vars) const;
  void plan();
  void choose_form();
  double run_steps(const VarState* vars) const;

  // One operator of either kind on two values.
  static double combine(char op, double a, double b) {
    switch (op) {
      case '*': return a * b;
      case '/': return divide(a, b);
      case '+': return a + b;
      case '-': return a - b;
      case '>': return a > b ? 1.0 : 0.0;
      case '<': return a < b ? 1.0 : 0.0;
      case '=': return a == b ? 1.0 : 0.0;
      case '~': return a != b ? 1.0 : 0.0;
      case '&': return a * b;
      default: return a + b;  // '|'
    }
  }

  // The shapes evaluated without the plan: a value known when compiled, one
  // variable, or one operator between two operands that are variables or values.
  enum Form : uint8_t {
    kGeneralForm, kConstantForm, kValueForm, kVariableForm, kVarConstForm, kConstVarForm,
    kVarVarForm
  };
  Form form_ = kGeneralForm;
  int a_ = 0, b_ = 0;  // variables of the form
  double a_value_ = 0, b_value_ = 0;

  // The evaluation plan, worked out once from the operators: the operators of every
  // pass combine two operand slots into the left one, so their order and slots do
  // not depend on the values. An expression of one operator kind folds from the left.
  struct Step {
    char op;
    uint8_t left, right;  // operand slots
  };
  std::vector<Step> steps_;
  char single_op_ = 0;  // the one operator kind, 0 when there are several (or none)

  std::string text_;
  std::vector<Operand> operands_;
  std::vector<char> ops_;  // ops_[i] stands between operands_[i] and operands_[i+1]
  std::vector<Constant> constants_;
  bool condition_ = false;
  bool string_mode_ = false;
  int once_variable_ = -1;
  std::vector<std::string> zero_names_;  // operands that name nothing and read as 0
  bool constant_ = false;  // constants only: the value is computed once
  double constant_value_ = 0;
};

}  // namespace tabulate
