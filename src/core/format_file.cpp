/*
 * Reads a format file line by line into offset tables. #IDN widths become cumulative offsets of
 * the identification fields, and #BRK picks which of those fields form the SSU key. #LEV and #ITM
 * give the level and item columns. Each #FMT line gives one level's column widths as cumulative
 * offsets, counted from just past the level field. load checks afterwards that the file held text
 * and all four key lines; load_text feeds lines without those checks. A later #IDN, #BRK, #LEV or
 * #ITM line replaces an earlier one.
 */
#include "core/format_file.h"

#include "core/failure.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"

namespace core {

namespace {

// Splits text into blank-separated words (tabs and a trailing CR count as blanks).
template <typename F>
void for_each_word(std::string_view text, F&& f) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
    // Runs of blanks give no empty words.
    if (i > start) f(text.substr(start, i - start));
  }
}

// The numbers of a line; widths and positions are kept within 0 .. 1000000 so that
// no sum of them can overflow.
std::vector<int> numbers_of(std::string_view text) {
  std::vector<int> out;
  for_each_word(text, [&](std::string_view w) {
    int32_t n = parse_int(w);
    // Negative numbers become 0, so no width or position is negative.
    out.push_back(n < 0 ? 0 : n > 1000000 ? 1000000 : n);
  });
  return out;
}

// Running sums of widths stop at 100 million, so that no column arithmetic overflows.
int capped_sum(int a, int b) {
  int64_t sum = int64_t{a} + b;
  return sum > 100000000 ? 100000000 : static_cast<int>(sum);
}

}  // namespace

void FormatTables::load(std::FILE* file, const std::string& name) {
  LineReader reader(file);
  std::string_view line;
  bool any_text = false;
  while (reader.next(line)) {
    // A file of blanks and line ends only counts as empty.
    if (!any_text && line.find_first_not_of(" \r\n") != std::string_view::npos) any_text = true;
    read_line(line);
  }
  // After a read error the emptiness and key-line checks are skipped.
  if (std::ferror(file)) return;  // a file that cannot be read (a folder) is the caller's to report
  if (!any_text) fail(1, "Format File " + name + " is empty\n");
  // The first missing keyword in this order is named. #BRK counts as missing when none of its
  // numbers picks a non-empty #IDN field.
  const char* missing = idn_.size() < 2         ? "#IDN"
                        : ssu_key_width() == 0 ? "#BRK"
                        : level_.width <= 0     ? "#LEV"
                        : item_.width <= 0      ? "#ITM"
                                                : nullptr;
  if (missing) fail(1, "Format File " + name + " has no complete " + missing + " line\n");
}

void FormatTables::load_text(std::string_view text) {
  while (!text.empty()) {
    size_t lf = text.find('\n');
    read_line(text.substr(0, lf));
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
  }
}

void FormatTables::read_line(std::string_view line) {
  std::string_view keyword;
  size_t rest_at = 0;
  for_each_word(line, [&](std::string_view w) {
    if (keyword.empty()) {
      keyword = w;
      // rest_at is just past the keyword, so the keyword's own text is never read as a number.
      rest_at = static_cast<size_t>(w.data() + w.size() - line.data());
    }
  });
  std::vector<int> numbers = numbers_of(line.substr(rest_at));
  if (keyword == "#IDN") {
    idn_.assign(1, 0);
    // For example, "#IDN 2 3 4" gives {0, 2, 5, 9}, so field k covers columns idn_[k-1]+1 to
    // idn_[k].
    for (int w : numbers) idn_.push_back(capped_sum(idn_.back(), w));
  } else if (keyword == "#BRK") {
    brk_ = numbers;
  } else if (keyword == "#LEV" || keyword == "#ITM") {
    // A missing start reads as 1, and a missing width as 0, which means no field.
    ColumnSpan span{numbers.size() > 0 ? numbers[0] : 1, numbers.size() > 1 ? numbers[1] : 0};
    (keyword == "#LEV" ? level_ : item_) = span;
  } else if (keyword == "#FMT") {
    if (numbers.empty()) return;
    int level = numbers[0];
    // The level is read again unclamped: a level of -1 clamps to 0 in numbers but reads -1 here,
    // so it fails like a level past the last.
    if (parse_int(line.substr(rest_at)) != level || level >= build_->levels)
      fail(1, "Too many Levels ! \n");
    // The tables are sized to the build's level count on the first #FMT line.
    if (tables_.size() < static_cast<size_t>(build_->levels)) {
      tables_.resize(build_->levels);
      present_.resize(build_->levels, false);
    }
    std::vector<int>& table = tables_[level];
    // For example, "#FMT 3 5 10" gives {0, 5, 15}: two columns, of widths 5 and 10.
    table.assign(1, 0);
    for (size_t i = 1; i < numbers.size(); ++i) table.push_back(capped_sum(table.back(), numbers[i]));
    if (level > 0) ++nlev_;
    present_[level] = true;
  }
}

bool FormatTables::has_level(int level) const {
  return level >= 0 && static_cast<size_t>(level) < present_.size() && present_[level];
}

int FormatTables::column_count(int level) const {
  if (!has_level(level)) return 0;
  return static_cast<int>(tables_[level].size()) - 1;
}

ColumnSpan FormatTables::column(int level, int c) const {
  // Columns start right after the level field. With level at 3 width 2 and table {0, 5, 15},
  // column 2 starts at 5 + 5 = 10 with width 10.
  ColumnSpan span{level_.start + level_.width, 0};
  if (c < 1 || c > column_count(level)) return span;
  const std::vector<int>& table = tables_[level];
  span.start += table[c - 1];
  span.width = table[c] - table[c - 1];
  // A span that would start before column 1 is returned with width 0.
  if (span.width < 0 || span.start < 1) span.width = 0;  // negative widths describe nothing
  return span;
}

void FormatTables::ssu_key(std::string_view record, std::string& key) const {
  key.clear();
  int fields = static_cast<int>(idn_.size()) - 1;
  for (int k : brk_) {
    // Break numbers outside the #IDN fields, or naming an empty field, are skipped here and in the
    // two functions below, so all three agree.
    if (k < 1 || k > fields) continue;
    int from = idn_[k - 1], to = idn_[k];
    if (to <= from) continue;
    std::string_view part = field(record, from + 1, to - from);
    key.append(part);
    // A short record's missing tail is padded with blanks, so the key is always ssu_key_width()
    // long.
    key.append(static_cast<size_t>(to - from) - part.size(), ' ');
  }
}

std::vector<ColumnSpan> FormatTables::ssu_key_fields() const {
  std::vector<ColumnSpan> fields;
  int count = static_cast<int>(idn_.size()) - 1;
  for (int k : brk_)
    if (k >= 1 && k <= count && idn_[k] > idn_[k - 1])
      fields.push_back(ColumnSpan{idn_[k - 1] + 1, idn_[k] - idn_[k - 1]});
  return fields;
}

int FormatTables::ssu_key_width() const {
  int fields = static_cast<int>(idn_.size()) - 1, width = 0;
  for (int k : brk_)
    if (k >= 1 && k <= fields && idn_[k] > idn_[k - 1])
      width = capped_sum(width, idn_[k] - idn_[k - 1]);
  return width;
}

}  // namespace core
