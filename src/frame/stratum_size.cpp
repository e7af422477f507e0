/*
 * Copies each sample-count line with the size of its stratum written into columns 63-70. The size
 * comes from the estimate line with the same key. run_popsize loads the estimate file as a
 * KeyedLookup, keyed and sized by the build, and refuses one with no text. It then streams the
 * input through post_stratum_sizes into the input name + ".siz".
 */
#include "frame/stratum_size.h"

#include <string>

#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"
#include "core/output_policy.h"

namespace frame {

const StratumSizeBuild kPopsizeUrban{
    .estimate_key = {{1, 3}, {36, 2}},
    .estimate_size = {46, 8},
    .line_key = {{14, 3}, {20, 2}},
};

const StratumSizeBuild kPopsizeRural{
    .estimate_key = {{1, 3}, {56, 3}},
    .estimate_size = {67, 8},
    .line_key = {{14, 3}, {20, 3}},
};

namespace {

// Messages and their exit statuses.
constexpr const char* kUsage = "Usage: popsize multfile est60_file";         // 1
constexpr const char* kEstimateMissing = "dir-file is missing !\n";         // 1
constexpr const char* kEstimateEmpty = "Estimate file %s is empty !\n";     // 1, the file's name
constexpr const char* kDataOpenError = "Data File open error\n";            // 1
constexpr const char* kPrintOpenError = "Print File open error\n";          // 1

constexpr int kSizeColumn = 63;
constexpr int kSizeWidth = 8;
constexpr size_t kLineCapacity = 511;  // characters of a line, its line end included
}  // namespace

void post_stratum_sizes(const StratumSizeBuild& build, const KeyedLookup& estimates,
                        std::FILE* in, std::FILE* out) {
  core::LineReader reader(in);
  std::string_view line;
  bool ended;
  std::string record, key, previous_key;
  std::string size(kSizeWidth, ' ');
  bool first = true;
  while (reader.next(line, ended, kLineCapacity)) {
    record.assign(line);
    key = key_of(record, build.line_key);
    // A search runs only when the key differs from the previous line's. A key that is not found
    // gives eight blanks rather than the previous stratum's size.
    if (first || key != previous_key) {
      size.assign(kSizeWidth, ' ');
      if (std::optional<std::string_view> found = estimates.find(key)) {
        std::string_view part =
            core::field(*found, build.estimate_size.start, build.estimate_size.width);
        // A size field shorter than eight characters is left-aligned, with blanks after it.
        size.replace(0, part.size(), part);
      }
      // swap is enough here, because key is reassigned from the next line before it is read again.
      previous_key.swap(key);
      first = false;
    }
    // A line shorter than 70 characters is padded so that columns 63-70 exist; text past column 70
    // is kept.
    if (record.size() < kSizeColumn - 1 + kSizeWidth) record.resize(kSizeColumn - 1 + kSizeWidth, ' ');
    record.replace(kSizeColumn - 1, kSizeWidth, size);
    record.push_back('\n');
    std::fwrite(record.data(), 1, record.size(), out);
  }
}

int run_popsize(const StratumSizeBuild& build, int argc, char** argv) {
  if (argc != 3) core::fail(1, kUsage);
  const std::string input = argv[1];
  const std::string output = input + ".siz";
  std::optional<KeyedLookup> estimates = KeyedLookup::open(argv[2], build.estimate_key, {build.estimate_size});
  if (!estimates) core::fail(1, kEstimateMissing);
  // An empty estimate file would blank every stratum size, and so every multiplier.
  if (estimates->holds_no_text())
    core::fail(1, core::format(kEstimateEmpty, argv[2]));
  core::InputFile in(input);
  if (!in) core::fail(1, kDataOpenError);
  core::refuse_overwrite(output, {input, argv[2]});
  core::OutputFile out(output);
  if (!out) core::fail(1, kPrintOpenError);
  post_stratum_sizes(build, *estimates, in.get(), out.get());
  if (!out.close()) core::fail(1, kPrintOpenError);
  return 0;
}

}  // namespace frame
