// Accumulation records, the one module that every stage of the tabulation chain
// reads and writes them with ("acum", the "ac" files, "agg"): the record geometry
// with its code and lengths arguments, the reading of a group and the writing of a
// group.
//
// A group is the lines of one break combination. Each line holds the break key (the
// break texts side by side, B characters), a 3-digit line number from 000 and cell
// slots of 32 characters; a group has as many lines as its cells need, and its last
// line is filled up with 32 blanks per missing cell, so that every line has
// B + 3 + 32 x cells per line characters before its line end.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_reader.h"

namespace tabulate {

// The record geometry.
struct Geometry {
  static constexpr int kCellWidth = 32;         // the only cell width the suite writes
  static constexpr int kMaxCellsPerLine = 250;  // cells per line never exceed this

  int total_cells = 0;       // cells per group
  int cells_per_line = 0;    // cell slots per line
  int width = kCellWidth;    // characters per cell
  std::vector<int> lengths;  // break variable lengths, in break order
  int break_length = 0;      // B, the sum of the lengths

  // The geometry the first pass writes: cells per line the total, at most 250.
  static Geometry of(int total_cells, const std::vector<int>& lengths);

  int lines_per_group() const { return (total_cells + cells_per_line - 1) / cells_per_line; }
  // Characters of a line before its line end.
  int line_chars() const { return break_length + 3 + cells_per_line * width; }
  // The record length as the sort and the batch count it: the line end is one byte.
  int record_length() const { return line_chars() + 1; }
  // Start (0-based) of break text i within the key.
  int text_start(int i) const;
};

// The code argument: "%04d%03d%02d%1d" of total cells, cells per line, cell width
// and number of break variables, cut to ten characters.
std::string code_argument(const Geometry& g);
// The lengths argument: each break length "%02d" cut to two characters, in order.
std::string lengths_argument(const Geometry& g);

// Decodes a code argument: characters 1-4 total cells, 5-7 cells per line, 8-9 the
// cell width (all digits), and, when with_count, character 10 the number of break
// variables, whose lengths follow in `lengths` two digits each. Without the count
// the lengths come from the caller (the printer reads them from "baseinfo").
// Anything else than at least one cell, one cell per line, width 32 and lengths of
// 1 to 99 gives nullopt. Characters after those used are ignored.
std::optional<Geometry> decode_geometry(std::string_view code, bool with_count,
                                        std::string_view lengths = {});

// Reads the groups of an accumulation file one at a time; owns nothing but its
// buffers (the file and the geometry stay the caller's).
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

 private:
  const Geometry& geometry_;
  core::LineReader reader_;
  std::string key_;
  std::vector<double> cells_;
};

// Writes groups to an accumulation file (which stays the caller's). Each line is
// built in one buffer and written with one fwrite; nothing is allocated per group.
class GroupWriter {
 public:
  // What a cell that is not a finite number becomes. "%32.10f" writes it as "inf"
  // or "nan" right-aligned in 32 characters, so the record keeps its length.
  enum class NonFinite {
    kRefuse,  // stop as for a cell that does not fit (the first pass)
    kWrite,   // write it as "%32.10f" does (the roll-up passes on what it sums)
  };

  GroupWriter(std::FILE* out, const Geometry& geometry, NonFinite non_finite);
  GroupWriter(const GroupWriter&) = delete;
  GroupWriter& operator=(const GroupWriter&) = delete;

  // Writes one group: for each line the key (B characters; a shorter key is
  // blank-padded, a longer one cut) and the line number ("%s%03d"), then the next
  // cells "%32.10f" and, past the last cell, 32 blanks per slot, then a line end.
  // cells holds at least total_cells values. A cell whose text is not 32 characters
  // stops the run (core::Failure, status -1) with "Cell value does not fit 32
  // characters : brkcomb KEY\n"; the lines before the one that holds it are written.
  void write(std::string_view key, const std::vector<double>& cells);

 private:
  std::FILE* out_;
  const Geometry& geometry_;
  NonFinite non_finite_;
  std::vector<char> line_;
};

}  // namespace tabulate
