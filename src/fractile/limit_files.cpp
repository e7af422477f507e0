/*
 * Splits each line of decile limits into two output lines, values 1-10 and values 11-20, and sends
 * them to the r or u pair of files by the line's sector. run_cutpoints checks the arguments, opens
 * the input and the four outputs, runs split_limits and reports a failed close.
 */
#include "fractile/limit_files.h"

#include <cstring>
#include <string>

#include "core/failure.h"
#include "core/files.h"
#include "core/line_reader.h"
#include "core/output_policy.h"
#include "fractile/household_lookup.h"

namespace fractile {

namespace {

// Messages (status 1 each).
namespace text {
constexpr const char* kUsage = "Usage: cutpoints  dec_sec_st EXT$_1r EXT$_1u EXT$_2r EXT$_2u\n";
constexpr const char* kInputOpenError = "org_def file open error\n";
constexpr const char* kOutputOpenError[4] = {
    "EXT$_1r file open error\n", "EXT$_1u file open error\n", "EXT$_2r file open error\n",
    "EXT$_2u file open error\n"};
}  // namespace text

constexpr size_t kLineCapacity = 511;  // characters of an input line, its line end included
constexpr int kValueWidth = 8;
constexpr int kValuesPerFile = 10;
constexpr int kFirstValueColumn = 4;
constexpr int kValueSlot = 15;  // 7 blanks and the value

// state, "10", ten slots, line end
constexpr size_t kOutputLength = 2 + 2 + kValuesPerFile * kValueSlot + 1;

void write_half(std::FILE* out, std::string_view line, int first_value) {
  char buf[kOutputLength];
  // Columns are 1-based as in copy_field, so field (2, 2) is the state.
  copy_field(buf, line, 2, 2);
  std::memcpy(buf + 2, "10", 2);
  char* p = buf + 4;
  for (int v = 0; v < kValuesPerFile; ++v, p += kValueSlot) {
    std::memset(p, ' ', kValueSlot - kValueWidth);
    // Value first_value + v starts at column 4 + 8 x (first_value + v): with first_value 10 and v
    // 0, value 11 is read from columns 84-91.
    copy_field(p + kValueSlot - kValueWidth, line,
               kFirstValueColumn + (first_value + v) * kValueWidth, kValueWidth);
  }
  *p = '\n';
  std::fwrite(buf, 1, kOutputLength, out);
}

}  // namespace

void split_limits(std::FILE* in, const LimitOutputs& out) {
  core::LineReader reader(in);
  std::string_view line;
  bool ended;
  while (reader.next(line, ended, kLineCapacity)) {
    // An empty line counts as sector u.
    const bool rural = !line.empty() && line[0] == '1';
    write_half(rural ? out.first_r : out.first_u, line, 0);
    write_half(rural ? out.second_r : out.second_u, line, kValuesPerFile);
  }
}

int run_cutpoints(int argc, char** argv) {
  if (argc != 6) core::fail(1, text::kUsage);
  const std::string input = argv[1];
  core::InputFile in(input);
  if (!in) core::fail(1, text::kInputOpenError);
  // Every output name is checked against the input before any output is opened.
  for (int i = 2; i < 6; ++i) core::refuse_overwrite(argv[i], {input});
  core::OutputFile outs[4];
  for (int i = 0; i < 4; ++i) {
    outs[i] = core::OutputFile(argv[i + 2]);
    if (!outs[i]) core::fail(1, text::kOutputOpenError[i]);
  }
  split_limits(in.get(), {outs[0].get(), outs[1].get(), outs[2].get(), outs[3].get()});
  for (int i = 0; i < 4; ++i)
    if (!outs[i].close()) core::fail(1, text::kOutputOpenError[i]);
  return 0;
}

}  // namespace fractile
