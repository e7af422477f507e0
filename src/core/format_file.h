// The format file of a schedule (".fmt") and the tables read from it.
//
// A format file is read line by line; a line whose first blank-delimited word is
// none of the keywords below is ignored (comments, empty lines):
//   #IDN w1 .. wn     identification fields from column 1, of widths w1 .. wn
//   #BRK k1 .. km     the SSU key: identification fields k1 .. km joined in order
//   #LEV p w          the level field: column p, w characters
//   #ITM p w          the item field: column p, w characters
//   #FMT L w1 .. wn   level L: n fields (columns 1 .. n of the level) directly after
//                     the level field, of widths w1 .. wn
// The level of a #FMT line is the whole word after the keyword (levels 10 to 15
// exist); its widths are the words after it. Words are separated by blanks; a word
// that is not a number reads as 0.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/core_build.h"
#include "core/fixed_width.h"

namespace core {

class FormatTables {
 public:
  explicit FormatTables(const CoreBuild& build) : build_(&build) {}

  // load_format: reads the whole format file named name. A #FMT level outside the
  // build's tables throws Failure "Too many Levels ! \n" (status 1). A damaged file
  // is refused (status 1) rather than used: one holding nothing but blanks and line
  // ends ("Format File NAME is empty\n"), and one without a complete #IDN, #BRK,
  // #LEV or #ITM line ("Format File NAME has no complete #BRK line\n" and so on:
  // #IDN with a width, #BRK naming an #IDN field, #LEV and #ITM with a width).
  void load(std::FILE* file, const std::string& name);
  // The same from a text, without the checks of a whole file (tests, parts).
  void load_text(std::string_view text);

  const CoreBuild& build() const { return *build_; }
  int nlev() const { return nlev_; }          // #FMT lines whose level is above 0
  ColumnSpan level_field() const { return level_; }
  ColumnSpan item_field() const { return item_; }

  // True if level L has a #FMT line.
  bool has_level(int level) const;
  // Number of columns (fields) of level L; 0 for a level without a #FMT line.
  int column_count(int level) const;
  // Record position of column c of level L: it starts at column p + w + E[c-1] and
  // is E[c] - E[c-1] wide (p, w: the level field). A level or column that the
  // format file does not describe gives width 0.
  ColumnSpan column(int level, int c) const;

  // The record's level field as a whole number.
  int level_of(std::string_view record) const { return int_at(record, level_.start, level_.width); }
  // The SSU key of a record: the #BRK identification fields joined (appended to key,
  // which is cleared first). Parts past the end of a short record read as blanks.
  void ssu_key(std::string_view record, std::string& key) const;
  // Total width of the SSU key.
  int ssu_key_width() const;
  // The record fields that make the SSU key, in #BRK order.
  std::vector<ColumnSpan> ssu_key_fields() const;

 private:
  void read_line(std::string_view line);

  const CoreBuild* build_;
  std::vector<int> idn_{0};               // idn_[i]: end offset of identification field i
  std::vector<int> brk_;                  // SSU key: identification field numbers
  ColumnSpan level_{1, 0};
  ColumnSpan item_{1, 0};
  std::vector<std::vector<int>> tables_;  // per level: E[0] = 0, E[c] = w1 + .. + wc
  std::vector<bool> present_;
  int nlev_ = 0;
};

}  // namespace core
