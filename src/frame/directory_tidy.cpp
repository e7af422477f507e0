/*
 * Copies a directory file line by line, blanking columns 95-96 and 100-101 of records whose level
 * (columns 46-47) is 2 to 6. run_dirtidy checks the arguments and refuses an output that is the
 * input file before opening it.
 */
#include "frame/directory_tidy.h"

#include <string>

#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"
#include "core/output_policy.h"

namespace frame {

namespace {

// Messages and their exit statuses.
constexpr const char* kUsage = "Usage : dirtidy  directory-file  output-file\n";  // 1
constexpr const char* kDirectoryOpenError = "Directory File open error\n";         // 1
constexpr const char* kOutputOpenError = "Output File open error\n";               // 1

constexpr size_t kLineCapacity = 299;  // characters of a line, its line end included

void blank_inside(std::string& record, int first, int last) {
  // Columns are 1-based and inclusive, and the loop stops at the record's length, so a
  // 98-character record has 95-96 blanked and 100-101 left absent.
  for (int c = first; c <= last && static_cast<size_t>(c) <= record.size(); ++c) record[c - 1] = ' ';
}
}  // namespace

void tidy_directory(std::FILE* in, std::FILE* out) {
  core::LineReader reader(in);
  std::string_view line;
  bool ended;
  std::string record;
  while (reader.next(line, ended, kLineCapacity)) {
    record.assign(line);
    const int level = core::int_at(record, 46, 2);
    if (level >= 2 && level <= 6) {
      blank_inside(record, 95, 96);
      blank_inside(record, 100, 101);
    }
    // A piece cut at the capacity gets no line end, so its continuation is written straight after
    // it and the output line is whole again.
    if (ended) record.push_back('\n');
    std::fwrite(record.data(), 1, record.size(), out);
  }
}

int run_dirtidy(int argc, char** argv) {
  if (argc != 3) core::fail(1, kUsage);
  core::InputFile in(argv[1]);
  if (!in) core::fail(1, kDirectoryOpenError);
  core::refuse_overwrite(argv[2], {argv[1]});
  core::OutputFile out(argv[2]);
  if (!out) core::fail(1, kOutputOpenError);
  tidy_directory(in.get(), out.get());
  if (!out.close()) core::fail(1, kOutputOpenError);
  return 0;
}

}  // namespace frame
