/*
 * Computes multipliers for each line of a sample-count file and writes them into fixed slots of a
 * copy of the line. read_figures pulls one schedule type's figures out of a line, and
 * compute_multipliers turns them into six multipliers. write_multipliers splices those into the
 * line in slot order, once per type of the build. run_weigh wraps this with the argument and file
 * checks.
 */
#include "frame/multiplier.h"

#include <string>

#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"
#include "core/output_policy.h"

namespace frame {

const WeighBuild kWeigh10{
    .types = 1,
    .line_width = 200,
    .usage = "Usage: weigh10 multfile",
    .open_error = "Data File open error\n",
};

const WeighBuild kWeigh1{
    .types = 2,
    .line_width = 302,
    .usage = "Usage: weigh1 dir.ns.siz-file",
    .open_error = "Stratum-size-posted Directory open error\n",
};

namespace {

// Messages of both builds (the build gives the others), each with status 1.
constexpr const char* kPrintOpenError = "Print File open error\n";

using Field = core::ColumnSpan;

// Columns of the figures, by SSS t = 1..3.
constexpr Field kA{43, 3}, kN{63, 8}, kZ{31, 6};
constexpr Field kH1[3] = {{76, 3}, {97, 3}, {118, 3}};
constexpr Field kH2[3] = {{144, 3}, {159, 3}, {174, 3}};

struct TypeColumns {
  Field h1[3], h2[3], m[3];
  int slot[2][3];  // first column of the 10-character slot, by segment and SSS
};
// Slot columns must rise through s, t and type, each starting at least 10 past the one before and
// ending within line_width. write_multipliers copies the gap before each slot, and that gap would
// otherwise have a negative length.
constexpr TypeColumns kType[2] = {
    // type 1, and schedule 10
    {{{79, 2}, {100, 2}, {121, 2}},
     {{147, 2}, {162, 2}, {177, 2}},
     {{81, 3}, {102, 3}, {123, 3}},
     {{87, 108, 129}, {149, 164, 179}}},
    // type 2 (weigh1 only)
    {{{189, 2}, {207, 2}, {225, 2}},
     {{243, 2}, {255, 2}, {267, 2}},
     {{191, 3}, {209, 3}, {227, 3}},
     {{197, 215, 233}, {245, 257, 269}}},
};
constexpr int kSlotWidth = 10;

float figure(std::string_view line, Field f) {
  return static_cast<float>(core::num_at(line, f.start, f.width));
}

MultiplierFigures read_figures(std::string_view line, const TypeColumns& type) {
  MultiplierFigures f;
  f.A = figure(line, kA);
  f.N = figure(line, kN);
  f.z = figure(line, kZ);
  for (int t = 0; t < 3; ++t) {
    f.H1[t] = figure(line, kH1[t]);
    f.H2[t] = figure(line, kH2[t]);
    f.h1[t] = figure(line, type.h1[t]);
    f.h2[t] = figure(line, type.h2[t]);
    f.m[t] = figure(line, type.m[t]);
  }
  return f;
}

}  // namespace

float segment2_factor(float A) {
  // For example, A = 3 gives 2, while A = 0.5 or a negative A gives 0, which leaves every
  // multiplier 0.
  if (A == 0 || A == 1) return 1;
  if (A > 1) return A - 1;
  return 0;
}

void compute_multipliers(const MultiplierFigures& f, double multiplier[2][3]) {
  const float p = segment2_factor(f.A);
  for (int t = 0; t < 3; ++t) {
    multiplier[0][t] = multiplier[1][t] = 0;
    if (!(p > 0)) continue;
    const float H1 = f.H1[t], H2 = f.H2[t], h1 = f.h1[t], h2 = f.h2[t], m = f.m[t];
    float X1 = H1;
    float X2 = p * H2;
    // With H1 = 20, h1 = 2, H2 = 30, h2 = 0 and p = 1, X1 becomes 50: segment 2's frame is added
    // to segment 1's.
    if (H1 > 0 && h1 > 0 && H2 > 0 && h2 == 0) X1 = p * H2 + H1;  // none found in segment 2
    if (H1 > 0 && h1 == 0 && H2 > 0 && h2 > 0) X2 = p * H2 + H1;  // none found in segment 1
    const double N = f.N, z = f.z, dm = m;
    // With N = 1000, X1 = 50, z = 50, m = 4 and h1 = 2, this is 1000 x 50 / (50 x 4 x 2) = 125,
    // written as 12500. A zero m, h or z leaves the multiplier 0.
    if (m > 0 && h1 > 0 && f.z > 0) multiplier[0][t] = N * double{X1} / (z * dm * double{h1});
    if (h2 > 0 && m > 0 && f.z > 0) multiplier[1][t] = N * double{X2} / (z * dm * double{h2});
  }
}

void write_multipliers(const WeighBuild& build, std::FILE* in, std::FILE* out) {
  core::LineReader reader(in);
  std::string_view line;
  std::string record, result;
  char number[400];
  while (reader.next(line)) {
    record.assign(line);
    // resize also cuts a longer line down to the width.
    record.resize(static_cast<size_t>(build.line_width), ' ');
    result.clear();
    size_t from = 0;  // next column (0-based) of record to copy
    for (int type = 0; type < build.types; ++type) {
      double multiplier[2][3];
      compute_multipliers(read_figures(record, kType[type]), multiplier);
      for (int s = 0; s < 2; ++s) {
        for (int t = 0; t < 3; ++t) {
          size_t slot = static_cast<size_t>(kType[type].slot[s][t] - 1);
          result.append(record, from, slot - from);
          int n = std::snprintf(number, sizeof number, "%10.0f", 100 * multiplier[s][t]);
          result.append(number, static_cast<size_t>(n));
          // The slot's old 10 characters are skipped, so the number replaces them instead of
          // shifting the columns after it.
          from = slot + kSlotWidth;
        }
      }
    }
    result.append(record, from, std::string::npos);
    result.push_back('\n');
    std::fwrite(result.data(), 1, result.size(), out);
  }
}

int run_weigh(const WeighBuild& build, int argc, char** argv) {
  if (argc != 2) core::fail(1, build.usage);
  const std::string input = argv[1];
  const std::string output = input + ".mlt";
  core::InputFile in(input);
  if (!in) core::fail(1, build.open_error);
  // The check runs before OutputFile, so a name equal to the input stops the run before the output
  // is opened.
  core::refuse_overwrite(output, {input});
  core::OutputFile out(output);
  if (!out) core::fail(1, kPrintOpenError);
  write_multipliers(build, in.get(), out.get());
  if (!out.close()) core::fail(1, kPrintOpenError);
  return 0;
}

}  // namespace frame
