/*
 * Averages a ".pri" file's quantities and values by key into a price file. run_pricemean opens the
 * data file, refuses to write the output over it, and feeds each line to an Averages object.
 * Averages keeps one open group: a line with a new key closes the previous group, and the final
 * finish call closes the last group. A read error or a failed close ends the run with status 1.
 */
#include "prices/price_mean.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"
#include "core/output_policy.h"

namespace prices {

const MeanProgram kPricemean1t1{
    .type = &kType1,
    .usage = "Usage : pricemean1t1 data.pri-file\n",
    .output = "price661.imp",
};

const MeanProgram kPricemean1t2{
    .type = &kType2,
    .usage = "Usage : pricemean1t2 data.pri-file\n",
    .output = "price662.imp",
};

namespace {

constexpr size_t kKeyLength = 7;
constexpr size_t kLineCapacity = 255;  // characters of a line, its line end included

// The sums of one key group.
class Averages {
 public:
  Averages(const MeanProgram& program, core::OutputFile& out)
      : out_(out), unit_priced_(program.type->unit_priced) {}

  void add(std::string_view line) {
    char key[kKeyLength];
    std::memset(key, ' ', kKeyLength);
    std::memcpy(key, line.data(), line.size() < kKeyLength ? line.size() : kKeyLength);
    // A key change closes the group, so an unsorted file yields one group per run of equal keys.
    if (open_ && std::memcmp(key, key_, kKeyLength) != 0) finish();
    if (!open_) {
      std::memcpy(key_, key, kKeyLength);
      q_ = v_ = 0;
      open_ = true;
    }
    q_ += core::num_at(line, 8, 9);
    v_ += core::num_at(line, 17, 8);
  }

  // Ends the open group, writing its average when its quantity is above 0.
  void finish() {
    if (!open_) return;
    open_ = false;
    if (!(q_ > 0)) return;
    std::string_view item(key_ + 4, 3);
    double price;
    if (unit_priced_.contains(item))
      price = v_ / q_;
    else
      price = core::parse_int(item) < 390 ? v_ * 1000 / q_ : v_ / q_;
    char text[400];
    int n =
        std::snprintf(text, sizeof text, "%.*s%8.0f\n", static_cast<int>(kKeyLength), key_, price);
    out_.write(std::string_view(text, static_cast<size_t>(n)));
  }

 private:
  core::OutputFile& out_;
  CodeSet unit_priced_;
  char key_[kKeyLength];
  double q_ = 0, v_ = 0;
  bool open_ = false;
};

}  // namespace

int run_pricemean(const MeanProgram& program, int argc, char** argv) {
  if (argc != 2) core::fail(1, program.usage);
  const std::string data_name = argv[1];
  core::InputFile data(data_name);
  if (!data) core::fail(1, kMeanDataOpenError);
  core::refuse_overwrite(program.output, {data_name});
  core::OutputFile out(program.output);
  if (!out) core::fail(1, kMeanOutputOpenError);

  Averages averages(program, out);
  core::LineReader reader(data.get());
  std::string_view line;
  bool ended;
  while (reader.next(line, ended, kLineCapacity)) averages.add(line);
  if (std::ferror(data.get())) core::fail(1, kMeanDataOpenError);
  // Without this call the last group would never be written.
  averages.finish();
  if (!out.close()) core::fail(1, kMeanOutputWriteError);
  return 0;
}

}  // namespace prices
