/*
 * Builds the two schedule-1.0 imputation programs and the rule set that fills a one-sided
 * quantity-value pair from an average price. run_fillgap checks the arguments, refuses outputs
 * that would overwrite an input, and hands an ImputationRules to the edit run, which drives it
 * through open_files, edit_ssu and run. For each level-05 and level-06 record, run calls impute.
 * impute finds the record's pair-table row and looks up the price only when one pair has exactly
 * one side filled. It then writes the missing side into the SSU's selected record.
 */
#include "prices/fillgap.h"

#include <cstdio>
#include <iterator>
#include <utility>

#include "core/core_build.h"
#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/output_policy.h"
#include "edit/edit_run.h"

namespace prices {

namespace {

// clang-format off
constexpr const char* kRulers[3] = {
    "                                                                       "
    "111111111111111111111111111",
    " SL.   3333444444444455555555556666666666777777777788888888889999999999000000000011111111112222222"
    "        ERROR CODES",
    " No.   6789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456",
};
// clang-format on

// Data lines are read up to 255 characters, the line end counted; the rest of a
// longer line is read as a line of its own.
constexpr size_t kLineCapacity = 255;

// The sorting-keys text names the same columns, 4(5) and 31(11), as the sort_key of both runs
// below.
const char* const kNotSorted =
    "%s\n%s\nINPUT DATA FILE NOT SORTED!!\n\nSorting Keys for 66th Round, Sch 1.0 :\n\n"
    " 4(5) 31(11) \n";

}  // namespace

// Both runs share this listing style, so their listings differ only in what their EditProgram
// sets.
const edit::ListingStyle kImputationListing{
    .marker_rule = " %2d",
    .generated = "GENRTD\n",
    .empty_line_after_dup = true,
    .dash_line = 126,
    .equals_line = 126,
    .schedule1_summary = true,
    .fl_page_breaks = false,
    .empty_line_after_summary_header = true,
    .rulers = kRulers,
    .imputation_summary = true,
};

namespace {

// The type-1 run: round field 9(5) holds "66010", the same text as kType1's round_value, and
// records are keyed by 4(5) then 31(11), both for the sort check and for duplicates.
const edit::EditProgram kFillgap1t1Run{
    .usage = "Usage : fillgap1t1  datafile\n",
    .format_file = "s660101.fmt",
    .format_missing = "Format File s660101.fmt missing\n",
    .data_open_error = "Data File open error\n",
    .build = &core::kSchedule1Build,
    .style = &kImputationListing,
    .title = "",
    .centre_title = "D.P.Centre : %s,  Round : 66th round Schedule 1.0, Type-1     imputation ",
    .round_field = {9, 5},
    .round_value = "66010",
    .sort_key = {{4, 5}, {31, 11}},
    .not_sorted = kNotSorted,
    .dup_key = {{4, 5}, {31, 11}},
    .dup_extra_level = -1,
    .dup_extra = {1, 0},
    .same_key = {{31, 5}},
    .level1_test = true,
    .first_number = 1,
    .bad_length_waits = false,
    .print_extension = ".h01",
    .corrected_extension = ".imp",
    .format_file_last = true,
    .line_capacity = kLineCapacity,
};

// Differs from the type-1 run only in its usage, format-file names, title and round value "66020".
const edit::EditProgram kFillgap1t2Run{
    .usage = "Usage : fillgap1t2  datafile\n",
    .format_file = "s660102.fmt",
    .format_missing = "Format File s660102.fmt missing\n",
    .data_open_error = "Data File open error\n",
    .build = &core::kSchedule1Build,
    .style = &kImputationListing,
    .title = "",
    .centre_title =
        "D.P.Centre : %s,      Round : 66th round,        Schedule 1.0, type-2,"
        "        imputation ",
    .round_field = {9, 5},
    .round_value = "66020",
    .sort_key = {{4, 5}, {31, 11}},
    .not_sorted = kNotSorted,
    .dup_key = {{4, 5}, {31, 11}},
    .dup_extra_level = -1,
    .dup_extra = {1, 0},
    .same_key = {{31, 5}},
    .level1_test = true,
    .first_number = 1,
    .bad_length_waits = false,
    .print_extension = ".h01",
    .corrected_extension = ".imp",
    .format_file_last = true,
    .line_capacity = kLineCapacity,
};

// The pair tables: (unit-priced, below 390, level) -> pairs in order, price use,
// quantity raised to 1. A per-thousand item from 390 on in a level-05 record has no
// row: it is not imputed.
constexpr bool kUnit = true, kThousand = false, kBelow = true, kFrom390 = false;

// clang-format off
constexpr PairRow kType1Rows[] = {
    {kThousand, kBelow,   5, 1, {4, 0}, {5, 0}, true,  true},
    {kThousand, kBelow,   6, 2, {4, 2}, {5, 3}, true,  true},
    {kThousand, kFrom390, 6, 2, {2, 4}, {3, 5}, false, false},
    {kUnit,     kBelow,   5, 1, {4, 0}, {5, 0}, false, true},
    {kUnit,     kBelow,   6, 2, {4, 2}, {5, 3}, false, true},
    {kUnit,     kFrom390, 5, 2, {2, 4}, {3, 5}, false, false},
    {kUnit,     kFrom390, 6, 2, {2, 4}, {3, 5}, false, false},
};

// Type 2: every level-06 row and the unit-priced rows from 390 on impute (2, 3) only.
constexpr PairRow kType2Rows[] = {
    {kThousand, kBelow,   5, 1, {4, 0}, {5, 0}, true,  true},
    {kThousand, kBelow,   6, 1, {2, 0}, {3, 0}, true,  true},
    {kThousand, kFrom390, 6, 1, {2, 0}, {3, 0}, false, false},
    {kUnit,     kBelow,   5, 1, {4, 0}, {5, 0}, false, true},
    {kUnit,     kBelow,   6, 1, {2, 0}, {3, 0}, false, true},
    {kUnit,     kFrom390, 5, 1, {2, 0}, {3, 0}, false, false},
    {kUnit,     kFrom390, 6, 1, {2, 0}, {3, 0}, false, false},
};
// clang-format on

constexpr core::ColumnSpan kKeyFront{15, 4};  // sector and state-region
// Four characters from kKeyFront plus the three of the item code, the same key that price_mean
// writes at the start of each price line.
constexpr size_t kKeyLength = 7;
// price_mean writes the seven-character key and then "%8.0f", so the price occupies characters
// 8-15.
constexpr core::ColumnSpan kPrice{8, 8};  // of a price line

}  // namespace

// needs_members makes edit_ssu drop an SSU without a level-04 record; the type-2 program keeps
// every SSU.
const FillgapProgram kFillgap1t1{
    .edit = &kFillgap1t1Run,
    .type = &kType1,
    .price_file = "price661.imp",
    .price_missing = "File price661.imp is missing !\n",
    .needs_members = true,
    .rows = kType1Rows,
    .row_count = static_cast<int>(std::size(kType1Rows)),
};

// The type-2 message names "price662.imp.val": operators and scripts match that text.
const FillgapProgram kFillgap1t2{
    .edit = &kFillgap1t2Run,
    .type = &kType2,
    .price_file = "price662.imp",
    .price_missing = "File price662.imp.val is missing !\n",
    .needs_members = false,
    .rows = kType2Rows,
    .row_count = static_cast<int>(std::size(kType2Rows)),
};

// prices_ stays empty until open_files loads the price file; a record looked at before that is
// passed over by impute.
ImputationRules::ImputationRules(const FillgapProgram& program, std::string base)
    : program_(program),
      base_(std::move(base)),
      unit_priced_(program.type->unit_priced),
      sub_totals_(kSubTotalItems) {}

// With the price lines given directly, impute can run without open_files; base_ stays empty.
ImputationRules::ImputationRules(const FillgapProgram& program, core::LookupFile prices)
    : program_(program),
      prices_(std::move(prices)),
      unit_priced_(program.type->unit_priced),
      sub_totals_(kSubTotalItems) {}

// Creates the ".bad" file empty and closes it at once; a failure to create or to close it ends the
// run. Only then is the price file loaded into memory.
void ImputationRules::open_files() {
  core::OutputFile bad(base_ + kBadExtension);
  if (!bad || !bad.close()) core::fail(1, kBadOpenError);
  prices_ = core::LookupFile::open(program_.price_file);
  if (!prices_) core::fail(1, program_.price_missing);
}

bool ImputationRules::edit_ssu(core::Ssu& ssu) {
  // False, which drops the SSU, only when the program needs members and the SSU has no level-04
  // record.
  return !program_.needs_members || ssu.count_of(4) > 0;
}

// Linear scan, first match wins; in both tables each (unit_priced, below_390, level) combination
// appears at most once. A per-thousand item of 390 or above at level 5 finds no row, so nullptr is
// returned.
const PairRow* ImputationRules::row_for(bool unit_priced, int item, int level) const {
  for (int i = 0; i < program_.row_count; ++i) {
    const PairRow& row = program_.rows[i];
    if (row.unit_priced == unit_priced && row.below_390 == (item < 390) && row.level == level)
      return &row;
  }
  return nullptr;
}

// The rule number is set before any record changes, so every write below is logged under rule 43.
// All level-05 records are handled before any level-06 record.
void ImputationRules::run(core::Ssu& ssu) {
  ssu.set_rule(kImputationRule);
  for (int level : {5, 6})
    for (core::RecordNode& node : ssu.records(level)) impute(ssu, node);
}

void ImputationRules::impute(core::Ssu& ssu, core::RecordNode& node) {
  std::string_view record = node.text;
  std::string_view item_text = core::field(record, kItemColumn, kItemWidth);
  // Sub-total codes are skipped before the level and the table are consulted.
  if (sub_totals_.contains(item_text)) return;
  const int level = ssu.level_of(record);
  // Example: item "245" is not unit-priced and is below 390, so at level 6 of type 1 the row has
  // pairs (4, 5) and (2, 3), priced per thousand, with quantities raised to 1.
  const PairRow* row = row_for(unit_priced_.contains(item_text), core::parse_int(item_text), level);
  if (!row) return;
  // Most records have both a quantity and a value, or neither: nothing to fill, so
  // the price is looked up only for a record with a gap in one of its pairs.
  bool gap = false;
  // The loop stops at the first gap. A pair with both sides set, both zero, or a negative side is
  // not a gap.
  for (int p = 0; p < row->pairs && !gap; ++p) {
    const double quantity = ssu.read_number(record, level, row->quantity[p]);
    const double value = ssu.read_number(record, level, row->value[p]);
    gap = (quantity > 0 && value == 0) || (quantity == 0 && value > 0);
  }
  if (!gap) return;

  // The key starts as all blanks and is then overwritten: 15(4) goes to characters 1-4 and the
  // item to 5-7. A short record leaves blanks where its fields are cut off, e.g. front "1071" and
  // item "245" give "1071245".
  char key[kKeyLength];
  for (size_t i = 0; i < kKeyLength; ++i) key[i] = ' ';
  std::string_view front = core::field(record, kKeyFront.start, kKeyFront.width);
  for (size_t i = 0; i < front.size(); ++i) key[i] = front[i];
  for (size_t i = 0; i < item_text.size(); ++i) key[4 + i] = item_text[i];
  std::string_view key_text(key, kKeyLength);
  // A blank key, or no price lines loaded, leaves the record unchanged.
  if (core::is_blank(key_text) || !prices_) return;
  std::optional<std::string_view> line = core::code_find(*prices_, key_text, kKeyLength);
  if (!line) return;
  const double price = core::num_at(*line, kPrice.start, kPrice.width);

  // Selecting the node makes cur_num and put_text act on this record; the pairs are read again
  // after selection.
  ssu.select(node);
  char text[400];
  for (int p = 0; p < row->pairs; ++p) {
    const int qc = row->quantity[p], vc = row->value[p];
    const double quantity = ssu.cur_num(qc), value = ssu.cur_num(vc);
    if (quantity > 0 && value == 0) {
      // Example: quantity 250 at price 40 gives 250 x 40 / 1000 = 10 per thousand, or 10000 per
      // unit. Quantity 10 gives 0.4 per thousand, which is raised to 1.
      double imputed = row->per_thousand ? quantity * price / 1000 : quantity * price;
      if (imputed < 1) imputed = 1;
      std::snprintf(text, sizeof text, "%8.0f", imputed);
      ssu.put_text(vc, text);
    } else if (quantity == 0 && value > 0) {
      double imputed;
      // A price not above 0 (NaN included) gives quantity 1 without dividing, whatever the row's
      // raise flag says.
      if (!(price > 0)) {
        imputed = 1;
      } else {
        // Example: value 10 at price 40 gives 10 x 1000 / 40 = 250 per thousand. Rows with
        // raise_quantity false leave a result such as 0.3, which prints as 0.
        imputed = row->per_thousand ? value * 1000 / price : value / price;
        if (row->raise_quantity && imputed < 1) imputed = 1;
      }
      std::snprintf(text, sizeof text, "%9.0f", imputed);
      ssu.put_text(qc, text);
    }
  }
}

int run_fillgap(const FillgapProgram& program, int argc, char** argv) {
  if (argc != 2) core::fail(1, program.edit->usage);
  const std::string data_name = argv[1];
  const std::string base = core::base_name(data_name);
  // The ".bad" file is created empty: never over the data. No output may replace
  // the price file.
  core::refuse_overwrite(base + kBadExtension, {data_name, program.price_file});
  // The corrected and print outputs are only checked against the price file; the data file is not
  // in their list.
  core::refuse_overwrite(base + program.edit->corrected_extension, {program.price_file});
  core::refuse_overwrite(base + program.edit->print_extension, {program.price_file});
  ImputationRules rules(program, base);
  // The edit run receives the same argc and argv and does its own file handling; rules only adds
  // ".bad" and the price file.
  return edit::run_edit(*program.edit, rules, argc, argv);
}

}  // namespace prices
