#include "work/work_file.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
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
    : rules_(rules),
      round_schedule_(rules.round_schedule),
      format_(format),
      format_name_(std::move(format_name)),
      ssu_(format, log_) {
  previous_line_.reserve(rules_.line_capacity);
}

void SsuIntake::run(std::FILE* data, const Process& process) {
  // The SSU key fields, neighbours joined into one span (compared in one piece).
  ssu_key_.clear();
  for (core::ColumnSpan key : format_.ssu_key_fields()) {
    if (!ssu_key_.empty() && ssu_key_.back().start + ssu_key_.back().width == key.start)
      ssu_key_.back().width += key.width;
    else
      ssu_key_.push_back(key);
  }
  // The duplicate test covers the columns up to the end of the item field.
  core::ColumnSpan item = format_.item_field();
  duplicate_span_ = {1, std::max(item.start + item.width - 1, 1)};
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
  if (!core::field_equals(line, 9, 5, round_schedule_))
    core::fail(rules_.round_status, rules_.round_message);
  if (rules_.type_column > 0) {
    std::string_view type = core::field(line, rules_.type_column, 1);
    if (type.empty() || type[0] != rules_.type_value) core::fail(1, rules_.type_message);
  }
  // The checks against the line before compare the fields in place, a short line's
  // missing tail reading as blanks.
  if (rules_.skip_duplicates && !first_ &&
      core::compare_field(line, previous_line_, duplicate_span_) == 0)
    return;
  if (!first_) {
    int order = core::compare_field(previous_line_, line, kSortFirst);
    if (order == 0) order = core::compare_field(previous_line_, line, kSortSecond);
    if (order > 0) {
      quoted_.assign(line);
      if (ended) quoted_ += '\n';
      core::fail(1, core::format(rules_.not_sorted,
                                 (previous_line_ + (previous_ended_ ? "\n" : "")).c_str(),
                                 quoted_.c_str()));
    }
  }
  if (!first_ && !same_ssu(line)) {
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
  first_ = false;
}

bool SsuIntake::same_ssu(std::string_view line) const {
  for (core::ColumnSpan key : ssu_key_)
    if (core::compare_field(line, previous_line_, key) != 0) return false;
  return true;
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

void WorkLine::grow(std::size_t n) {
  std::size_t size = buf_.size();
  while (size_ + n >= size) size *= 2;
  buf_.resize(size, ' ');
}

WorkLine& WorkLine::put(const char* format, ...) {
  char buf[128];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  if (n < 0) return *this;
  if (static_cast<std::size_t>(n) < sizeof buf) return text(std::string_view(buf, static_cast<std::size_t>(n)));
  // A rendering longer than the buffer (a huge amount): written whole all the same,
  // its terminating NUL on the room kept for the line end.
  char* at = room(static_cast<std::size_t>(n));
  va_start(args, format);
  std::vsnprintf(at, static_cast<std::size_t>(n) + 1, format, args);
  va_end(args);
  return *this;
}

namespace {

// Writes the decimal digits of v (at least one) to the left of end, two at a time;
// returns where they begin. Values that fit in 32 bits take the cheaper 32-bit
// division.
template <typename Unsigned>
char* digits_before(char* end, Unsigned v) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  while (v >= 100) {
    const unsigned pair = static_cast<unsigned>(v % 100) * 2;
    v /= 100;
    *--end = kPairs[pair + 1];
    *--end = kPairs[pair];
  }
  if (v >= 10) {
    *--end = kPairs[v * 2 + 1];
    *--end = kPairs[v * 2];
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

char* digits_before(char* end, unsigned long long v) {
  return v <= 0xffffffffULL ? digits_before<std::uint32_t>(end, static_cast<std::uint32_t>(v))
                            : digits_before<unsigned long long>(end, v);
}

}  // namespace

WorkLine& WorkLine::integer(int width, bool zero_pad, long long value) {
  // The common case, "%wd" of a value >= 0 whose digits fit in w <= 16: w blanks
  // (as one fixed 16-byte copy into the record's spare room), then the digits over
  // their right end.
  static constexpr long long kFits[17] = {0, 10, 100, 1000, 10000, 100000, 1000000,
                                          10000000, 100000000, 1000000000, 10000000000,
                                          100000000000, 1000000000000, 10000000000000,
                                          100000000000000, 1000000000000000,
                                          10000000000000000};
  if (!zero_pad && width >= 1 && width <= 16 && value >= 0 && value < kFits[width]) {
    if (size_ + 16 >= buf_.size()) grow(16);
    char* at = room(static_cast<std::size_t>(width));
    std::memcpy(at, "                ", 16);
    digits_before(at + width, static_cast<unsigned long long>(value));
    return *this;
  }
  // Every other form: the digits into a scratch buffer, then padding, sign and
  // digits into the record.
  char scratch[24];
  char* const scratch_end = scratch + sizeof scratch;
  const unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                         : static_cast<unsigned long long>(value);
  const char* first = digits_before(scratch_end, v);
  const std::size_t digits = static_cast<std::size_t>(scratch_end - first);
  const std::size_t sign = value < 0 ? 1 : 0;
  const std::size_t length = digits + sign;
  const std::size_t pad = width > 0 && static_cast<std::size_t>(width) > length
                              ? static_cast<std::size_t>(width) - length
                              : 0;
  char* at = room(pad + length);
  // "%wd": blanks, sign, digits; "%0wd": sign, zeros, digits.
  char* fill = zero_pad ? at + sign : at;
  std::memset(fill, zero_pad ? '0' : ' ', pad);
  if (sign) at[zero_pad ? 0 : pad] = '-';
  std::memcpy(at + pad + sign, first, digits);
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
      if (width > 2) blanks(static_cast<std::size_t>(width - 2));
      return text("-0");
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
    blocks_.emplace_back();
    if (!files_.back()) core::fail(1, core::format(kWorkFileOpenError, k));
  }
}

void WorkFiles::flush(int k) {
  Block& block = blocks_[static_cast<std::size_t>(k - 1)];
  if (block.used == 0) return;
  std::FILE* f = files_[static_cast<std::size_t>(k - 1)].get();
  if (f) std::fwrite(block.bytes.data(), 1, block.used, f);
  block.used = 0;
}

WorkFiles::~WorkFiles() {
  for (int k = 1; k <= count(); ++k) flush(k);
}

void WorkFiles::close() {
  for (int k = 1; k <= count(); ++k) flush(k);
  int failed = 0;
  for (int k = 1; k <= count(); ++k)
    if (!files_[static_cast<std::size_t>(k - 1)].close() && failed == 0) failed = k;
  if (failed) core::fail(1, core::format(kWorkFileWriteError, failed));
}

}  // namespace work
