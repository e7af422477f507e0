/*
 * Filters a data file's item records by unit price and writes the kept ones as ".pri" lines for
 * the mean program. run_pricetrim checks the first record's round, then asks Trim::keep about each
 * record. Trim holds the range file by reference, so the loaded ranges must outlive it. Each kept
 * record is copied field by field into a 24-character line, blank-padded.
 */
#include "prices/price_trim.h"

#include <cstdio>
#include <optional>
#include <string>

#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/format_file.h"
#include "core/line_reader.h"
#include "core/lookup_file.h"
#include "core/output_policy.h"

namespace prices {

const TrimProgram kPricetrim1t1{
    .type = &kType1,
    .usage = "Usage :pricetrim1t1 datafile\n",
    .range_missing = "Price range file <price66.val> is missing !\n",
};

const TrimProgram kPricetrim1t2{
    .type = &kType2,
    .usage = "Usage :pricetrim1t2 datafile\n",
    .range_missing = "File price66.val is missing !\n",
};

namespace {

// Fields of a data record.
constexpr core::ColumnSpan kRound{9, 5};
constexpr core::ColumnSpan kLevel{35, 2};
constexpr core::ColumnSpan kKeyFront{15, 4};  // sector and state-region
constexpr core::ColumnSpan kQuantity{59, 9};
constexpr core::ColumnSpan kValue{68, 8};

// Fields of a price-range line.
constexpr core::ColumnSpan kLower1{5, 10}, kUpper1{15, 10}, kLower2{26, 10}, kUpper2{36, 10};

// Appends field f of record to out, blanks for the part past a short record's end.
void append_field(std::string& out, std::string_view record, core::ColumnSpan f) {
  std::string_view part = core::field(record, f.start, f.width);
  out.append(part);
  // Example: a 60-character record gives only columns 59-60 of kQuantity 59(9), so seven blanks
  // follow.
  out.append(static_cast<size_t>(f.width) - part.size(), ' ');
}

class Trim {
 public:
  Trim(const TrimProgram& program, const core::LookupFile& ranges)
      : ranges_(ranges), unit_priced_(program.type->unit_priced) {}

  // True when the record is an item record with a unit price inside its range.
  bool keep(std::string_view record) const {
    if (!core::field_equals(record, kLevel.start, kLevel.width, "05") &&
        !core::field_equals(record, kLevel.start, kLevel.width, "06"))
      return false;
    double q = core::num_at(record, kQuantity.start, kQuantity.width);
    double v = core::num_at(record, kValue.start, kValue.width);
    // Zero on either side culls the record; negative values pass on to the range test.
    if (q == 0 || v == 0) return false;
    std::string_view item_text = core::field(record, kItemColumn, kItemWidth);
    int item = core::parse_int(item_text);
    double u;
    if (unit_priced_.contains(item_text))
      u = v * 100 / q;
    else
      u = item < 390 ? v * 100000 / q : v * 100 / q;

    // The range key is the item code followed by "p"; a short item field leaves blanks in its
    // place.
    char key[4] = {' ', ' ', ' ', 'p'};
    for (size_t i = 0; i < item_text.size(); ++i) key[i] = item_text[i];
    std::optional<std::string_view> line = core::code_find(ranges_, std::string_view(key, 4), 4);
    // An item without a range line is kept.
    if (!line) return true;
    char sector = core::field_equals(record, kSectorColumn, 1, "1")   ? '1'
                  : core::field_equals(record, kSectorColumn, 1, "2") ? '2'
                                                                      : ' ';
    core::ColumnSpan lower, upper;
    if (item < 355 && sector == '1') {
      lower = kLower1, upper = kUpper1;
    } else if (item < 355 && sector == '2') {
      lower = kLower2, upper = kUpper2;
    } else if (item > 359) {
      lower = kLower1, upper = kUpper1;
    } else {
      return true;  // 355-359, or a sector other than 1 and 2: no range is tested
    }
    double low = core::num_at(*line, lower.start, lower.width);
    double high = core::num_at(*line, upper.start, upper.width);
    // Limits are inclusive: with low 3000 and high 5000, u 5000 is kept and u 5001 is culled.
    return !(u < low || u > high);
  }

 private:
  const core::LookupFile& ranges_;
  CodeSet unit_priced_;
};

}  // namespace

int run_pricetrim(const TrimProgram& program, int argc, char** argv) {
  if (argc != 2) core::fail(1, program.usage);
  const std::string data_name = argv[1];
  core::InputFile data(data_name);
  if (!data) core::fail(1, kTrimDataOpenError);
  const std::string output_name = core::base_name(data_name) + kPriExtension;
  // The output is refused over the data file and over the range file, and it is created before the
  // range file is opened.
  core::refuse_overwrite(output_name, {data_name, kRangeFile});
  core::OutputFile out(output_name);
  if (!out) core::fail(1, kTrimOutputOpenError);
  std::optional<core::LookupFile> ranges = core::LookupFile::open(kRangeFile);
  if (!ranges) core::fail(1, program.range_missing);

  Trim trim(program, *ranges);
  core::LineReader reader(data.get());
  std::string_view line;
  bool ended;
  bool first = true;
  std::string pri;
  // A record's columns end at 126; one character more is read so that a longer
  // line is seen as one, and its rest is passed over unread.
  while (reader.next(line, ended, core::kRecordLength + 1)) {
    std::string_view record = line.substr(0, core::kRecordLength);
    if (first) {
      first = false;
      // Only the first record's round is checked; later records are not compared.
      if (!core::field_equals(record, kRound.start, kRound.width, program.type->round_value))
        core::fail(1, kRoundScheduleWrong);
    }
    if (trim.keep(record)) {
      pri.clear();
      append_field(pri, record, kKeyFront);
      append_field(pri, record, {kItemColumn, kItemWidth});
      append_field(pri, record, kQuantity);
      append_field(pri, record, kValue);
      pri.push_back('\n');
      out.write(pri);
    }
    // A line longer than a record is skipped to its end, so its rest never reads as a record of
    // its own.
    if (!ended) reader.skip_rest();
  }
  if (std::ferror(data.get())) core::fail(1, kTrimDataOpenError);
  if (!out.close()) core::fail(1, kTrimOutputWriteError);
  return 0;
}

}  // namespace prices
