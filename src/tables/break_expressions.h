// Break-level expressions (the "BXP" section of the DEF file), compiled against
// "baseinfo" and computed into the cells of each group before it is printed.
//
// An expression is target "=" arithmetic, written without blanks. Operands:
//   - a table item cell: the item's name (letters), then optionally two digits (the
//     first subscript) and two more (the second); a subscript that is missing or
//     00 is running. A scalar is always cell (1, 1), a vector (s1, 1), a matrix
//     (s1, s2). Anything else after the name stops with "Invalid subscript in Cell
//     reference : %s" (status 1);
//   - EXVALnn (nn from 01 to 29): external value nn of the group;
//   - a constant: an operand that begins with a digit or "-"; its leading number.
// A "-" at the start of an operand is the constant's sign, not an operator. Any
// other name stops with "Unrecognized variable in BXP -- %s.\n" (status -1). An
// assignment without "=" as its first operator, with a second "=", or with an
// empty operand stops with "Invalid Break-level Expression : %s\n" (status -1), and
// so do DIM1 x DIM2 above 9999.
//
// Computing: for i from 1 to DIM1 and j from 1 to DIM2, running first subscripts
// take i and running second ones j; the arithmetic (tabulate::apply_arithmetic)
// is stored into the target cell. Expressions run in their order, later ones seeing
// the results of earlier ones. Cells are addressed through BaseInfo::cell_offset.
#pragma once

#include <string>
#include <vector>

#include "tables/baseinfo.h"
#include "tabulate/print_sections.h"

namespace tables {

class BreakExpressions {
 public:
  static constexpr int kMaxExternalValues = 29;

  BreakExpressions(const std::vector<tabulate::BreakExpression>& lines, const BaseInfo& info);

  bool empty() const { return expressions_.empty(); }
  // True when an expression refers to EXVALnn.
  bool uses_external() const { return uses_external_; }

  // Computes every expression into cells (BaseInfo::cell_count() or more of them),
  // external values 1 to 29 in external[1..29]. With skip, expression e is left
  // out when skip[e] is set (the ratio definitions of the standard-error chain).
  void compute(std::vector<double>& cells, const double* external,
               const std::vector<bool>* skip = nullptr);

  // The compiled expressions, in their order: a cell operand's subscripts are 0
  // when running (a scalar's are always 1 and 1, a vector's second always 1).
  struct Operand {
    enum Kind { kCell, kExternal, kConstant } kind = kConstant;
    int item = 0;  // cell: item number
    int s1 = 1;    // cell: written subscripts, 0 when running
    int s2 = 1;
    double value = 0;  // constant value, or external value number
  };
  struct Expression {
    std::string text;
    Operand target;
    std::vector<Operand> operands;
    std::vector<char> operators;
    int dim1 = 1;
    int dim2 = 1;
  };
  const std::vector<Expression>& expressions() const { return expressions_; }

 private:
  Operand compile_operand(std::string_view text, const std::string& shown);
  int offset(const Operand& op, int i, int j) const;

  const BaseInfo& info_;
  std::vector<Expression> expressions_;
  bool uses_external_ = false;
  std::vector<double> values_;  // scratch for the arithmetic
  std::vector<char> ops_;
};

}  // namespace tables
