#include "work/work_file.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "core/failure.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"
#include "core/output_policy.h"

namespace work {

namespace {
// Messages every work-file builder shares, each with status 1.
constexpr const char* kNoLevel = "Format file %s describes no level !\n";         // its name
constexpr const char* kNotALevel = "Level %d is not a level of format file %s !\n";
constexpr const char* kWorkFileOpenError = "Work File-%02d open error\n";         // file number
constexpr const char* kWorkFileWriteError = "Work File-%02d write error\n";       // file number
}  // namespace

void open_format(core::FormatTables& format, const std::string& name, const char* missing_message) {
  core::InputFile file(name);
  if (!file) core::fail(1, missing_message);
  format.load(file.get(), name);
  if (format.nlev() == 0)
    core::fail(1, core::format(kNoLevel, name.c_str()));
}

// ---- SSU intake ----------------------------------------------------------------

SsuIntake::SsuIntake(const IntakeRules& rules, const core::FormatTables& format,
                     std::string format_name)
    : rules_(rules), format_(format), format_name_(std::move(format_name)), ssu_(format, log_) {
  previous_line_.reserve(rules_.line_capacity);
}

void SsuIntake::run(std::FILE* data, const Process& process) {
  core::LineReader reader(data);
  std::string_view line;
  bool ended;
  while (reader.next(line, ended, rules_.line_capacity)) take(line, ended, process);
  // The last SSU; an empty file is one SSU without records (the builders report
  // its missing level-01 record).
  quoted_ = previous_line_;
  if (previous_ended_) quoted_ += '\n';
  current_line_ = quoted_;
  ++ssus_;
  process(ssu_);
  ssu_.reset();
}

void SsuIntake::take(std::string_view line, bool ended, const Process& process) {
  if (!core::field_equals(line, 9, 5, rules_.round_schedule))
    core::fail(rules_.round_status, rules_.round_message);
  if (rules_.type_column > 0) {
    std::string_view type = core::field(line, rules_.type_column, 1);
    if (type.empty() || type[0] != rules_.type_value) core::fail(1, rules_.type_message);
  }
  if (rules_.skip_duplicates && !first_) {
    core::ColumnSpan item = format_.item_field();
    int end = item.start + item.width - 1;  // the last column of the item field
    if (end < 1) end = 1;
    bool same = true;
    for (int c = 1; c <= end && same; ++c) {
      std::string_view a = core::field(line, c, 1), b = core::field(previous_line_, c, 1);
      same = (a.empty() ? ' ' : a[0]) == (b.empty() ? ' ' : b[0]);
    }
    if (same) return;
  }
  char sort[kSortKeyLength + 1];  // cut ends each piece with a NUL
  core::cut(sort, line, 4, 5);
  core::cut(sort + 5, line, 31, 11);
  if (!first_ && std::memcmp(previous_sort_, sort, kSortKeyLength) > 0) {
    quoted_.assign(line);
    if (ended) quoted_ += '\n';
    core::fail(1, core::format(rules_.not_sorted, (previous_line_ + (previous_ended_ ? "\n" : "")).c_str(),
                               quoted_.c_str()));
  }
  format_.ssu_key(line, ssu_key_);
  if (!first_ && ssu_key_ != previous_ssu_key_) {
    quoted_.assign(line);
    if (ended) quoted_ += '\n';
    current_line_ = quoted_;
    ++ssus_;
    process(ssu_);
    ssu_.reset();
  }
  // Checked last, where the record joins a list: an out-of-order record gets the
  // not-sorted message, and the SSU it ends is written first.
  const int level = format_.level_of(line);
  if (level < 0 || level >= format_.build().levels)
    core::fail(1, core::format(kNotALevel, level, format_name_.c_str()));
  ++records_;
  ssu_.add_record(level, line.substr(0, std::min(line.size(), rules_.node_length)));
  previous_line_.assign(line);
  previous_ended_ = ended;
  previous_ssu_key_.swap(ssu_key_);
  std::memcpy(previous_sort_, sort, kSortKeyLength);
  first_ = false;
}

std::string_view record_or_blank(core::Ssu& ssu, int level, int item) {
  if (!ssu.find(level, item)) return {};
  return ssu.current();
}

std::string_view column_text(const core::FormatTables& format, std::string_view record, int level,
                             int c) {
  core::ColumnSpan span = format.column(level, c);
  return core::field(record, span.start, span.width);
}

double column_number(const core::FormatTables& format, std::string_view record, int level, int c) {
  std::string_view text = column_text(format, record, level, c);
  if (core::is_blank(text)) return 0;
  return core::parse_real(text);
}

// ---- State codes -----------------------------------------------------------------

const char* renumbered_state_code(int state) {
  static constexpr const char* kCodes[36] = {
      nullptr, "11", "10", "22", "31", "27", "09", "06", "23", "28", "04", "24",
      "02",    "20", "17", "19", "26", "18", "03", "29", "12", "21", "05", "15",
      "08",    "33", "32", "16", "01", "13", "07", "34", "14", "25", "35", "30",
  };
  return state >= 1 && state <= 35 ? kCodes[state] : nullptr;
}

// ---- Work records ----------------------------------------------------------------

WorkLine& WorkLine::field(std::string_view record, int start, int width) {
  std::string_view part = core::field(record, start, width);
  text_.append(part);
  if (width > 0 && part.size() < static_cast<std::size_t>(width))
    text_.append(static_cast<std::size_t>(width) - part.size(), ' ');
  return *this;
}

WorkLine& WorkLine::put(const char* format, ...) {
  char buf[128];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  if (n < 0) return *this;
  if (static_cast<std::size_t>(n) < sizeof buf) {
    text_.append(buf, static_cast<std::size_t>(n));
    return *this;
  }
  // A rendering longer than the buffer (a huge amount): written whole all the same.
  const std::size_t at = text_.size();
  text_.resize(at + static_cast<std::size_t>(n) + 1);
  va_start(args, format);
  std::vsnprintf(text_.data() + at, static_cast<std::size_t>(n) + 1, format, args);
  va_end(args);
  text_.resize(at + static_cast<std::size_t>(n));
  return *this;
}

WorkLine& WorkLine::integer(int width, bool zero_pad, long long value) {
  char digits[24];
  int n = 0;
  unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                   : static_cast<unsigned long long>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  const int length = n + (value < 0 ? 1 : 0);
  const std::size_t pad = width > length ? static_cast<std::size_t>(width - length) : 0;
  if (!zero_pad) text_.append(pad, ' ');
  if (value < 0) text_.push_back('-');
  if (zero_pad) text_.append(pad, '0');
  while (n > 0) text_.push_back(digits[--n]);
  return *this;
}

WorkLine& WorkLine::whole(int width, double value) {
  // Below 9e15 in magnitude: rounded to the nearest whole number, ties to even, in
  // the current rounding mode, as printf rounds the exact value; a negative value
  // that rounds to 0 is "-0", as printf writes it. Huge values, inf and nan are left
  // to snprintf.
  if (value < 9.0e15 && value > -9.0e15) {
    const double rounded = std::nearbyint(value);
    if (rounded == 0 && std::signbit(rounded)) {
      if (width > 2) text_.append(static_cast<std::size_t>(width - 2), ' ');
      text_.append("-0");
      return *this;
    }
    return integer(width, false, static_cast<long long>(rounded));
  }
  return put("%*.0f", width, value);
}

// ---- Work files --------------------------------------------------------------------

std::string work_file_name(const std::string& base, int k) {
  return base + core::format(".%02d", k);
}

WorkFiles::WorkFiles(const std::string& workfile, int count,
                     std::initializer_list<std::string> inputs) {
  const std::string base = core::base_name(workfile);
  for (int k = 1; k <= count; ++k) names_.push_back(work_file_name(base, k));
  for (const std::string& name : names_) core::refuse_overwrite(name, inputs);
  files_.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    files_.emplace_back(names_[static_cast<std::size_t>(k - 1)]);
    if (!files_.back()) core::fail(1, core::format(kWorkFileOpenError, k));
  }
}

void WorkFiles::close() {
  int failed = 0;
  for (int k = 1; k <= count(); ++k)
    if (!files_[static_cast<std::size_t>(k - 1)].close() && failed == 0) failed = k;
  if (failed) core::fail(1, core::format(kWorkFileWriteError, failed));
}

}  // namespace work
