/*
 * Classes the records of a work file into weighted fractiles, one domain at a time, in two reads
 * of the input. run_fractile checks the arguments into FractileOptions, and FractileRun::run opens
 * the three work files. first_pass writes a "rejfrac" line per record and calls close_domain at
 * every change of domain key and at the end of input. close_domain reads "rejfrac" back through
 * set_boundaries, which writes boundaries and limits, then empties "rejfrac" for the next domain.
 * read_boundaries loads "brklevel_fractile" into two parallel vectors, and second_pass uses these
 * and the void domains to append each record's class code.
 */
#include "fractile/fractile_run.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <unordered_set>

#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"
#include "core/output_policy.h"

namespace fractile {

namespace {

// Messages of the fractile builds, with their exit statuses.
namespace text {
// The usage text after its first line (the build's), with the build's "xxxyy" line
// in the middle.
constexpr const char* kUsageHead =
    "If fractiles are to be computed at break-levels,\n"
    "then please use 6 arguments in command line,\n"
    " i.e. after input file name, give break_var_spec. \n";
constexpr const char* kUsageTail =
    "For decile, give fractile_interval as 10\n"
    "If populn. variable is not directly available, compute\n"
    "it within mult() function and sprintf the computed value in the\n"
    "input record, as per popln_var_spec.  Input file must be\n"
    "sorted on the Break_variables and fractile_variable.\n";            // -1
constexpr const char* kDataOpenError = "Data File open error\n";         // -1
constexpr const char* kTempOpenError1 = "Temp file open error-1\n";      // -1
constexpr const char* kLimitsOpenError = "fr_mpce file open error\n";    // -2
constexpr const char* kInputVoid = "Input file void\n";                  // -1
constexpr const char* kTempOpenError2 = "Temp file open error-2\n";      // -1
constexpr const char* kNoMemory7 = "NO Memory-7\n";                      // -1
constexpr const char* kNoMemory71 = "NO Memory-71\n";                    // -1
constexpr const char* kTempOpenError3 = "Temp file open error-3\n";      // -1
constexpr const char* kDataOpenError2 = "Data File open error-2\n";      // -1
constexpr const char* kOutputOpenError = "Output File open error\n";     // -1
constexpr const char* kVoidDomain = "%s - This Break Domain is Void\n";  // goes on
// Ours: a field specification that is not five digits naming a field (-1), and
// the warning on a domain split in two (status unchanged).
constexpr const char* kBadFieldText =
    "Field specification %s: give the starting column (3 digits) and the length "
    "(2 digits) as xxxyy\n";
constexpr const char* kDomainComesBack =
    "Input not sorted by domain: domain %s comes back after another domain\n";
}  // namespace text

// All three work files are named in the current folder, not next to the input.
constexpr const char* kRejectsName = "rejfrac";
constexpr const char* kBoundariesName = "brklevel_fractile";
constexpr const char* kLimitsName = "fr_mpce";
constexpr size_t kRecordCapacity = 499;  // characters of an input line, its line end included
// Class 100 is never closed inside the loop over a domain's lines; it is written with the domain's
// last record.
constexpr double kLast = 100;            // the threshold that closes a domain's last class

// One "rejfrac" line read back.
struct Entry {
  double number = 0;  // running record number
  double value = 0;   // the fractile variable
  double weight = 0;  // as written, to four decimals
};

// "rejfrac" line: "%8.0f %s %20.4f %20.4f\n" (number, value text, weight, running
// sum). The value text is the field as wide as its specification, so that every
// line has one length.
Entry parse_reject_line(std::string_view line, size_t value_width) {
  // Example with value width 4: "       7 0123 ..." gives number 7, then exactly four characters
  // after one blank give value 123; the rest, weight first, goes to parse_real.
  Entry e;
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  size_t j = i;
  while (j < line.size() && line[j] != ' ') ++j;
  e.number = core::parse_real(line.substr(i, j - i));
  // A line that ends at the number leaves value and weight parsed from empty text.
  std::string_view rest = j + 1 <= line.size() ? line.substr(j + 1) : std::string_view();
  e.value = core::parse_real(rest.substr(0, std::min(value_width, rest.size())));
  rest = rest.size() > value_width ? rest.substr(value_width) : std::string_view();
  e.weight = core::parse_real(rest);
  return e;
}

// The last blank-separated word of text; text keeps what lies before it.
std::string_view take_last_word(std::string_view& text) {
  // Example: "K 1      12    10" returns "10" and leaves "K 1      12    "; a second call returns
  // "12". Trailing blanks are skipped, and text made only of blanks returns empty on both sides.
  size_t end = text.find_last_not_of(' ');
  if (end == std::string_view::npos) {
    text = {};
    return {};
  }
  size_t start = text.find_last_of(' ', end);
  start = start == std::string_view::npos ? 0 : start + 1;
  std::string_view word = text.substr(start, end + 1 - start);
  text = text.substr(0, start);
  return word;
}

// A range of running record numbers.
struct Range {
  double first, last;
};

// One object per run: it holds the file handles and the tables that run's steps pass on to one
// another, so its methods only work in run's order.
class FractileRun {
 public:
  FractileRun(const FractileBuild& build, const FractileOptions& options, std::FILE* console)
      : build_(build), options_(options), console_(console) {}

  void run(const std::string& input) {
    const std::string output = input + ".ftl";
    core::InputFile in(input);
    if (!in) core::fail(-1, text::kDataOpenError);
    // All four outputs are checked before any of them is created.
    core::refuse_overwrite(kRejectsName, {input});
    core::refuse_overwrite(kBoundariesName, {input});
    core::refuse_overwrite(kLimitsName, {input});
    core::refuse_overwrite(output, {input});
    // Opened here for the first domain; every close_domain reopens it for the next domain.
    rejects_ = core::OutputFile(kRejectsName);
    if (!rejects_) core::fail(-1, text::kTempOpenError1);
    boundaries_ = core::OutputFile(kBoundariesName);
    if (!boundaries_) core::fail(-1, text::kTempOpenError1);
    limits_ = core::OutputFile(kLimitsName);
    if (!limits_) core::fail(-2, text::kLimitsOpenError);

    first_pass(in.get());
    // Closed before the second reading opens the file again.
    in.close();
    // (a file that could not be written completely: a full disk)
    if (!boundaries_.close()) core::fail(-1, text::kTempOpenError1);
    if (!limits_.close()) core::fail(-2, text::kLimitsOpenError);
    if (!rejects_.close()) core::fail(-1, text::kTempOpenError1);

    // Read only after the close above, so every boundary written in pass 1 is on disk.
    read_boundaries();
    core::InputFile again(input);
    if (!again) core::fail(-1, text::kDataOpenError2);
    core::OutputFile out(output);
    if (!out) core::fail(-1, text::kOutputOpenError);
    second_pass(again.get(), out.get());
    if (!out.close()) core::fail(-1, text::kOutputOpenError);
  }

 private:
  // The domain key of record into key_.
  void form_key(std::string_view record) {
    // Each break field is padded with blanks to its width, so a field cut short by the line end
    // keeps the key's layout. With breaks 00103 and 00502, the line "AB" gives "AB" plus four
    // blanks.
    key_.clear();
    if (options_.breaks.empty()) {
      key_ = "ALL";
      return;
    }
    for (const core::ColumnSpan& f : options_.breaks) {
      std::string_view part = core::field(record, f.start, f.width);
      key_.append(part);
      key_.append(static_cast<size_t>(f.width) - part.size(), ' ');
    }
  }

  void first_pass(std::FILE* in) {
    core::LineReader reader(in);
    std::string_view line;
    bool ended;
    // Matches the key of the no-break case, and the number > 1 test keeps the first record from
    // closing a domain in any case.
    std::string previous = "ALL";
    double sum = 0;
    double number = 0;
    double domain_first = 1;
    const size_t width = static_cast<size_t>(options_.value.width);
    std::string row;
    while (reader.next(line, ended, kRecordCapacity)) {
      number += 1;
      form_key(line);
      // The closed domain covers records domain_first to number - 1, and this record opens the
      // next domain.
      if (key_ != previous && number > 1) {
        close_domain(previous, sum, Range{domain_first, number - 1});
        // seen_ holds only closed keys, so the current domain never warns about itself; warned_
        // limits the warning to one per run.
        seen_.insert(previous);
        if (!warned_ && seen_.count(key_)) {
          std::fprintf(console_, text::kDomainComesBack, key_.c_str());
          warned_ = true;
        }
        sum = 0;
        domain_first = number;
      }
      const double w = record_weight(build_, options_, line);
      sum += w;
      // The rejfrac line, the value text padded to its width with blanks.
      char head[64], tail[128];
      // The value is padded to its full width so that parse_reject_line can cut it by position.
      int head_n = std::snprintf(head, sizeof head, "%8.0f ", number);
      int tail_n = std::snprintf(tail, sizeof tail, " %20.4f %20.4f\n", w, sum);
      std::string_view value = core::field(line, options_.value.start, options_.value.width);
      row.assign(head, static_cast<size_t>(std::max(head_n, 0)));
      row.append(value);
      row.append(width - value.size(), ' ');
      // snprintf returns the length it needed, so a tail longer than 127 characters is formatted
      // again without a length limit.
      if (tail_n > 0 && static_cast<size_t>(tail_n) < sizeof tail) {
        row.append(tail, static_cast<size_t>(tail_n));
      } else {  // a weight too wide for the buffer (only absurd figures)
        row.append(core::format(" %20.4f %20.4f\n", w, sum));
      }
      rejects_.write(row);
      previous = key_;
    }
    // Reached only after all three work files have been created.
    if (number == 0) core::fail(-1, text::kInputVoid);
    close_domain(previous, sum, Range{domain_first, number});
    // Ends the last domain's limits line; every earlier line is ended by the newline written
    // before the next one.
    limits_.put('\n');
  }

  void write_limit(double value) {
    // Large enough for any double printed with %8.0f, at most about 310 digits and a sign.
    char buf[352];
    int n = std::snprintf(buf, sizeof buf, "%8.0f", value);
    if (n > 0)
      limits_.write(std::string_view(buf, std::min(static_cast<size_t>(n), sizeof buf - 1)));
  }

  void write_boundary(const std::string& key, double number, double threshold) {
    // The key comes first and may contain blanks, so read_boundaries takes the number and
    // threshold as the last two words.
    std::string line = core::format("%s %8.0f %5.0f\n", key.c_str(), number, threshold);
    boundaries_.write(line);
  }

  // Sets the boundaries and limits of the domain whose lines are in "rejfrac",
  // total weight total, then starts "rejfrac" again empty.
  void close_domain(const std::string& key, double total, Range records) {
    // Closing first puts the domain's lines on disk before they are read back.
    if (!rejects_.close()) core::fail(-1, text::kTempOpenError1);
    // A void domain gets no boundaries and no limits line; its record range alone makes
    // second_pass give it class 00.
    if (total == 0) {
      std::fprintf(console_, text::kVoidDomain, key.c_str());
      void_domains_.push_back(records);
    } else {
      core::InputFile lines(kRejectsName);
      if (!lines) core::fail(-1, text::kTempOpenError2);
      set_boundaries(key, total, lines.get());
    }
    // Removed and created again so the next domain's lines start in an empty file.
    std::remove(kRejectsName);
    rejects_ = core::OutputFile(kRejectsName);
    if (!rejects_) core::fail(-1, text::kTempOpenError1);
  }

  // Reads one line ahead, so a boundary placed on the current record can give the next record's
  // value as the following class's lower limit. Example with interval 10: cumulative goes from 8
  // to 13 on record 5. Since 10 - 8 = 2 < 13 - 10 = 3, the boundary goes on record 4 with limits
  // at the previous and current values. Going from 8 to 12 is a tie, which puts it on record 5.
  void set_boundaries(const std::string& key, double total, std::FILE* lines) {
    const size_t width = static_cast<size_t>(options_.value.width);
    core::LineReader reader(lines);
    std::string_view line;
    double threshold = options_.interval;
    double cumulative = 0;
    // A boundary placed before the domain's first record gets 0 as its upper limit.
    double previous_value = 0;  // "00000000"
    Entry current, next;
    bool have_next = false;
    if (reader.next(line)) {
      next = parse_reject_line(line, width);
      have_next = true;
    }
    bool begun = false;
    while (have_next) {
      current = next;
      have_next = reader.next(line);
      if (have_next) next = parse_reject_line(line, width);
      if (!begun) {  // the domain's line opens with its first record's value
        // A newline goes before every domain's line except the first.
        if (!first_limits_line_) limits_.put('\n');
        first_limits_line_ = false;
        limits_.write(key);
        write_limit(current.value);
        begun = true;
      }
      // Share in percent of the domain's total, so that cumulative ends near 100.
      const double share = current.weight * 100 / total;
      cumulative += share;
      // At most one threshold advances per record: a record that carries cumulative past 10 and 20
      // closes 20 on the next record.
      if (cumulative > threshold && threshold != kLast) {
        const bool at_previous = threshold - (cumulative - share) < cumulative - threshold;
        write_boundary(key, at_previous ? current.number - 1 : current.number, threshold);
        if (at_previous) {
          write_limit(previous_value);
          write_limit(current.value);
        } else {
          write_limit(current.value);
          write_limit(have_next ? next.value : current.value);
        }
        threshold += options_.interval;
      }
      previous_value = current.value;
    }
    if (begun) {
      // The last class always ends at the domain's last record, with that record's value as its
      // limit.
      write_boundary(key, current.number, kLast);
      write_limit(current.value);
    }
  }

  // boundary_numbers_ and classes_ stay parallel, one entry per "brklevel_fractile" line.
  // Threshold / interval gives the class, so with interval 10 a threshold of 30 becomes class 3.
  void read_boundaries() {
    core::InputFile file(kBoundariesName);
    if (!file) core::fail(-1, text::kTempOpenError3);
    core::LineReader reader(file.get());
    std::string_view line;
    while (reader.next(line)) {
      // "KEY NUMBER THRESHOLD": the last two words (a key may hold blanks).
      std::string_view threshold = take_last_word(line);
      std::string_view number = take_last_word(line);
      try {
        boundary_numbers_.push_back(core::parse_real(number));
      } catch (const std::bad_alloc&) {
        core::fail(-1, text::kNoMemory7);
      }
      try {
        classes_.push_back(core::parse_int(threshold) / options_.interval);
      } catch (const std::bad_alloc&) {
        core::fail(-1, text::kNoMemory71);
      }
    }
  }

  // Record numbers run on across domains, so boundaries and void ranges both ascend and are walked
  // once. Each record takes the class of the first boundary at or after its number. With
  // boundaries at 4 (class 1) and 9 (class 2), records 1 to 4 get 01 and records 5 to 9 get 02;
  // records past the last boundary keep 00.
  void second_pass(std::FILE* in, std::FILE* out) {
    core::LineReader reader(in);
    std::string_view line;
    bool ended;
    double number = 0;
    size_t boundary = 0, void_domain = 0;
    std::vector<char> block(1 << 20);
    size_t used = 0;
    while (reader.next(line, ended, kRecordCapacity)) {
      number += 1;
      // Boundaries come in ascending record numbers: the first one at or after
      // this record is the next one not yet passed.
      while (boundary < boundary_numbers_.size() && boundary_numbers_[boundary] < number)
        ++boundary;
      while (void_domain < void_domains_.size() && void_domains_[void_domain].last < number)
        ++void_domain;
      int code = 0;
      const bool in_void =
          void_domain < void_domains_.size() && void_domains_[void_domain].first <= number;
      if (!in_void && boundary < boundary_numbers_.size()) code = classes_[boundary];
      // Sixteen characters cover the "%02d\n" code and its terminating zero.
      const size_t need = line.size() + 16;
      // When the line does not fit, what is held goes out first, and the block grows only for a
      // line longer than the whole block.
      if (block.size() - used < need) {
        std::fwrite(block.data(), 1, used, out);
        used = 0;
        if (block.size() < need) block.resize(need);
      }
      std::memcpy(block.data() + used, line.data(), line.size());
      used += line.size();
      int n = std::snprintf(block.data() + used, 16, "%02d\n", code);
      used += static_cast<size_t>(n);
    }
    std::fwrite(block.data(), 1, used, out);
  }

  const FractileBuild& build_;
  // Both references are held for the whole run and must outlive it, as compute_fractiles ensures
  // within its call.
  const FractileOptions& options_;
  std::FILE* console_;
  core::OutputFile rejects_, boundaries_, limits_;
  std::string key_;
  std::unordered_set<std::string> seen_;  // keys of the domains closed so far
  bool warned_ = false;
  bool first_limits_line_ = true;
  std::vector<Range> void_domains_;
  std::vector<double> boundary_numbers_;
  std::vector<int> classes_;
};

// The build's first line, the common head, the build's "xxxyy" line, then the common tail, all
// under status -1.
void print_usage(const FractileBuild& build) {
  std::string usage =
      std::string(build.usage_line) + text::kUsageHead + build.offset_line + text::kUsageTail;
  core::fail(-1, usage);
}

}  // namespace

// "08603" gives column 86, width 3; "8603" or "08a03" give nullopt. A zero start or width passes
// here and is left to the caller.
std::optional<core::ColumnSpan> parse_field_columns(std::string_view text) {
  if (text.size() != 5) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return core::ColumnSpan{core::parse_int(text.substr(0, 3)), core::parse_int(text.substr(3, 2))};
}

double record_weight(const FractileBuild& build, const FractileOptions& options,
                     std::string_view record) {
  // A and B are narrowed to float before being compared, so the B > A test is made in single
  // precision.
  const float a = static_cast<float>(core::num_at(record, build.a.start, build.a.width));
  const float b = static_cast<float>(core::num_at(record, build.b.start, build.b.width));
  const double m = core::num_at(record, build.m.start, build.m.width);
  // Example, not pooled: with A = 1, B = 2, M = 2500 the weight is 2500 / 200 = 12.5. Pooled, it
  // is 25 x 1 / 2 = 12.5, and with A = B both give 25.
  double w = m / 100;
  if (b > a) {
    if (!build.pooled) {
      w = m / 200;
    } else if (b != 0) {  // (counts below 0 only: no division by 0)
      w = m / 100 * a / b;
    }
  }
  // A population spec of "00000" turns this factor off.
  if (options.population.start > 0 && options.population.width > 0)
    w *= core::num_at(record, options.population.start, options.population.width);
  return w;
}

void compute_fractiles(const FractileBuild& build, const FractileOptions& options,
                       const std::string& input, std::FILE* console) {
  FractileRun(build, options, console).run(input);
}

int run_fractile(const FractileBuild& build, int argc, char** argv) {
  if (argc != 5 && argc != 6) print_usage(build);
  FractileOptions options;
  const std::string_view interval = argv[3];
  const bool digits = !interval.empty() && std::all_of(interval.begin(), interval.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
  // Anything but digits becomes 0 and fails the range test with the usage text.
  options.interval = digits ? core::parse_int(interval) : 0;
  if (options.interval < 1 || options.interval > 100) print_usage(build);
  auto bad_field = [](const char* field) { core::fail(-1, core::format(text::kBadFieldText, field)); };
  std::optional<core::ColumnSpan> value = parse_field_columns(argv[1]);
  if (!value || value->start < 1 || value->width < 1) bad_field(argv[1]);
  options.value = *value;
  std::optional<core::ColumnSpan> population = parse_field_columns(argv[2]);
  // Unlike the value field, a zero start or width is accepted here, which means no population
  // factor.
  if (!population) bad_field(argv[2]);
  options.population = *population;
  if (argc == 6) {
    const std::string_view breaks = argv[5];
    // The break spec is one or more five-digit groups run together: "0010300502" gives fields 1(3)
    // and 5(2).
    if (breaks.empty() || breaks.size() % 5 != 0) bad_field(argv[5]);
    for (size_t i = 0; i < breaks.size(); i += 5) {
      std::optional<core::ColumnSpan> f = parse_field_columns(breaks.substr(i, 5));
      if (!f || f->start < 1 || f->width < 1) bad_field(argv[5]);
      options.breaks.push_back(*f);
    }
  }
  // Console messages go to stdout.
  compute_fractiles(build, options, argv[4], stdout);
  return 0;
}

}  // namespace fractile
