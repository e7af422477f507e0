#include "frame/posting.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"
#include "core/output_policy.h"
#include "core/record_block.h"

namespace frame {

const PostingBuild kWeighpost{.record_length = 126};
const PostingBuild kWeighpostB{.record_length = 142};

namespace {

constexpr size_t kLineCapacity = 911;  // characters of a data line, its line end included
const std::vector<KeyField> kFsuKey = {{4, 5}};
const std::vector<KeyField> kPostedFields = {{81, 198}};  // every field a posting takes

struct Columns {
  int m_sub, m_both, multiplier;  // first columns of the 3, 3 and 10 characters
};

// The table by schedule kind (0: schedules 10 and 11, 1: schedule 12), segment, SSS.
constexpr Columns kColumns[2][2][3] = {
    {{{81, 84, 87}, {102, 105, 108}, {123, 126, 129}},
     {{81, 84, 149}, {102, 105, 164}, {123, 126, 179}}},
    {{{191, 194, 197}, {209, 212, 215}, {227, 230, 233}},
     {{191, 194, 245}, {209, 212, 257}, {227, 230, 269}}},
};

// Messages and their exit statuses.
constexpr const char* kUsage = "Usage: weighpost datafile multfile schno ";          // 1
constexpr const char* kWrongSchedule =  // 1, the argument as given
    "Schedule number %s: give 10 (schedule 10), 11 or 12 (schedule 1.0, type 1 or 2)\n";
constexpr const char* kMultfileMissing = "multfile is missing !\n";                  // 1
constexpr const char* kDataOpenError = "Data File open error\n";                     // 1
constexpr const char* kPrintOpenError = "Print File open error\n";                   // 1
// On the console, the run goes on.
constexpr const char* kLinkFails = "%s - Link fails\n";
constexpr const char* kNotPositive = "fsu= %s segment= %d sst= %d mult= %.*s multiplier <=0\n";
// Our own prompt, at the first "multiplier <=0" line when an operator is there.
constexpr const char* kGoOnPrompt =
    "Multipliers <=0 found: press Enter to go on (the run will not wait again)\n";

constexpr size_t kPostingWidth = 16;  // m_sub (3), m_both (3), multiplier (10)
constexpr int kBlankSlot = 6;          // a segment or SSS that selects no field

void put_field(char* to, std::string_view line, int start, int width) {
  std::string_view part = core::field(line, start, width);
  if (!part.empty()) std::memcpy(to, part.data(), part.size());
  std::memset(to + part.size(), ' ', static_cast<size_t>(width) - part.size());
}

// The posting of every segment and SSS of one FSU, made when the FSU changes and
// copied behind each of its records: slot 3 (segment - 1) + SSS - 1, and the
// blank slot; with whether the slot's multiplier is not above 0.
class FsuPostings {
 public:
  // found: the FSU's multiplier line (empty: every field blank).
  void make(std::string_view found, int kind) {
    for (int segment = 1; segment <= 2; ++segment) {
      for (int sss = 1; sss <= 3; ++sss) {
        const Columns& c = kColumns[kind][segment - 1][sss - 1];
        char* text = text_[3 * (segment - 1) + sss - 1];
        put_field(text, found, c.m_sub, 3);
        put_field(text + 3, found, c.m_both, 3);
        put_field(text + 6, found, c.multiplier, 10);
      }
    }
    std::memset(text_[kBlankSlot], ' ', kPostingWidth);
    for (int slot = 0; slot <= kBlankSlot; ++slot) {
      not_positive_[slot] = !(core::parse_real(multiplier(slot)) > 0);
    }
  }
  const char* text(int slot) const { return text_[slot]; }
  std::string_view multiplier(int slot) const { return {text_[slot] + 6, 10}; }
  bool not_positive(int slot) const { return not_positive_[slot]; }

 private:
  char text_[kBlankSlot + 1][kPostingWidth] = {};
  bool not_positive_[kBlankSlot + 1] = {};
};

// A one-character field as core::int_at reads it: a digit, else 0.
int digit_at(const char* record, int column) {
  const char c = record[column - 1];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

void post_multipliers(const PostingBuild& build, const PostingOptions& options,
                      const KeyedLookup& multipliers, std::FILE* in, std::FILE* out,
                      std::FILE* console) {
  const size_t length = static_cast<size_t>(build.record_length);
  const size_t posted_length = length + kPostingWidth + 1;  // the line end included
  const int kind = options.schedule == 12 ? 1 : 0;
  core::LineReader reader(in);
  std::string_view line;
  bool ended;
  core::RecordBlock block(out, posted_length);
  // The FSU number of the record before (NUL-terminated for the messages). It
  // starts as five blanks, so records with a blank FSU number at the start are
  // not searched and get blank fields.
  char fsu[6] = "     ", previous_fsu[6] = "     ";
  FsuPostings postings;
  postings.make({}, kind);
  bool waited = false;  // the operator pressed Enter at the first multiplier <=0
  while (reader.next(line, ended, kLineCapacity)) {
    // The record cut or padded to its length, the posting, the line end.
    char* record = block.next(line, length);
    std::memcpy(fsu, record + 3, 5);
    const int segment = digit_at(record, 31);
    const int sss = digit_at(record, 32);
    if (std::memcmp(fsu, previous_fsu, 5) != 0) {
      std::optional<std::string_view> at = multipliers.find(std::string_view(fsu, 5));
      if (!at) std::fprintf(console, kLinkFails, fsu);
      postings.make(at ? *at : std::string_view(), kind);
      std::memcpy(previous_fsu, fsu, 5);
    }
    const int slot =
        segment >= 1 && segment <= 2 && sss >= 1 && sss <= 3 ? 3 * (segment - 1) + sss - 1
                                                             : kBlankSlot;
    std::memcpy(record + length, postings.text(slot), kPostingWidth);
    if (postings.not_positive(slot)) {
      std::fprintf(console, kNotPositive, fsu,
                   segment, sss, 10, postings.multiplier(slot).data());
      if (options.operator_input && !waited) {  // once, at the first such line
        std::fputs(kGoOnPrompt, console);
        std::fflush(console);
        int c;
        while ((c = std::fgetc(options.operator_input)) != '\n' && c != EOF) {
        }
        waited = true;
      }
    }
  }
  block.flush();
}

int run_weighpost(const PostingBuild& build, int argc, char** argv) {
  if (argc != 4) core::fail(1, kUsage);
  const std::string data = argv[1];
  const std::string output = data + ".pst";
  PostingOptions options;
  options.schedule = core::parse_int(argv[3]);
  if (options.schedule < 10 || options.schedule > 12) {
    core::fail(1, core::format(kWrongSchedule, argv[3]));
  }
  if (::isatty(0)) options.operator_input = stdin;
  std::optional<KeyedLookup> multipliers = KeyedLookup::open(argv[2], kFsuKey, kPostedFields);
  if (!multipliers) core::fail(1, kMultfileMissing);
  core::InputFile in(data);
  if (!in) core::fail(1, kDataOpenError);
  core::refuse_overwrite(output, {data, argv[2]});
  core::OutputFile out(output);
  if (!out) core::fail(1, kPrintOpenError);
  post_multipliers(build, options, *multipliers, in.get(), out.get(), stdout);
  if (!out.close()) core::fail(1, kPrintOpenError);
  return 0;
}

}  // namespace frame
