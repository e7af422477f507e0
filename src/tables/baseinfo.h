// "baseinfo" as the printer reads it: the break variables and the table items of a
// tabulation, written by the first pass (eight lines; names in 10-column slices,
// numbers in 5-column slices), and the addressing of an item's cells in a group.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

struct BreakVariable {
  std::string name;  // without its blank padding
  int length = 0;
};

struct TableItem {
  enum Kind { kScalar, kVector, kMatrix };
  std::string name;  // without its blank padding
  Kind kind = kScalar;
  int dim1 = 1;
  int dim2 = 1;
  int decimals = 0;
  int offset = 0;  // of its first cell in the group's cell sequence
};

class BaseInfo {
 public:
  static constexpr int kLineCapacity = 3000;  // bytes a line is read into
  static constexpr int kMaxBreaks = 9;
  static constexpr int kMaxCells = 9999;

  // Reads the eight lines from file (owned by the caller). A file that is short, or
  // whose counts (at most 299 items), names (not empty), lengths (1 to 99),
  // dimensions (at least 1), decimals (0 to 99) or total of cells (at most 9999) are
  // out of range, stops with "Base-Info file format error !\n" (status -1).
  static BaseInfo read(std::FILE* file);
  // The same from tables already read (the sixteen-line "baseinfo" of the
  // standard-error chain): offsets are computed, the limits above checked.
  static BaseInfo of(std::vector<BreakVariable> breaks, std::vector<TableItem> items);

  const std::vector<BreakVariable>& breaks() const { return breaks_; }
  const std::vector<TableItem>& items() const { return items_; }
  // The break lengths as the lengths argument writes them ("%02d" each).
  std::string lengths_argument() const;
  // Cells of all items together.
  int cell_count() const { return cell_count_; }
  // Index of the break variable / table item named name (compared without the
  // padding), -1 when there is none.
  int find_break(std::string_view name) const;
  int find_item(std::string_view name) const;

  // Offset of cell (s1, s2) of item `item` (from 0). Checks: an item number beyond
  // the items stops with "Reference to non-BXP Variable in function ACESSS()\n";
  // a subscript below 1 or beyond the item's dimension with "Subscript out of range
  // : ..." (both status -1).
  int cell_offset(int item, int s1, int s2) const;

 private:
  std::vector<BreakVariable> breaks_;
  std::vector<TableItem> items_;
  int cell_count_ = 0;
};

}  // namespace tables
