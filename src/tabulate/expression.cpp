/*
 * Turns a DEF item into operands, the operators between them and a constant table, then works out
 * once how it will run. compile splits and checks the item, calls plan to fix the order of
 * combinations (a left fold when only one operator kind occurs, else a list of slot steps), and
 * only then works out a constants-only value, because run_steps reads that plan. choose_form then
 * picks a shortcut shape that evaluate dispatches on. Every evaluation reads the VarState array of
 * the caller and falls back to run_steps. apply_arithmetic is the standalone arithmetic of the
 * header, used on plain arrays.
 */
#include "tabulate/expression.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "core/failure.h"
#include "core/fixed_width.h"

namespace tabulate {

namespace {

constexpr char kArithmeticOps[] = "+-*/";
constexpr char kConditionOps[] = "><=#&|~";

// std::strchr also finds the terminating NUL of the operator set, so the explicit '\0' test keeps
// a NUL byte from counting as an operator.
bool is_operator(char c, bool condition) {
  return std::strchr(condition ? kConditionOps : kArithmeticOps, c) != nullptr && c != '\0';
}

// Combines values[i] and values[i+1] into values[i] and closes up both lists.
void close_up(double* values, char* ops, int& n, int i) {
  for (int k = i + 1; k + 1 < n; ++k) values[k] = values[k + 1];
  for (int k = i; k + 2 < n; ++k) ops[k] = ops[k + 1];
  --n;
}

}  // namespace

namespace {

// Truncation toward zero, kept inside the whole-number range.
int64_t truncate(double v) {
  // Casting a double outside the int64_t range to an integer is undefined behaviour, so large
  // magnitudes are clamped to ±9e18 first and NaN gives 0.
  if (std::isnan(v)) return 0;
  constexpr double kLimit = 9.0e18;
  if (v >= kLimit) return static_cast<int64_t>(kLimit);
  if (v <= -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(v);
}

}  // namespace


// i is not advanced after a combination, so the combined slot meets its new right neighbour in the
// same pass. Example A-B+C: the "+" pass turns [A,B,C] into [A,B+C], and the "-" pass then gives
// A-(B+C). With n 1 the loops do nothing and values[0] comes back unchanged.
double apply_arithmetic(double* values, char* ops, int n) {
  if (n <= 0) return 0;
  for (char pass : {'*', '/', '+', '-'}) {
    int i = 0;
    while (i + 1 < n) {
      if (ops[i] != pass) {
        ++i;
        continue;
      }
      double a = values[i], b = values[i + 1];
      switch (pass) {
        case '*': values[i] = a * b; break;
        case '/': values[i] = divide(a, b); break;
        case '+': values[i] = a + b; break;
        default: values[i] = a - b; break;
      }
      close_up(values, ops, n, i);
    }
  }
  return values[0];
}

namespace {

// True when text begins with a decimal number as constants are read (blanks, an
// optional sign, then a digit, or a point and a digit).
bool begins_with_number(std::string_view text) {
  // Examples: " -5" and "-.5" begin with a number; "X1", "." and "+" do not.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  auto digit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  return digit(i) || (i < text.size() && text[i] == '.' && digit(i + 1));
}

}  // namespace

Expression Expression::arithmetic(std::string_view item, std::span<const VariableSpec> vars,
                                  NameRule rule) {
  return compile(item, vars, rule, false);
}

Expression Expression::condition(std::string_view item, std::span<const VariableSpec> vars,
                                 NameRule rule) {
  return compile(item, vars, rule, true);
}

Expression Expression::compile(std::string_view item, std::span<const VariableSpec> vars,
                               NameRule rule, bool condition) {
  Expression e;
  e.text_ = std::string(item);
  e.condition_ = condition;
  const std::string shown(item);
  // An empty item is refused with the same message as an operator at either end.
  if (item.empty() || is_operator(item.front(), condition) ||
      is_operator(item.back(), condition))
    core::fail(-1, "Operator at start or end of expression : " + shown + "\n");

  std::vector<std::string_view> operand_texts;  // views of item
  size_t pos = 0;
  // Each turn takes the text up to the next operator character. Two operators side by side
  // therefore give an empty operand, which becomes a constant.
  for (;;) {
    size_t end = pos;
    while (end < item.size() && !is_operator(item[end], condition)) ++end;
    std::string_view text = item.substr(pos, end - pos);
    if (text.size() > static_cast<size_t>(kMaxOperandText))
      core::fail(-1, "Operand exceeds 15 characters in expression : " + shown + "\n");

    Operand op{Operand::kConstant, 0};
    int v = find_name(vars, text, rule);
    int marked = -1;  // the variable after a "^" or "~"
    // The "!condition" test applies because in a condition "~" is an operator character and so can
    // never begin an operand text.
    if (v < 0 && !text.empty() && (text[0] == '^' || (!condition && text[0] == '~')))
      marked = find_name(vars, text.substr(1), rule);
    if (v >= 0) {
      op = {Operand::kVariable, v};
    } else if (marked >= 0) {
      op = {text[0] == '^' ? Operand::kChange : Operand::kOnce, marked};
      // Only the first once-per-change operand is recorded; a later one still evaluates to 1.
      if (op.kind == Operand::kOnce && e.once_variable_ < 0) e.once_variable_ = marked;
    } else {
      // Any other text, a "^" or "~" before a name that is no variable included.
      if (e.constants_.size() >= static_cast<size_t>(kMaxConstants))
        core::fail(-1, "More than 100 constants in expression : " + shown + "\n");
      op.index = static_cast<int>(e.constants_.size());
      // Only conditions keep the constant's text, since only "#" comparisons read it through
      // operand_text.
      e.constants_.push_back({core::parse_real(text), condition ? std::string(text) : ""});
    }
    e.operands_.push_back(op);
    operand_texts.push_back(text);
    // The last operand ends at the end of the item; otherwise the operator is recorded and
    // scanning resumes just past it.
    if (end >= item.size()) break;
    e.ops_.push_back(item[end]);
    if (item[end] == '#') e.string_mode_ = true;
    pos = end + 1;
  }

  // run_steps keeps its values in an array of kMaxConditionOperands slots, and Step holds slots as
  // uint8_t, so this limit also keeps every operand slot in range.
  size_t limit = condition ? kMaxConditionOperands : kMaxArithmeticOperands;
  if (e.operands_.size() > limit)
    core::fail(-1, core::format("More than %zu operands in expression : %s\n", limit,
                                shown.c_str()));

  // Texts compared by "#" must fit the comparison buffers.
  for (size_t i = 0; i < e.ops_.size(); ++i) {
    if (e.ops_[i] != '#') continue;
    for (const Operand& side : {e.operands_[i], e.operands_[i + 1]}) {
      size_t len = 0;
      // Change and once-per-change operands keep length 0 here, matching the empty text
      // operand_text gives them.
      if (side.kind == Operand::kConstant) len = e.constants_[side.index].text.size();
      if (side.kind == Operand::kVariable) len = static_cast<size_t>(vars[side.index].length);
      if (len > static_cast<size_t>(kMaxComparedText))
        core::fail(-1, "Text over 9 characters in string comparison : " + shown + "\n");
    }
  }
  // Operands that look like names but name no variable read as 0.
  for (size_t i = 0; i < e.operands_.size(); ++i) {
    if (e.operands_[i].kind != Operand::kConstant) continue;
    // A side of a "#" is compared as text, so a non-numeric constant there is wanted and is not
    // listed. The empty operand is skipped too: in "A*-5" the empty text between "*" and "-" is
    // not listed.
    bool compared_as_text =
        (i > 0 && e.ops_[i - 1] == '#') || (i < e.ops_.size() && e.ops_[i] == '#');
    std::string_view text = operand_texts[i];
    if (!compared_as_text && !text.empty() && !begins_with_number(text))
      e.zero_names_.emplace_back(text);
  }
  // plan must run before the constant check below, because run_steps relies on single_op_ and
  // steps_.
  e.plan();
  // An expression of constants only has one value for every record.
  bool constant = true;
  for (const Operand& op : e.operands_)
    if (op.kind != Operand::kConstant) constant = false;
  if (constant) {
    // vars is never read here, because every operand is a constant.
    double value = e.run_steps(nullptr);
    // A constant condition stores its truncated whole number, so 0.5 is kept as 0 and never holds.
    e.constant_value_ = condition ? static_cast<double>(truncate(value)) : value;
    e.constant_ = true;
  }
  e.choose_form();
  return e;
}

// With a single operator kind the passes reduce to a left-to-right fold: A-B-C is (A-B)-C under
// both, so no steps are needed.
void Expression::plan() {
  steps_.clear();
  single_op_ = 0;
  const size_t n = operands_.size();
  if (n < 2) return;
  bool one_kind = true;
  for (char op : ops_)
    if (op != ops_[0]) one_kind = false;
  // "#" compares texts, which a fold does not carry: it always runs by steps.
  if (one_kind && ops_[0] != '#') {
    single_op_ = ops_[0];
    return;
  }
  // Run the passes on the operand slots: each combination is one step.
  std::vector<uint8_t> slots(n);
  for (size_t i = 0; i < n; ++i) slots[i] = static_cast<uint8_t>(i);
  std::vector<char> ops = ops_;
  // Mirrors apply_arithmetic on slot numbers instead of values. Example A-B+C: slots [0,1,2]; the
  // "+" pass records {'+',1,2} and leaves [0,1]; the "-" pass records {'-',0,1}.
  auto pass = [&](char kind) {
    size_t i = 0;
    while (i + 1 < slots.size()) {
      if (ops[i] != kind) {
        ++i;
        continue;
      }
      steps_.push_back({kind, slots[i], slots[i + 1]});
      slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(i));
    }
  };
  if (condition_) {
    // "#" runs before every numeric operator, so a comparison result then takes part in ">", "&"
    // and the rest.
    if (string_mode_) pass('#');
    for (char kind : {'>', '<', '=', '~', '&', '|'}) pass(kind);
  } else {
    for (char kind : {'*', '/', '+', '-'}) pass(kind);
  }
}

inline double Expression::operand_value(const Operand& op, const VarState* vars) const {
  switch (op.kind) {
    case Operand::kVariable: return vars[op.index].value;
    case Operand::kConstant: return constants_[op.index].value;
    case Operand::kChange: return vars[op.index].differs() ? 1.0 : 0.0;
    // A once-per-change operand is always 1 here; holding a record to once per value is left to
    // the caller.
    case Operand::kOnce: return 1.0;
  }
  return 0;
}

std::string_view Expression::operand_text(const Operand& op, const VarState* vars) const {
  if (op.kind == Operand::kVariable) return vars[op.index].current();
  if (op.kind == Operand::kConstant) return constants_[op.index].text;
  return {};
}

// Each step writes its result into the left slot and leaves the right slot unused afterwards, so
// values[0] ends up as the result. A "#" step reads texts from operands_, not from values, so a
// later "#" on the same slot still compares the left operand's own text.
double Expression::run_steps(const VarState* vars) const {
  const int n = static_cast<int>(operands_.size());
  if (n == 0) return 0;
  if (n == 1) return operand_value(operands_[0], vars);
  if (single_op_ != 0) {
    double value = operand_value(operands_[0], vars);
    for (int i = 1; i < n; ++i) value = combine(single_op_, value, operand_value(operands_[i], vars));
    return value;
  }
  double values[kMaxConditionOperands];
  for (int i = 0; i < n; ++i) values[i] = operand_value(operands_[i], vars);
  for (const Step& step : steps_) {
    if (step.op == '#') {
      bool same = operand_text(operands_[step.left], vars) == operand_text(operands_[step.right], vars);
      values[step.left] = same ? 1.0 : 0.0;
    } else {
      values[step.left] = combine(step.op, values[step.left], values[step.right]);
    }
  }
  return values[0];
}

// evaluate returns the stored truncated value for a constant condition and the raw value
// otherwise; truncate then yields the whole number in both cases.
int64_t Expression::evaluate_condition(const VarState* vars) const {
  return truncate(evaluate(vars));
}

// The shortcut forms cover a single operand and two operands joined by the one operator kind. A
// single change operand, or a pair holding one, stays in the general form run by run_steps.
void Expression::choose_form() {
  if (constant_) {
    form_ = kConstantForm;
    return;
  }
  // A once-per-change operand is 1 wherever it stands.
  auto fixed = [&](const Operand& op, double& value) {
    if (op.kind == Operand::kConstant) value = constants_[op.index].value;
    else if (op.kind == Operand::kOnce) value = 1.0;
    else return false;
    return true;
  };
  form_ = kGeneralForm;
  const size_t n = operands_.size();
  if (n == 1) {
    if (fixed(operands_[0], a_value_)) form_ = kValueForm;
    else if (operands_[0].kind == Operand::kVariable) form_ = kVariableForm;
    if (form_ == kVariableForm) a_ = operands_[0].index;
    return;
  }
  if (n != 2 || single_op_ == 0) return;  // "#" never makes single_op_
  const Operand& left = operands_[0];
  const Operand& right = operands_[1];
  bool left_var = left.kind == Operand::kVariable, right_var = right.kind == Operand::kVariable;
  if (left_var && right_var) form_ = kVarVarForm;
  else if (left_var && fixed(right, b_value_)) form_ = kVarConstForm;
  else if (right_var && fixed(left, a_value_)) form_ = kConstVarForm;
  // a_ and b_ are set for every two-operand shape, but each form reads only the indexes of its own
  // variable sides.
  a_ = left.index;
  b_ = right.index;
}

// Change and once-per-change operands do not count here, whereas max_variable does count them.
bool Expression::uses_variable(int v) const {
  for (const Operand& op : operands_)
    if (op.kind == Operand::kVariable && op.index == v) return true;
  return false;
}

int Expression::max_variable() const {
  int m = -1;
  for (const Operand& op : operands_)
    if (op.kind != Operand::kConstant && op.index > m) m = op.index;
  return m;
}

}  // namespace tabulate
