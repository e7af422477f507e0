// The lexical rules of the DEF file, common to the first-pass and printing readers.
//
//   - The file is read line by line as into a 512-byte buffer: a line holds at most
//     511 characters, its line end counted; the rest of a longer line comes back as a
//     further line.
//   - A line whose first character is "*" is a comment, wherever it stands.
//   - A line of nothing but blanks (the blank character only) is skipped.
//   - A line whose first character is "#" is a section header: the keyword follows
//     the "#" at once, then blanks and a decimal number.
//   - Every other line is an item line of the section opened by the last header;
//     its items are separated by one or more blanks (or tabs) and hold no blank.
#pragma once

#include <cstdio>
#include <string_view>

#include "core/line_reader.h"

namespace tabulate {

struct DefLine {
  std::string_view text;  // without the line end; valid until the next call
  bool ended = false;     // a line end followed the text
  bool header = false;    // first character "#"
};

class DefLines {
 public:
  static constexpr size_t kLineCapacity = 511;
  // Reads from file, which stays owned by the caller.
  explicit DefLines(std::FILE* file) : reader_(file) {}
  DefLines(const DefLines&) = delete;
  DefLines& operator=(const DefLines&) = delete;

  // The next header or item line (comments and blank lines skipped); false at the end.
  bool next(DefLine& line);

 private:
  core::LineReader reader_;
};

// A section header: the keyword (the characters after "#" up to the first blank)
// and its number; has_number is false when no decimal number follows the keyword.
struct DefHeader {
  std::string_view keyword;
  bool has_number = false;
  long long number = 0;
};
DefHeader parse_header(std::string_view line);

// The items of an item line. At most kMaxItems are kept (a 511-character line holds
// at most 256 items).
class DefItems {
 public:
  static constexpr int kMaxItems = 256;
  explicit DefItems(std::string_view line);
  int size() const { return count_; }
  // Item i, or an empty text when the line has fewer items.
  std::string_view operator[](int i) const { return i < count_ ? items_[i] : std::string_view(); }

 private:
  std::string_view items_[kMaxItems];
  int count_ = 0;
};

// True for the characters that separate items.
inline bool is_item_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace tabulate
