// The DEF file as the printer reads it: the sections "BXP" (break-level
// expressions), "LAYOUT" (print layout) and "DESCRIPTION" (code descriptions).
// Everything else the printer needs comes from "baseinfo" (chain_files.h).
//
// Contract of read_print_sections (lexical rules of def_file.h):
//   - A header opens a printing section when the word after "#" begins with "BXP",
//     "LAYOUT" or "DESCRIPTION" (its number is ignored); any other header closes it.
//   - "BXP" line: ASSIGNMENT [DIM1 [DIM2]], DIM1 and DIM2 1 when absent. The 350th
//     line stops with "Too many Break-level Expressions\n" (status -1). Compiling the
//     assignment is the printer's (its operands are table-item cells and EXVALnn;
//     expression.h's apply_arithmetic does the arithmetic).
//   - "LAYOUT" line: the whole line as read (at most 511 characters, without its line
//     end); its marker is its last character. No layout line at all stops with
//     "Table layout Missing\n" (status -1); more than kMaxLayout lines stop with
//     "Too many Layout lines\n" (status -1). Comment lines ("*" first) are skipped
//     here too, and so are lines of blanks.
//   - "DESCRIPTION" line: VARIABLE CODE TEXT, TEXT being the rest of the line after
//     the blanks that follow CODE (blanks inside kept). More than kMaxDescriptions
//     lines stop with "Too many Descriptions\n" (status -1).
//   - A header's number is the least number of lines under it: fewer (a file cut
//     short inside the section) is a definition error (check_printing_lines). A
//     header without a number, or with 0, asks for none.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tabulate {

// The printing section a header keyword opens, by its first 3, 6 or 11 characters.
enum class PrintingSection { kNone, kBxp, kLayout, kDescription };
PrintingSection printing_section_of(std::string_view keyword);

// Both DEF readers close a printing section with this check: fewer lines than
// declared stops with "Number of Break-level Expressions less than
// specification.\n", "Number of Layout lines less than specification.\n" or
// "Number of Descriptions less than specification.\n" (status -1).
void check_printing_lines(PrintingSection section, long long declared, long long read);

struct BreakExpression {
  std::string assignment;  // target "=" expression, as written
  int dim1 = 1;
  int dim2 = 1;
};

struct LayoutLine {
  std::string text;  // the line without its line end
  char marker = ' '; // its last character
  bool ended = true; // a line end followed it in the file
};

struct Description {
  std::string variable;
  std::string code;
  std::string text;
};

struct PrintSections {
  static constexpr int kMaxBreakExpressions = 349;
  static constexpr int kMaxLayout = 5000;
  static constexpr int kMaxDescriptions = 20000;
  std::vector<BreakExpression> expressions;
  std::vector<LayoutLine> layout;
  std::vector<Description> descriptions;
};

// Reads the printing sections from file (owned by the caller). Throws core::Failure.
PrintSections read_print_sections(std::FILE* file);

}  // namespace tabulate
