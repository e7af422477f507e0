/*
 * Prints one group's table at a time from layout lines that are compiled once. The constructor
 * records where each break text starts in the key and indexes the descriptions by break variable
 * and code. It also parses each layout text into fields, and a field's errors are kept until the
 * field is printed. print compares the break texts with the previous group's to get the change
 * level r, flushes any pending trailer lines, writes the sdr header once and prints the lines
 * whose markers r reaches. print_line fills each field through format_field, mirrors "Z" lines
 * into the sdr file and sends cell fields to the CSV file. Page counters, previous texts and the
 * trailer level persist across calls.
 */
#include "tables/table_printer.h"

#include <algorithm>
#include <cstdarg>

#include "core/failure.h"
#include "tables/print_texts.h"

namespace tables {

namespace {

constexpr int kMaxDigits = 13;
constexpr char kAllValues = 'Z';
// A first group whose break texts are all twelve blanks matches this start, so its r is 0; the
// first table still prints every capital line through first_table_.
constexpr int kInitialPreviousBlanks = 12;

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }
bool is_small(char c) { return c >= 'a' && c <= 'z'; }

// Appends printf output to out (C locale, any length).
void append_format(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void append_format(std::string& out, const char* fmt, ...) {
  char buf[512];
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  // vsnprintf uses up args, so the copy is kept for a second pass; output of 512 characters or
  // more is written straight into out, sized n + 1 for the NUL and then trimmed back to n. When n
  // is 0 or negative, nothing is appended.
  int n = std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  if (n > 0 && static_cast<size_t>(n) < sizeof buf) {
    out.append(buf, static_cast<size_t>(n));
  } else if (n > 0) {
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data() + at, static_cast<size_t>(n) + 1, fmt, copy);
    out.resize(at + static_cast<size_t>(n));
  }
  va_end(copy);
}

// Appends text left-aligned in width columns, cut to width ("%-w.ws").
void append_left(std::string& out, std::string_view text, int width) {
  // A negative width counts as 0 columns.
  size_t w = static_cast<size_t>(std::max(width, 0));
  text = text.substr(0, w);
  out.append(text);
  out.append(w - text.size(), ' ');
}

// Appends text right-aligned in width columns, never cut ("%ws").
void append_right(std::string& out, std::string_view text, int width) {
  // A text longer than the width is appended whole.
  if (text.size() < static_cast<size_t>(width))
    out.append(static_cast<size_t>(width) - text.size(), ' ');
  out.append(text);
}

// Digits before the decimal point as the width check counts them.
int digits_before_point(double value) {
  // For example, 12345.6 gives 5, while any value below 10, negatives included, gives 1; the count
  // stops at 13.
  int d = 1;
  while (value >= 10 && d < kMaxDigits) {
    value /= 10;
    ++d;
  }
  return d;
}

void write(std::FILE* f, std::string_view text) { std::fwrite(text.data(), 1, text.size(), f); }

}  // namespace

TablePrinter::TablePrinter(const BaseInfo& info, const tabulate::PrintSections& sections,
                           std::FILE* print, std::FILE* sdr, PrintStyle style)
    : info_(info), print_(print), sdr_(sdr), style_(std::move(style)) {
  const auto& breaks = info_.breaks();
  // Starts are running sums of the lengths: lengths 4, 2 and 3 give starts 0, 4 and 6 in the key.
  int start = 0;
  for (const BreakVariable& b : breaks) {
    text_starts_.push_back(start);
    start += b.length;
  }
  previous_.assign(breaks.size(), std::string(kInitialPreviousBlanks, ' '));
  descriptions_.resize(breaks.size());
  for (const tabulate::Description& d : sections.descriptions) {
    int b = info_.find_break(d.variable);
    // try_emplace keeps the first text for a repeated variable and code, and descriptions of a
    // name that is not a break variable are dropped.
    if (b >= 0) descriptions_[static_cast<size_t>(b)].try_emplace(d.code, d.text);
  }
  layout_texts_.reserve(sections.layout.size());
  // Every text is stored before any line is compiled, because each Line::body views one of these
  // strings; layout_texts_ must not change after this point.
  for (const tabulate::LayoutLine& l : sections.layout) layout_texts_.push_back(l.text);
  for (const std::string& t : layout_texts_) lines_.push_back(compile_line(t));
}

TablePrinter::Line TablePrinter::compile_line(std::string_view text) const {
  Line line;
  // An empty text yields a line with marker ' ', which print never prints.
  if (text.empty()) return line;
  line.marker = text.back();
  std::string_view body = text.substr(0, text.size() - 1);
  line.body = body;
  for (size_t pos = 0; pos < body.size(); ++pos) {
    char c = body[pos];
    if (c != '#' && c != '@') continue;
    if (c == '#') ++line.hashes;
    Field f;
    f.pos = pos;
    f.mark = c;
    // For example, "#TOT0102 rest" gives the reference "TOT0102" with width 8.
    size_t end = body.find(' ', pos + 1);
    if (end == std::string_view::npos) end = body.size();
    std::string_view ref = body.substr(pos + 1, end - pos - 1);
    f.reference = std::string(ref);
    f.width = static_cast<int>(ref.size()) + 1;
    // The name, then up to two subscripts of two digits.
    size_t i = 0;
    while (i < ref.size() && is_letter(ref[i])) ++i;
    std::string_view name = ref.substr(0, i);
    int subscripts[2] = {1, 1};
    // "TOT0102" gives name TOT with s1 1 and s2 2. "TOT01_x" gives s1 1 and leaves s2 at 1. "TOT1"
    // records status 1, and the error stops further subscripts.
    for (int s = 0; s < 2 && f.error.empty(); ++s) {
      if (i >= ref.size() || ref[i] == '_') break;
      if (i + 1 < ref.size() && is_digit(ref[i]) && is_digit(ref[i + 1])) {
        subscripts[s] = (ref[i] - '0') * 10 + (ref[i + 1] - '0');
        i += 2;
      } else {
        f.error = core::format(text::kInvalidSubscript, f.reference.c_str());
        f.error_status = 1;
      }
    }
    f.s1 = subscripts[0];
    f.s2 = subscripts[1];
    if (f.error.empty()) {
      // Break variables are searched first, so a name that is also an item resolves to the break
      // variable.
      f.break_index = info_.find_break(name);
      if (f.break_index < 0) f.item = info_.find_item(name);
      if (f.break_index < 0 && f.item < 0) {
        f.error = core::format(text::kUnrecognizedLayout, f.reference.c_str());
        f.error_status = -1;
      }
      if (f.item >= 0) {
        f.shown_width = f.width;
        f.decimals = info_.items()[static_cast<size_t>(f.item)].decimals;
        if (static_cast<size_t>(f.item) < style_.two_decimals_wider.size() &&
            style_.two_decimals_wider[static_cast<size_t>(f.item)]) {
          f.shown_width += 1;
          f.decimals = 2;
        }
        f.format = core::format(text::kCellFieldFormat, f.shown_width, f.decimals);
      }
    }
    line.fields.push_back(std::move(f));
    // Moving back by one lets the loop's ++pos land on the blank or the end that closed the
    // reference.
    pos = end - 1;  // the loop steps past the reference
  }
  return line;
}

std::vector<TablePrinter::CellField> TablePrinter::cell_fields() const {
  std::vector<CellField> out;
  for (const Line& line : lines_)
    for (const Field& f : line.fields)
      if (f.mark == '#' && f.item >= 0 && f.error.empty()) out.push_back({f.item, f.s1, f.s2});
  return out;
}

std::string_view TablePrinter::break_text(int i) const {
  // The view points into key_, so it holds only as long as the key passed to print.
  return key_.substr(static_cast<size_t>(text_starts_[static_cast<size_t>(i)]),
                     static_cast<size_t>(info_.breaks()[static_cast<size_t>(i)].length));
}

void TablePrinter::new_page() {
  write(print_, text::kFormFeed);
  lines_on_page_ = 0;
  ++page_;
  const std::string blanks(text::kPageHeaderBlanks, ' ');
  std::fprintf(print_, text::kPageHeader, blanks.c_str(), blanks.c_str(), blanks.c_str(),
               blanks.c_str(), page_);
}

void TablePrinter::print(std::string_view key, const std::vector<double>& cells) {
  key_ = key;
  cells_ = &cells;
  const int n = static_cast<int>(info_.breaks().size());

  // table_length_ is 0 until the first table has been measured, so before that the check compares
  // lines_on_page_, which starts at 1, with the page limit.
  if (lines_on_page_ + table_length_ > text::kPageLines) new_page();

  // r is n - 1 - i for the first break text that changed: with n = 3 and a change at i = 1, r = 1.
  // If no text changed, r stays 0.
  int r = 0;
  for (int i = 0; i < n; ++i) {
    if (break_text(i) != previous_[static_cast<size_t>(i)]) {
      r = n - 1 - i;
      break;
    }
  }
  // The previous texts are updated only after the comparison, so the next group is compared with
  // this one.
  for (int i = 0; i < n; ++i) previous_[static_cast<size_t>(i)].assign(break_text(i));

  // trailer_level_ starts at 10, which r reaches only with eleven or more break variables, so
  // trailers normally print only after a small-letter line has set the level.
  if (r == trailer_level_) {
    bool any = false;
    for (const Line& line : lines_) {
      if (!is_small(line.marker) || line.marker < 'z' - r) continue;
      out_.assign(line.body);
      // The blank takes the place of the marker; fields are printed as the raw reference text, not
      // filled.
      out_ += " \n";
      write(print_, out_);
      ++lines_on_page_;
      any = true;
    }
    if (any) new_page();
  }

  if (sdr_header_) {
    write_sdr_header();
    sdr_header_ = false;
  }

  for (const Line& line : lines_) {
    const char m = line.marker;
    // In the first table every capital line prints; after that, with r = 1, only "Z" and "Y" lines
    // print. A small letter in range only records r as the trailer level for later.
    if (is_capital(m) && (m >= 'Z' - r || first_table_))
      print_line(line);
    else if (is_small(m) && m >= 'z' - r)
      trailer_level_ = r;
  }

  if (first_table_) {
    // The first table's length includes the starting count of 1 and any lines printed before it on
    // the page.
    table_length_ = lines_on_page_;
    first_table_ = false;
  }
}

void TablePrinter::write_sdr_header() {
  int k = 0;
  for (const Line& line : lines_)
    if (line.marker == 'Z') k = std::max(k, line.hashes);
  out_.clear();
  for (const BreakVariable& b : info_.breaks()) append_left(out_, b.name, text::kSdrNameWidth);
  out_.append(text::kSdrHeaderBlanks, ' ');
  for (int c = 1; c <= k + 1; ++c)
    append_format(out_, text::kSdrColumnNumber, static_cast<double>(c));
  out_ += '\n';
  write(sdr_, out_);
}

void TablePrinter::print_line(const Line& line) {
  const bool to_sdr = line.marker == 'Z';
  out_.clear();
  std::string& sdr_row = sdr_row_;
  sdr_row.clear();
  size_t pos = 0;
  for (const Field& f : line.fields) {
    // This copies the literal text between the end of the previous field and this field's start.
    out_.append(line.body.substr(pos, f.pos - pos));
    format_field(f);
    out_.append(field_text_);
    if (csv_ != nullptr && f.item >= 0) write_csv_cell(f);
    if (to_sdr) {
      // The sdr prefix of break texts and the row label is built only at the first field, so a "Z"
      // line without fields leaves sdr_row empty.
      if (sdr_row.empty()) {
        for (int i = 0; i < static_cast<int>(info_.breaks().size()); ++i)
          append_left(sdr_row, break_text(i), text::kSdrNameWidth);
        append_right(sdr_row, line.body.substr(0, text::kSdrLabelWidth), text::kSdrLabelWidth);
      }
      append_right(sdr_row, field_text_, text::kSdrFieldWidth);
    }
    // The field covers the mark plus its reference, so copying resumes just past it.
    pos = f.pos + static_cast<size_t>(f.width);
  }
  out_.append(line.body.substr(std::min(pos, line.body.size())));
  out_ += '\n';
  write(print_, out_);
  ++lines_on_page_;
  if (to_sdr) {  // every printed "Z" line ends an sdr line, an empty one without fields
    sdr_row += '\n';
    write(sdr_, sdr_row);
  }
}

void TablePrinter::attach_csv(std::FILE* csv) {
  csv_ = csv;
  csv_row_.clear();
  for (size_t i = 0; i < info_.breaks().size(); ++i) {
    const std::string& name = info_.breaks()[i].name;
    csv_row_.field(name);
    // A description column is added only for break variables that have descriptions, matching the
    // columns write_csv_cell fills.
    if (!descriptions_[i].empty()) csv_row_.field(name + " description");
  }
  for (const char* title : {"item", "subscript1", "subscript2", "value"}) csv_row_.field(title);
  write(csv_, csv_row_.end());
}

std::string_view TablePrinter::description(int i) const {
  std::string_view t = break_text(i);
  // A break text made only of 'Z' characters stands for all values.
  if (std::all_of(t.begin(), t.end(), [](char c) { return c == kAllValues; }))
    return text::kAllValuesText;
  const auto& codes = descriptions_[static_cast<size_t>(i)];
  // The transparent std::less<> comparator lets a string_view be looked up without building a
  // string.
  auto found = codes.find(t);
  return found != codes.end() ? std::string_view(found->second) : std::string_view();
}

void TablePrinter::write_csv_cell(const Field& f) {
  csv_row_.clear();
  for (int i = 0; i < static_cast<int>(info_.breaks().size()); ++i) {
    csv_row_.field(break_text(i));
    if (!descriptions_[static_cast<size_t>(i)].empty()) csv_row_.field(description(i));
  }
  csv_row_.field(info_.items()[static_cast<size_t>(f.item)].name);
  csv_row_.field(f.s1);
  csv_row_.field(f.s2);
  double value = (*cells_)[static_cast<size_t>(info_.cell_offset(f.item, f.s1, f.s2))];
  csv_value_.clear();
  // The value uses the field's decimals but no width, so it is never cut as the printed field can
  // be.
  append_format(csv_value_, "%.*f", f.decimals, value);
  csv_row_.field(csv_value_);
  write(csv_, csv_row_.end());
}

void TablePrinter::format_field(const Field& f) {
  // Reference errors recorded by compile_line stop the run here, the first time the field is
  // printed.
  if (!f.error.empty()) core::fail(f.error_status, f.error);
  field_text_.clear();
  if (f.break_index >= 0) {
    std::string_view t = break_text(f.break_index);
    if (f.mark == '@') {
      if (std::all_of(t.begin(), t.end(), [](char c) { return c == kAllValues; })) {
        t = text::kAllValuesText;
      } else {
        const auto& codes = descriptions_[static_cast<size_t>(f.break_index)];
        auto found = codes.find(t);
        if (found != codes.end())
          t = found->second;
        else if (!style_.code_without_description)
          t = {};
      }
    }
    append_left(field_text_, t, f.width);
    return;
  }
  const TableItem& item = info_.items()[static_cast<size_t>(f.item)];
  double value = (*cells_)[static_cast<size_t>(info_.cell_offset(f.item, f.s1, f.s2))];
  const int width = f.shown_width;
  // With width 8 and 2 decimals, 12345.67 needs 5 + 1 + 2 = 8 and passes, while 123456.7 needs 9
  // and stops the run. A minus sign is not counted, and any longer text is cut at its right end
  // below.
  if (width < digits_before_point(value) + 1 + f.decimals)
    core::fail(-1, core::format(text::kSpaceInsufficient, item.name.c_str()));
  append_format(field_text_, f.format.c_str(), value);
  if (field_text_.size() > static_cast<size_t>(width))
    field_text_.resize(static_cast<size_t>(width));
}

}  // namespace tables
