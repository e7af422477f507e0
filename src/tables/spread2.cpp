// spread2 (also crossroll): rolls an accumulation file up over one break variable.
//   spread2 INPUT OUTPUT r CODE LENGTHS
#include <new>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/files.h"
#include "core/output_policy.h"
#include "tables/rollup.h"

namespace {

// The program's texts.
constexpr const char* kUsage = "Usage : %s INPUT-FILE  OUT-FILE  BRK-NO  CODE  LENGTHS\n";
constexpr const char* kInputOpenError = "Input-file open error !\n";
constexpr const char* kOutOpenError = "Out-file open error !\n";
constexpr const char* kNoMemory = "No Memory\n";
constexpr const char* kOutWriteError = "Out-file write error !\n";

// Digits only, as a number; -1 otherwise.
int break_number(const std::string& text) {
  // An empty text or one of more than three characters gives -1, so a value that passes stays
  // within 0 to 999 and the loop cannot overflow an int.
  if (text.empty() || text.size() > 3) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

int spread2(int argc, char** argv) {
  std::string_view name = argc > 0 ? argv[0] : "spread2";
  // When there is no '/', rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  name = name.substr(name.rfind('/') + 1);  // the name it was started under
  if (argc != 6) core::fail(-1, core::format(kUsage, std::string(name).c_str()));
  // With the count, the code's tenth character says how many break variables there are, and their
  // two-digit lengths are read from the lengths argument; for example, code count 3 with lengths
  // "040203" gives 4, 2 and 3.
  auto geometry = tabulate::decode_geometry(argv[4], true, argv[5]);
  int r = break_number(argv[3]);
  // r indexes the break variables, so it must be below their count: with three lengths, only 0, 1
  // and 2 pass.
  if (!geometry || r < 0 || r >= static_cast<int>(geometry->lengths.size()))
    core::fail(-1, core::format(kUsage, std::string(name).c_str()));

  core::InputFile in(argv[1]);
  if (!in) core::fail(1, kInputOpenError);
  core::refuse_overwrite(argv[2], {argv[1]});
  core::OutputFile out(argv[2]);
  if (!out) core::fail(1, kOutOpenError);
  // An allocation failure in the roll-up ends the run with status -1 instead of escaping main.
  try {
    tables::roll_up(in.get(), out.get(), *geometry, r);
  } catch (const std::bad_alloc&) {
    core::fail(-1, kNoMemory);
  }
  // A failed close is reported as a write error with status 1.
  if (!out.close()) core::fail(1, kOutWriteError);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, spread2); }
