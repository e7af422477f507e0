/*
 * Builds a household lookup file from a class file, then posts its value blocks onto work-file
 * records. run_extremes reads the class file through reduce_to_lookup and writes one lookup line
 * per input line to INPUT_minmax. Each lookup line holds the five-character prefix, the schedule
 * type's class codes, the household key and the value block. run_extremepost opens such a file as
 * a HouseholdLookup keyed at the build's column, then post_extremes appends a value block to every
 * work record. extremes fails with status -1 and the posting programs with status 1.
 */
#include "fractile/extreme_posting.h"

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

namespace text {
// extremes (-1 each).
constexpr const char* kExtremesUsage =
    "Usage : extremes  inputfile schtype\n"
    "If fractiles are to be computed at break-levels,\n"
    "then please use 6 arguments in command line,\n"
    " i.e. after input file name, give break_var_spec. \n"
    "In spec, give offset and length as xxxyy\n"
    "For decile, give no of fractile_group as 10\n"
    "If populn. variable is not directly available, compute\n"
    "it within mult() function and sprintf the computed value in the\n"
    "input record, as per popln_var_spec.  Input file must be\n"
    "sorted on the Break_variables and fractile_variable.\n";
constexpr const char* kDataOpenError = "Data File open error\n";  // also the posting programs (1)
constexpr const char* kTempOpenError1 = "Temp file open error-1\n";
constexpr const char* kInputVoid = "Input file void\n";
// The posting programs (1 each; a failed link goes on).
constexpr const char* kPrintOpenError = "Print File open error\n";
constexpr const char* kLinkFails = "%s - Link fails\n";
}  // namespace text

// Passed to LineReader::next as the longest line it reads.
constexpr size_t kClassLineCapacity = 499;  // characters of a class-file line, line end included
constexpr size_t kWorkLineCapacity = 911;   // characters of a work-file line, line end included
// The prefix is always copied from column 1, ahead of the other fields.
constexpr int kPrefixWidth = 5;
constexpr int kClassFileKeyColumn = 8;
// Column of the FSU and of the segment in a work record, from which HouseholdKeys forms the
// household key.
constexpr int kWorkFsuColumn = 23, kWorkSegmentColumn = 28;

// Field order follows ExtremeLayout: class codes at 51(8) and value block at 59(48); type 2 uses
// 43(4) and 47(24).
constexpr ExtremeLayout kType1 = {51, 8, 59, 48};
constexpr ExtremeLayout kType2 = {43, 4, 47, 24};

}  // namespace

const ExtremePostBuild kExtremePost1t1 = {
    .usage = "Usage: extremepost1t1 workfile2 minmaxfile schno  ",
    .missing = "multfile is missing !\n",
    .record_length = 94,
    .lookup_key_column = 14,
    .block_start = 23,
    .block_width = 48,
};

const ExtremePostBuild kExtremePost1t2 = {
    .usage = "Usage: extremepost1t2 workfile2 minmaxfile schno ",
    .missing = "minmaxfile is missing !\n",
    .record_length = 84,
    .lookup_key_column = 10,
    .block_start = 19,
    .block_width = 24,
};

// Any schtype other than 1 or 2, including a non-digit first character, yields lookup lines of
// prefix and key only.
const ExtremeLayout* extreme_layout(int schtype) {
  return schtype == 1 ? &kType1 : schtype == 2 ? &kType2 : nullptr;
}

long long reduce_to_lookup(int schtype, std::FILE* in, std::FILE* out) {
  const ExtremeLayout* layout = extreme_layout(schtype);
  core::LineReader reader(in);
  std::string_view line;
  bool ended;
  long long lines = 0;
  // The widest line, type 1, needs 5 + 8 + kHouseholdKeyWidth + 48 + 1 characters, so it fits only
  // while kHouseholdKeyWidth is at most 66.
  char buf[128];
  while (reader.next(line, ended, kClassLineCapacity)) {
    ++lines;
    char* p = buf;
    copy_field(p, line, 1, kPrefixWidth);
    p += kPrefixWidth;
    // Without a layout, the key follows the prefix directly.
    if (layout) {
      copy_field(p, line, layout->class_start, layout->class_width);
      p += layout->class_width;
    }
    copy_field(p, line, kClassFileKeyColumn, kHouseholdKeyWidth);
    p += kHouseholdKeyWidth;
    if (layout) {
      copy_field(p, line, layout->block_start, layout->block_width);
      p += layout->block_width;
    }
    *p++ = '\n';
    std::fwrite(buf, 1, static_cast<size_t>(p - buf), out);
  }
  return lines;
}

int run_extremes(int argc, char** argv) {
  if (argc != 3) core::fail(-1, text::kExtremesUsage);
  const std::string input = argv[1];
  const std::string output = input + "_minmax";
  // Only the first character counts: "12" gives schtype 1, while "x" gives 72, which matches no
  // layout.
  const int schtype = argv[2][0] - '0';
  core::InputFile in(input);
  if (!in) core::fail(-1, text::kDataOpenError);
  // Checked before the output is created, naming the input it is compared with.
  core::refuse_overwrite(output, {input});
  core::OutputFile out(output);
  if (!out) core::fail(-1, text::kTempOpenError1);
  // The output file has already been created when an empty input is reported.
  if (reduce_to_lookup(schtype, in.get(), out.get()) == 0) core::fail(-1, text::kInputVoid);
  // A failed close, such as a full disk, is reported with the same message as a failed open.
  if (!out.close()) core::fail(-1, text::kTempOpenError1);
  return 0;
}

void post_extremes(const ExtremePostBuild& build, const HouseholdLookup& lookup, std::FILE* in,
                   std::FILE* out, std::FILE* console) {
  const size_t length = static_cast<size_t>(build.record_length);
  const size_t width = static_cast<size_t>(build.block_width);
  // Room for the line end after the block: 94 + 48 + 1 = 143 characters for extremepost1t1, and 84
  // + 24 + 1 = 109 for extremepost1t2.
  const size_t posted_length = length + width + 1;
  core::LineReader reader(in);
  std::string_view line;
  bool ended;
  core::RecordBlock block(out, posted_length);
  HouseholdKeys households(kWorkFsuColumn, kWorkSegmentColumn);
  // The block is carried from record to record and refreshed only when households.next returns
  // true; until the first such record it stays blank.
  std::string values(width, ' ');
  while (reader.next(line, ended, kWorkLineCapacity)) {
    char* record = block.next(line, length);
    if (households.next(std::string_view(record, length))) {
      std::optional<std::string_view> found = lookup.find(households.key());
      // A failed link is only reported; copying from an empty view then sets the block for this
      // household.
      if (!found) std::fprintf(console, text::kLinkFails, households.c_str());
      copy_field(values.data(), found ? *found : std::string_view(), build.block_start,
                 build.block_width);
    }
    // The block goes right after the first length characters of the record.
    std::memcpy(record + length, values.data(), width);
  }
  // Writes out the records block still holds after the last line.
  block.flush();
}

int run_extremepost(const ExtremePostBuild& build, int argc, char** argv) {
  if (argc != 4) core::fail(1, build.usage);
  const std::string work = argv[1];
  const std::string minmax = argv[2];
  const std::string output = work + ".pst";
  // nullopt when the lookup file cannot be opened, reported with the build's own message.
  std::optional<HouseholdLookup> lookup = HouseholdLookup::open(minmax, build.lookup_key_column);
  if (!lookup) core::fail(1, build.missing);
  core::InputFile in(work);
  if (!in) core::fail(1, text::kDataOpenError);
  // Both input files are named, so the output cannot replace either of them.
  core::refuse_overwrite(output, {work, minmax});
  core::OutputFile out(output);
  if (!out) core::fail(1, text::kPrintOpenError);
  post_extremes(build, *lookup, in.get(), out.get(), stdout);
  if (!out.close()) core::fail(1, text::kPrintOpenError);
  return 0;
}

}  // namespace fractile
