/*
 * run_classpost checks the arguments and opens the class file, the data file and then the output
 * before handing all three to post_classes. In post_classes, a LineReader supplies each data line
 * and a RecordBlock cuts it to its record in the output buffer. HouseholdKeys then signals the
 * records where a household starts, and only there does HouseholdLookup look up the class line.
 * Between those records the class field is carried unchanged.
 */
#include "fractile/class_posting.h"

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

namespace fractile {

namespace {

// Messages (status 1 each; a failed link goes on).
namespace text {
constexpr const char* kClassFileMissing = "decile-file is missing !\n";
constexpr const char* kDataOpenError = "Data File open error\n";
constexpr const char* kPrintOpenError = "Print File open error\n";
constexpr const char* kLinkFails = "%s - Link fails\n";
}  // namespace text

// A longer line fails the read through LineReader with this capacity.
constexpr size_t kLineCapacity = 911;  // characters of a data line, its line end included
constexpr size_t kRecordLength = 142;  // the data record with its multiplier posting
constexpr int kClassFileKeyColumn = 8;
constexpr int kFsuColumn = 4, kSegmentColumn = 31;
constexpr size_t kOtherScheduleWidth = 8;  // blanks posted under another schedule number

}  // namespace

const ClassPostBuild kClassPost1t1 = {
    .usage = "Usage: classpost1t1 datafile decile-file schno ",
    .schedule = 11,
    .class_start = 51,
    .class_width = 8,
};

const ClassPostBuild kClassPost1t2 = {
    .usage = "Usage: classpost1t2 datafile.pst decile-file 12 ",
    .schedule = 12,
    .class_start = 43,
    .class_width = 4,
};

void post_classes(const ClassPostBuild& build, int schedule, const HouseholdLookup& classes,
                  std::FILE* in, std::FILE* out, std::FILE* console) {
  // Under another schedule number every record gets the 8 blanks of the wider field.
  const bool posts = schedule == build.schedule;
  // For classpost1t2 under schedule 11, the field is 8 blanks, wider than its 4-character class
  // field.
  const size_t width = posts ? static_cast<size_t>(build.class_width) : kOtherScheduleWidth;
  // For example, classpost1t1 posting schedule 11 gives 142 + 8 + 1 = 151.
  const size_t posted_length = kRecordLength + width + 1;
  core::LineReader reader(in);
  std::string_view line;
  bool ended;
  core::RecordBlock block(out, posted_length);
  HouseholdKeys households(kFsuColumn, kSegmentColumn);
  char field[16];
  std::memset(field, ' ', sizeof field);
  while (reader.next(line, ended, kLineCapacity)) {
    char* record = block.next(line, kRecordLength);
    // The lookup runs only when this reports a new household. Every other record reuses field from
    // that household's first record.
    if (households.next(std::string_view(record, kRecordLength))) {
      std::optional<std::string_view> found = classes.find(households.key());
      // A failed link is reported under any schedule number, including one that posts only blanks.
      if (!found) std::fprintf(console, text::kLinkFails, households.c_str());
      if (found && posts) {
        copy_field(field, *found, build.class_start, build.class_width);
      } else {
        std::memset(field, ' ', width);
      }
    }
    // field holds 16 characters, so it fits either width (at most 8).
    std::memcpy(record + kRecordLength, field, width);
  }
  // Records still held in the block are written only here.
  block.flush();
}

int run_classpost(const ClassPostBuild& build, int argc, char** argv) {
  if (argc != 4) core::fail(1, build.usage);
  const std::string data = argv[1];
  const std::string class_file = argv[2];
  const std::string output = data + ".dcl";
  const int schedule = core::parse_int(argv[3]);
  std::optional<HouseholdLookup> classes = HouseholdLookup::open(class_file, kClassFileKeyColumn);
  if (!classes) core::fail(1, text::kClassFileMissing);
  core::InputFile in(data);
  if (!in) core::fail(1, text::kDataOpenError);
  // This runs after both inputs have opened, so an output name equal to an input is refused before
  // anything is written.
  core::refuse_overwrite(output, {data, class_file});
  core::OutputFile out(output);
  if (!out) core::fail(1, text::kPrintOpenError);
  post_classes(build, schedule, *classes, in.get(), out.get(), stdout);
  // A failed close is reported with the open-error message.
  if (!out.close()) core::fail(1, text::kPrintOpenError);
  return 0;
}

}  // namespace fractile
