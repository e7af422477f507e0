// fillgap1t1 / fillgap1t2 DATAFILE: the imputation runs of schedule 1.0. Each is an
// edit run (edit/edit_run.h, schedule-1.0 core build) with the single rule 43,
// which fills a missing value or quantity of an item record from the average price
// of its key in the price file; every change is logged and listed like any edit.
//
// Files, in the order they are opened: the data file, base + ".h01" (the listing),
// "TEMP", base + ".imp" (the imputed data), base + ".bad" (created empty), the price
// file ("price661.imp" / "price662.imp"), "errprn", the format file ("s660101.fmt" /
// "s660102.fmt"). The title line names the processing centre of the first data
// record's first character (core/centre_table.h, entry 1 when none matches).
//
// An SSU without a level-01 record, or whose record (1, 0) has "3" in column 45,
// and for fillgap1t1 one without a level-04 record, is dropped whole. In every other
// SSU rule 43 walks the level-05 records and then the level-06 records. A record is
// passed over when its item 39(3) is a sub-total code, when its key 15(4) + 39(3) is
// blank, or when the key is not in the price file (searched in memory by its first
// seven characters); otherwise P = characters 8-15 of the price line, and the pairs
// (quantity column, value column) of its row of the pair table are imputed:
//   - quantity > 0 and value 0: value = quantity x P (x P / 1000 priced per
//     thousand), at least 1, written "%8.0f" into the value column;
//   - quantity 0 and value > 0: quantity = value / P (value x 1000 / P priced per
//     thousand), raised to 1 where the row says so, 1 when P is not above 0,
//     written "%9.0f" into the quantity column.
// Columns are the record's level's columns of the format file; a written text wider
// than its field ends the run with the core's "Edited String larger than field"
// report.
//
// The two builds, one FillgapProgram (and its edit run) each:
//
//                        fillgap1t1            fillgap1t2
//   schedule type        1 ("66010")           2 ("66020")
//   format file          "s660101.fmt"         "s660102.fmt"
//   price file           "price661.imp"        "price662.imp" (its missing message
//                                              names "price662.imp.val")
//   SSU without level 04 dropped               kept
//   pair table           kType1Rows            kType2Rows: (2, 3) only on level 06
//                                              and on unit-priced items from 390
//   title line           "... Schedule 1.0, Type-1 ..."  "... Schedule 1.0, type-2, ..."
#pragma once

#include <optional>
#include <string>

#include "core/lookup_file.h"
#include "edit/edit_program.h"
#include "edit/rule_set.h"
#include "prices/price_types.h"

namespace prices {

// One row of the pair table: the records it applies to and what it imputes.
struct PairRow {
  bool unit_priced;     // the item's price applies per unit (else per thousand)
  bool below_390;       // item code below 390 (else 390 and above)
  int level;            // 5 or 6
  int pairs;            // 1 or 2
  int quantity[2];      // quantity column of each pair
  int value[2];         // value column of each pair
  bool per_thousand;    // the price is used per thousand units
  bool raise_quantity;  // an imputed quantity below 1 is raised to 1
};

struct FillgapProgram {
  const edit::EditProgram* edit;
  const ScheduleType* type;
  const char* price_file;
  const char* price_missing;
  bool needs_members;  // an SSU without a level-04 record is dropped
  const PairRow* rows;
  int row_count;
};

inline constexpr int kImputationRule = 43;
inline constexpr const char* kBadExtension = ".bad";
inline constexpr const char* kBadOpenError = "BAD. file open error\n";

extern const edit::ListingStyle kImputationListing;
extern const FillgapProgram kFillgap1t1;
extern const FillgapProgram kFillgap1t2;

// Rule 43 as an edit rule set: opens ".bad" and the price file, drops SSUs without
// members where the program asks, and imputes.
class ImputationRules : public edit::RuleSet {
 public:
  // base: the output base name of the data file (core::base_name).
  ImputationRules(const FillgapProgram& program, std::string base);
  // With the given price lines instead of the price file (for tests).
  ImputationRules(const FillgapProgram& program, core::LookupFile prices);

  void open_files() override;
  bool edit_ssu(core::Ssu& ssu) override;
  void run(core::Ssu& ssu) override;

 private:
  void impute(core::Ssu& ssu, core::RecordNode& node);
  const PairRow* row_for(bool unit_priced, int item, int level) const;

  const FillgapProgram& program_;
  std::string base_;
  std::optional<core::LookupFile> prices_;
  CodeSet unit_priced_;
  CodeSet sub_totals_;
};

// The whole run: arguments, refusal of outputs that would overwrite an input, then
// the edit run.
int run_fillgap(const FillgapProgram& program, int argc, char** argv);

}  // namespace prices
