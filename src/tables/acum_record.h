// Accumulation records: the geometry that the code and lengths arguments carry,
// reading one group of records, and writing a group.
//
// A group is the lines of one break combination: each line holds the break key
// (the break texts side by side), a 3-digit line number from 000 and cell slots of
// `width` characters. A group has as many lines as its cells need.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_reader.h"

namespace tables {

// The record geometry. Built only by decode_geometry, so every value is sane.
struct Geometry {
  int total_cells = 0;       // cells per group
  int cells_per_line = 0;    // cell slots per line
  int width = 0;             // characters per cell
  std::vector<int> lengths;  // break variable lengths, in break order
  int break_length = 0;      // B, the sum of the lengths

  int lines_per_group() const { return (total_cells + cells_per_line - 1) / cells_per_line; }
  // Characters of a line before its line end.
  int line_chars() const { return break_length + 3 + cells_per_line * width; }
  // Start (0-based) of break text i within the key.
  int text_start(int i) const;
};

// Decodes a code argument: characters 1-4 total cells, 5-7 cells per line, 8-9 the
// cell width (all digits), and, when with_count, character 10 the number of break
// variables, whose lengths follow in `lengths` two digits each. Without the count
// the lengths come from the caller (the printer reads them from "baseinfo").
// Anything else than at least one cell, one cell per line, width 32 and lengths of
// 1 to 99 gives nullopt. Characters after those used are ignored.
std::optional<Geometry> decode_geometry(std::string_view code, bool with_count,
                                        std::string_view lengths = {});

// Reads the groups of an accumulation file one at a time; owns nothing but its
// buffers (the file stays the caller's).
class GroupReader {
 public:
  GroupReader(std::FILE* file, const Geometry& geometry);
  GroupReader(const GroupReader&) = delete;
  GroupReader& operator=(const GroupReader&) = delete;

  // Reads the next whole group: lines are taken by count (their line numbers are
  // not looked at), each at most 8191 characters (a longer line comes in pieces).
  // The break texts come from the group's first line, blank-padded when it is short.
  // The cells present on a line are (line length - B - 3) / width, but no more than
  // the group still misses; a cell that no line brought reads 0. Returns false at the
  // end of the input; a group cut short by the end of the input is dropped.
  bool next();

  // The break key (B characters) of the last group read.
  std::string_view key() const { return key_; }
  // Break text i of the last group read.
  std::string_view text(int i) const;
  // Its cells, total_cells of them.
  const std::vector<double>& cells() const { return cells_; }
  std::vector<double>& cells() { return cells_; }

 private:
  const Geometry& geometry_;
  core::LineReader reader_;
  std::string key_;
  std::vector<double> cells_;
};

// Writes one group: for each line the key and the line number ("%s%03d"), then each
// of the cells-per-line slots as "%32.10f" or, past the last cell, `width` blanks,
// then a line end.
void write_group(std::FILE* out, std::string_view key, const std::vector<double>& cells,
                 const Geometry& geometry);

}  // namespace tables
