/*
 * Compiles each break-level assignment once into a target cell, a list of operands and the
 * operators between them, then applies all of them to each group's cells on every compute call.
 * The constructor splits the text at operators and requires the first operand to be a cell
 * followed by "=", with no later "=". values_ and ops_ are sized to the longest operand list and
 * reused as scratch by every compute.
 */
#include "tables/break_expressions.h"

#include <algorithm>

#include "core/failure.h"
#include "core/fixed_width.h"
#include "tables/print_texts.h"
#include "tabulate/expression.h"

namespace tables {

namespace {

constexpr std::string_view kExternalName = "EXVAL";
constexpr long kMaxRepeats = 9999;  // DIM1 x DIM2

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_operator(char c) { return c == '=' || c == '+' || c == '-' || c == '*' || c == '/'; }

int two_digits(std::string_view t) { return (t[0] - '0') * 10 + (t[1] - '0'); }

[[noreturn]] void invalid(const std::string& shown) {
  core::fail(-1, core::format(text::kInvalidBxp, shown.c_str()));
}

}  // namespace

BreakExpressions::BreakExpressions(const std::vector<tabulate::BreakExpression>& lines,
                                   const BaseInfo& info)
    : info_(info) {
  for (const tabulate::BreakExpression& line : lines) {
    const std::string& shown = line.assignment;
    std::string_view rest = line.assignment;
    Expression e;
    e.text = shown;
    e.dim1 = line.dim1;
    e.dim2 = line.dim2;
    // The product is taken in long so large dimensions cannot overflow int; a dimension of 0 or
    // less passes here and later runs no repetitions.
    if (e.dim1 > 0 && e.dim2 > 0 && static_cast<long>(e.dim1) * e.dim2 > kMaxRepeats)
      invalid(shown);
    bool first = true;
    for (;;) {
      // An operand: a leading "-" is its sign, then everything up to an operator.
      size_t end = (!rest.empty() && rest[0] == '-') ? 1 : 0;
      while (end < rest.size() && !is_operator(rest[end])) ++end;
      std::string_view operand = rest.substr(0, end);
      // An empty operand comes from two operators in a row or a trailing one, e.g. "A=B+" or
      // "A==B".
      if (operand.empty()) invalid(shown);
      Operand op = compile_operand(operand, shown);
      if (first) {
        if (op.kind != Operand::kCell)
          core::fail(-1, core::format(text::kUnrecognizedBxp, std::string(operand).c_str()));
        e.target = op;
      } else {
        e.operands.push_back(op);
      }
      rest.remove_prefix(end);
      if (rest.empty()) break;
      char oper = rest[0];
      rest.remove_prefix(1);
      // Only the first operator may be "=": "A+B=C" fails at "+", and "A=B=C" fails at the second
      // "=".
      if ((oper == '=') != first) invalid(shown);
      if (!first) e.operators.push_back(oper);
      first = false;
    }
    // first is still set when the text ended right after its first operand.
    if (first) invalid(shown);  // no "=" at all
    expressions_.push_back(std::move(e));
  }
  size_t most = 0;
  for (const Expression& e : expressions_) most = std::max(most, e.operands.size());
  values_.resize(most);
  ops_.resize(most);
}

BreakExpressions::Operand BreakExpressions::compile_operand(std::string_view t,
                                                            const std::string& shown) {
  Operand op;
  if (is_digit(t[0]) || t[0] == '-') {
    op.kind = Operand::kConstant;
    op.value = core::parse_real(t);
    return op;
  }
  size_t letters = 0;
  while (letters < t.size() && is_letter(t[letters])) ++letters;
  std::string_view name = t.substr(0, letters);
  std::string_view subscripts = t.substr(letters);
  const std::string written(t);
  int item = info_.find_item(name);
  if (item < 0) {
    // EXVAL counts as external only when no item has that name and exactly two digits from 01 to
    // 29 follow; "EXVAL5" and "EXVAL30" are unrecognized.
    if (name == kExternalName && subscripts.size() == 2 && is_digit(subscripts[0]) &&
        is_digit(subscripts[1])) {
      int number = two_digits(subscripts);
      if (number >= 1 && number <= kMaxExternalValues) {
        op.kind = Operand::kExternal;
        op.value = number;
        uses_external_ = true;
        return op;
      }
    }
    core::fail(-1, core::format(text::kUnrecognizedBxp, written.c_str()));
  }
  if (!(subscripts.empty() || subscripts.size() == 2 || subscripts.size() == 4) ||
      !std::all_of(subscripts.begin(), subscripts.end(), is_digit))
    core::fail(1, core::format(text::kInvalidSubscript, written.c_str()));
  op.kind = Operand::kCell;
  op.item = item;
  op.s1 = subscripts.size() >= 2 ? two_digits(subscripts) : 0;
  op.s2 = subscripts.size() == 4 ? two_digits(subscripts.substr(2)) : 0;
  // Whatever was written, a scalar's subscripts become 1 and 1 and a vector's second becomes 1, so
  // they are never running.
  switch (info_.items()[static_cast<size_t>(item)].kind) {
    case TableItem::kScalar:
      op.s1 = op.s2 = 1;
      break;
    case TableItem::kVector:
      op.s2 = 1;
      break;
    case TableItem::kMatrix:
      break;
  }
  return op;
}

int BreakExpressions::offset(const Operand& op, int i, int j) const {
  // cell_offset checks the resolved subscripts, so a running subscript that reaches past an item's
  // dimension stops the run there.
  return info_.cell_offset(op.item, op.s1 == 0 ? i : op.s1, op.s2 == 0 ? j : op.s2);
}

void BreakExpressions::compute(std::vector<double>& cells, const double* external,
                               const std::vector<bool>* skip) {
  for (size_t x = 0; x < expressions_.size(); ++x) {
    // Entries past the end of skip leave their expressions computed.
    if (skip != nullptr && x < skip->size() && (*skip)[x]) continue;
    const Expression& e = expressions_[x];
    const int n = static_cast<int>(e.operands.size());
    for (int i = 1; i <= e.dim1; ++i) {
      for (int j = 1; j <= e.dim2; ++j) {
        for (int k = 0; k < n; ++k) {
          const Operand& op = e.operands[static_cast<size_t>(k)];
          switch (op.kind) {
            case Operand::kCell:
              values_[static_cast<size_t>(k)] = cells[static_cast<size_t>(offset(op, i, j))];
              break;
            case Operand::kExternal:
              values_[static_cast<size_t>(k)] = external[static_cast<int>(op.value)];
              break;
            case Operand::kConstant:
              values_[static_cast<size_t>(k)] = op.value;
              break;
          }
        }
        // ops_ is refilled from the expression before each application, so every repetition starts
        // from the expression's own operators.
        std::copy(e.operators.begin(), e.operators.end(), ops_.begin());
        double result = tabulate::apply_arithmetic(values_.data(), ops_.data(), n);
        // The target is written only after all operands are read, so it may name itself as an
        // operand and see its value from before this repetition.
        cells[static_cast<size_t>(offset(e.target, i, j))] = result;
      }
    }
  }
}

}  // namespace tables
