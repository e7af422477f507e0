// The table printer: fills the layout lines of the DEF file with the cells and
// break texts of one group at a time, pages the print file and writes the "sdr" file.
//
// Layout line: its last character is its level marker; the text before it is
// printed with every field replaced by its value. A field is "#" or "@" and a
// reference up to the next blank; its width is the mark plus the reference. A
// reference is a name of letters, then up to two subscripts of two digits each
// ("_" or the end of the reference ends them; 1 and 1 when absent), then anything,
// ignored. A subscript that is not two digits stops with "Invalid subscript in Cell
// reference : %s" (status 1), a subscript 00 like one out of range.
//   - A break variable's name: "#" shows its text; "@" shows "ALL" for a text of
//     "Z" characters, else the text of the first description of that variable and
//     code, else blanks. Left-aligned, cut to the width.
//   - A table item's name: the cell at the subscripts, right-aligned with the item's
//     decimals; when the width is less than the digits before the point (1 below
//     10, at most 13) + 1 + the decimals: "Space alloted for printing is
//     insufficient : %s\n" (status -1). A wider value is cut to the width.
//   - Anything else: "Unrecognized Variable in Layout : %s\n" (status -1).
// Reference errors show when the line is first printed.
//
// Markers: capital letters print in the first table and when the change level r
// (0 when only the last break variable changed, n-1 when the first did) reaches
// them: "Z" always, "Y" from r = 1, "X" from r = 2, ... Small letters "z" - r to "z"
// are trailer lines: they are saved and printed (marker blanked, fields not
// filled) before the next table whose change level equals the saved one, followed
// by a new page. Any other marker is never printed.
//
// Pages: a table that would carry the page past 250 lines (the first table's
// length is the measure) starts a new page: a form feed and "PAGE No.=%03d" after
// 320 blanks; page 1 has no header. Every printed "Z" line is also a line of the
// "sdr" file: when it has fields, the break texts (15 columns each), the first 50
// characters of the line as a row label (right-aligned) and each field's text in
// 25 columns; without fields an empty line. Before the first row: the break names,
// 50 blanks and the column numbers 1 to k + 1, k the "#" marks of the first "Z"
// line that has the most of them.
//
// Tables as CSV (attach_csv, csv.h): a header row, then one row per cell field of
// every printed line, in the order the print file shows them: each break
// variable's text (followed, for a break variable that has descriptions in the DEF
// file, by its description: "ALL" for a text of "Z" characters, empty for a code
// without one), the item's name, its two subscripts (1 where the reference has
// none) and the value with the item's decimals ("%.*f", never cut to the field).
// Header: the break variables' names ("NAME description" for the description
// columns), "item", "subscript1", "subscript2", "value".
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tables/baseinfo.h"
#include "tables/csv.h"
#include "tabulate/print_sections.h"

namespace tables {

// How cells are shown; the default is the printer's own.
struct PrintStyle {
  // Per item: shown with 2 decimals in a field one character wider than its
  // reference (the relative standard errors of the standard-error chain).
  std::vector<bool> two_decimals_wider;
  // A "@" field whose code has no description shows the code itself.
  bool code_without_description = false;
};

class TablePrinter {
 public:
  // The files stay the caller's.
  TablePrinter(const BaseInfo& info, const tabulate::PrintSections& sections, std::FILE* print,
               std::FILE* sdr, PrintStyle style = {});
  TablePrinter(const TablePrinter&) = delete;
  TablePrinter& operator=(const TablePrinter&) = delete;

  // Prints the table of one group: its break key (the break texts side by side)
  // and its cells (BaseInfo::cell_count() of them at least).
  void print(std::string_view key, const std::vector<double>& cells);

  // The "#" fields of the layout that show a table-item cell, in layout order (lines
  // in order, fields from the left): the item and the field's subscripts.
  struct CellField {
    int item;
    int s1;
    int s2;
  };
  std::vector<CellField> cell_fields() const;

  // Writes the tables as CSV to csv too (the file stays the caller's): the header
  // row at once, the cell rows as the tables are printed.
  void attach_csv(std::FILE* csv);

 private:
  struct Field {
    size_t pos = 0;  // in the line's text
    int width = 0;
    char mark = '#';
    std::string reference;  // without the mark
    int break_index = -1;
    int item = -1;
    int s1 = 1;
    int s2 = 1;
    int shown_width = 0;  // cell fields: the printed width and decimals,
    int decimals = 0;
    std::string format;  // and their printf format ("%w.df")
    std::string error;   // shown when the field is first needed
    int error_status = 0;
  };
  struct Line {
    std::string_view body;  // the text before the marker
    char marker = ' ';
    std::vector<Field> fields;
    int hashes = 0;  // "#" marks in the body
  };

  Line compile_line(std::string_view text) const;  // text views layout_texts_
  void new_page();
  void print_line(const Line& line);
  void write_sdr_header();
  // The text of field f for the current group, into field_text_.
  void format_field(const Field& f);
  std::string_view break_text(int i) const;
  // The description column of break variable i: "ALL", its code's text, or empty.
  std::string_view description(int i) const;
  void write_csv_cell(const Field& f);

  const BaseInfo& info_;
  std::FILE* print_;
  std::FILE* sdr_;
  PrintStyle style_;
  std::vector<std::string> layout_texts_;  // owns what Line::body views
  std::vector<Line> lines_;
  std::vector<std::map<std::string, std::string, std::less<>>> descriptions_;  // per break
  std::vector<int> text_starts_;

  // Page state, kept for the whole run.
  int lines_on_page_ = 1;
  int page_ = 1;
  int table_length_ = 0;
  int trailer_level_ = 10;
  bool first_table_ = true;
  bool sdr_header_ = true;
  std::vector<std::string> previous_;

  // The current group.
  std::string_view key_;
  const std::vector<double>* cells_ = nullptr;
  std::string out_;
  std::string field_text_;
  std::string sdr_row_;

  // Tables as CSV; csv_ is nullptr when none is written.
  std::FILE* csv_ = nullptr;
  CsvRow csv_row_;
  std::string csv_value_;
};

}  // namespace tables
