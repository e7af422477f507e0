/*
 * Reads DEF-file lines for the section readers, skipping comment and blank lines, and splits
 * header and item lines into views that point into the current line. The views stay valid only
 * until the next call to DefLines::next.
 */
#include "tabulate/def_file.h"

#include "core/fixed_width.h"

namespace tabulate {

bool DefLines::next(DefLine& line) {
  std::string_view text;
  bool ended;
  // A line longer than kLineCapacity comes back in pieces, and each piece is judged again as a
  // comment, a blank line or a header.
  while (reader_.next(text, ended, kLineCapacity)) {
    if (!text.empty() && text[0] == '*') continue;
    if (core::is_blank(text)) continue;
    line.text = text;
    line.ended = ended;
    line.header = text[0] == '#';
    return true;
  }
  return false;
}

DefHeader parse_header(std::string_view line) {
  DefHeader h;
  size_t i = line.empty() || line[0] != '#' ? 0 : 1;
  size_t k = i;
  while (k < line.size() && !is_item_separator(line[k])) ++k;
  h.keyword = line.substr(i, k - i);
  while (k < line.size() && is_item_separator(line[k])) ++k;
  size_t d = k;
  // A sign counts only when a digit follows it, so "#NBRK -" leaves has_number false; parse_int
  // gets the text from the sign onward.
  if (d < line.size() && (line[d] == '+' || line[d] == '-')) ++d;
  if (d < line.size() && line[d] >= '0' && line[d] <= '9') {
    h.has_number = true;
    h.number = core::parse_int(line.substr(k));
  }
  return h;
}

DefItems::DefItems(std::string_view line) {
  size_t i = 0;
  // Items beyond kMaxItems are dropped.
  while (i < line.size() && count_ < kMaxItems) {
    while (i < line.size() && is_item_separator(line[i])) ++i;
    if (i >= line.size()) break;
    size_t k = i;
    while (k < line.size() && !is_item_separator(line[k])) ++k;
    items_[count_++] = line.substr(i, k - i);
    i = k;
  }
}

}  // namespace tabulate
