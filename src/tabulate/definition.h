// The DEF file as the first pass reads it: variables, break variables, filters,
// transformations, frequency classes and table items (scalars, vectors, matrices).
// The sections "BXP", "LAYOUT" and "DESCRIPTION" are read by the printing reader
// (print_sections.h); the first-pass reader checks their headers, counts their lines
// against the header numbers (check_printing_lines) and skips them.
//
// Contract of read_definition:
//   - Headers: the keyword is one of "VARIABLE", "NBRK", "FILTER", "TRANSFORM",
//     "FREQ-CLASS", "SCALAR", "VECTOR", "MATRIX", "BXP", "LAYOUT", "DESCRIPTION",
//     compared exactly, and the number after it is present and above 0; else
//     "Invalid format definition\n". The number is the exact count of item lines of
//     the counted sections and the count the run uses; "NBRK" gives the number of
//     break variables (the first n variables, at most 6) and takes no item lines.
//   - A section that occurs again starts from its first slot.
//   - Every message is one line on standard output through core::Failure, status -1
//     (the messages of the original reader and the refusals below).
//   - Refused as definition errors (each with its own message): fewer item lines
//     than a header declares; a header number above the section's capacity; a
//     variable with a name over 15 characters, a start below 1 or a length outside
//     1-14; a frequency-class, table-item name over 15 / 9 characters; a frequency
//     class whose variable is unknown or written with "^"/"~", with fewer than 1 class
//     or fewer class texts than declared; a transformation or table item without its
//     ARITHMETIC or CONDITION; a "VARIABLE" (or "FREQ-CLASS") section that comes
//     after lines that name its entries; the expression errors of expression.h.
//   - The reader does not look up the reserved names (MULT, KVQ, NSC, SS, SSC) and
//     does not check the break count against the variables: the first pass does,
//     after reading, in the order of its own messages.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tabulate/expression.h"

namespace tabulate {

// A frequency class: the classes of one variable, as ranges or as code lists.
struct FreqClass {
  std::string name;
  int variable = -1;
  std::vector<std::string> texts;  // the class texts as written
  bool ranges = false;             // the first class text holds a "-"
  bool lower_inclusive = false;    // oldest build: lower <= x <= upper
  std::vector<double> lower, upper;             // range classes
  std::vector<std::vector<std::string>> codes;  // code-list classes, "b" already made blank
};

struct Transform {
  int target = -1;
  Expression arithmetic;
  Expression condition;
};

enum class ItemKind { kScalar, kVector, kMatrix };

// A scalar, vector or matrix. A scalar has 1 x 1 cells, a vector dim1 x 1, a matrix
// dim1 x dim2; the cells of a matrix run column by column.
struct TableItem {
  ItemKind kind = ItemKind::kScalar;
  std::string name;
  int row_class = -1;  // vector: its class; matrix: the row class
  int col_class = -1;  // matrix: the column class
  int dim1 = 1;
  int dim2 = 1;
  Expression arithmetic;
  Expression condition;
  int decimals = 0;
  int cells() const { return dim1 * dim2; }
};

struct Definition {
  std::vector<VariableSpec> variables;
  int break_count = 0;  // the first break_count variables are the break variables
  std::vector<Expression> filters;
  std::vector<Transform> transforms;
  std::vector<FreqClass> classes;
  std::vector<TableItem> scalars, vectors, matrices;

  // The table items in their one sequence: scalars, vectors, matrices.
  std::vector<const TableItem*> items() const;
  int total_cells() const;
};

struct ReaderOptions {
  NameRule names = NameRule::kExact;  // the oldest build finds names by prefix
  int max_classes = 90;               // the oldest build takes 100
  bool oldest_class_rules = false;    // codes of "b" only, lower <= x <= upper, no "n"
  int extra_break_variables = 0;      // added to the "NBRK" number (standard-error chain)
  // Called when the "VARIABLE" section ends, to insert variables that come from
  // elsewhere (prompted fields of the pooled and standard-error first passes).
  std::function<void(std::vector<VariableSpec>&)> insert_variables;
};

// Capacities of the tables; a header number above them is refused.
struct DefCapacity {
  static constexpr int kVariables = 1000;
  static constexpr int kBreakVariables = 6;
  static constexpr int kFilters = 1000;
  static constexpr int kTransforms = 1000;
  static constexpr int kClasses = 1000;
  static constexpr int kItems = 299;  // the printing readers' base-information lines
  static constexpr int kCells = 9999;
  static constexpr int kVariableName = 15;
  static constexpr int kClassName = 15;
  static constexpr int kItemName = 9;
  static constexpr int kMaxLength = 14;
};

// Reads the DEF file from file (owned by the caller). Throws core::Failure.
Definition read_definition(std::FILE* file, const ReaderOptions& options = {});

// The names in the expressions of def (filters, transformations, table items, in
// that order) that name no variable and so read as 0 (Expression::
// names_taken_as_zero), each once, in order of first appearance.
std::vector<std::string> names_taken_as_zero(const Definition& def);

// Parses the class texts of fc (texts filled in) into ranges or code lists.
void compile_classes(FreqClass& fc, bool oldest_rules);

}  // namespace tabulate
