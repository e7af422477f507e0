#include "frame/posting.h"

#include <unistd.h>

#include <string>

#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"
#include "frame/output_guard.h"

namespace frame {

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

void put_field(std::string& record, std::string_view line, int start, int width) {
  std::string_view part = core::field(line, start, width);
  record.append(part);
  record.append(static_cast<size_t>(width) - part.size(), ' ');
}

}  // namespace

void post_multipliers(const PostingBuild& build, const PostingOptions& options,
                      const KeyedLookup& multipliers, std::FILE* in, std::FILE* out,
                      std::FILE* console) {
  const size_t length = static_cast<size_t>(build.record_length);
  const int kind = options.schedule == 12 ? 1 : 0;
  core::LineReader reader(in);
  std::string_view line;
  bool ended;
  std::string record, fsu, previous_fsu(5, ' ');
  // The FSU's multiplier line; empty (all fields blank) before the first search and
  // when the link failed. The previous FSU number starts as five blanks, so records
  // with a blank FSU number at the start are not searched.
  std::string_view found;
  while (reader.next(line, ended, kLineCapacity)) {
    record.assign(line.substr(0, length));
    record.resize(length, ' ');
    fsu.assign(record, 3, 5);
    const int segment = core::int_at(record, 31, 1);
    const int sss = core::int_at(record, 32, 1);
    if (fsu != previous_fsu) {
      std::optional<std::string_view> at = multipliers.find(fsu);
      if (at) {
        found = *at;
      } else {
        std::fprintf(console, "%s - Link fails\n", fsu.c_str());
        found = {};
      }
    }
    const size_t fields_at = record.size();
    if (segment >= 1 && segment <= 2 && sss >= 1 && sss <= 3) {
      const Columns& c = kColumns[kind][segment - 1][sss - 1];
      put_field(record, found, c.m_sub, 3);
      put_field(record, found, c.m_both, 3);
      put_field(record, found, c.multiplier, 10);
    } else {
      record.append(16, ' ');
    }
    std::string_view multiplier(record.data() + fields_at + 6, 10);
    record.push_back('\n');
    std::fwrite(record.data(), 1, record.size(), out);
    if (!(core::parse_real(multiplier) > 0)) {
      std::fprintf(console, "fsu= %s segment= %d sst= %d mult= %.*s multiplier <=0\n", fsu.c_str(),
                   segment, sss, 10, multiplier.data());
      if (options.operator_input) {
        std::fflush(console);
        int c;
        while ((c = std::fgetc(options.operator_input)) != '\n' && c != EOF) {
        }
      }
    }
    previous_fsu = fsu;
  }
}

int run_weighpost(const PostingBuild& build, int argc, char** argv) {
  if (argc != 4) core::fail(1, "Usage: weighpost datafile multfile schno ");
  const std::string data = argv[1];
  const std::string output = data + ".pst";
  PostingOptions options;
  options.schedule = core::parse_int(argv[3]);
  if (options.schedule < 10 || options.schedule > 12) {
    core::fail(1, core::format("Schedule number %s: give 10 (schedule 10), 11 or 12 (schedule "
                               "1.0, type 1 or 2)\n",
                               argv[3]));
  }
  if (::isatty(0)) options.operator_input = stdin;
  std::optional<KeyedLookup> multipliers = KeyedLookup::open(argv[2], kFsuKey, kPostedFields);
  if (!multipliers) core::fail(1, "multfile is missing !\n");
  core::InputFile in(data);
  if (!in) core::fail(1, "Data File open error\n");
  refuse_overwrite(output, {data, argv[2]});
  core::OutputFile out(output);
  if (!out) core::fail(1, "Print File open error\n");
  post_multipliers(build, options, *multipliers, in.get(), out.get(), stdout);
  if (!out.close()) core::fail(1, "Print File open error\n");
  return 0;
}

}  // namespace frame
