#include <gtest/gtest.h>

#include <string>

#include "core/edit_log.h"
#include "core/format_file.h"
#include "core/lookup_file.h"
#include "core/ssu.h"
#include "prices/fillgap.h"
#include "prices/price_types.h"
#include "support/failure.h"

namespace {

using prices::CodeSet;

TEST(CodeSet, OnlyTheSameThreeCharactersAreMembers) {
  CodeSet set("101,200,366");
  struct Case {
    const char* text;
    bool member;
  } cases[] = {{"101", true},  {"366", true}, {"102", false}, {"10 ", false},  {" 10", false},
               {"   ", false}, {"10", false}, {"", false},    {"1011", false}, {"2x0", false}};
  for (const Case& c : cases) EXPECT_EQ(set.contains(c.text), c.member) << c.text;
}

TEST(CodeSet, TheTypesDifferOnlyIn366) {
  CodeSet one(prices::kType1.unit_priced), two(prices::kType2.unit_priced);
  for (int code = 0; code < 1000; ++code) {
    char text[4];
    std::snprintf(text, sizeof text, "%03d", code);
    EXPECT_EQ(one.contains(text), two.contains(text) && code != 366) << text;
  }
  EXPECT_TRUE(two.contains("366"));
  EXPECT_TRUE(one.contains("365") && one.contains("367") && one.contains("386"));
  CodeSet sub_totals(prices::kSubTotalItems);
  EXPECT_TRUE(sub_totals.contains("129") && sub_totals.contains("355") &&
              sub_totals.contains("399"));
  EXPECT_FALSE(sub_totals.contains("356"));
}

// Rule 43 over one record of an SSU: level 5 or 6, item, the four value fields.
class Rule43 : public ::testing::Test {
 protected:
  Rule43() : format_(core::kSchedule1Build), ssu_(load(format_), log_) {}
  static const core::FormatTables& load(core::FormatTables& f) {
    f.load_text(
        "#IDN 3 5 5 1 1 2 1 2 2 1 1 1 4 1 1 1 2\n#BRK 2 15 16 17\n#LEV 35 2\n#ITM 37 5\n"
        "#FMT 1 5 121\n#FMT 5 5 9 8 9 8 51\n#FMT 6 5 9 8 9 8 51\n");
    return f;
  }
  // A record of sector 1, state-region 091, with fields 42(9) 51(8) 59(9) 68(8).
  static std::string record(int level, int item, const char* q2, const char* v3, const char* q4,
                            const char* v5) {
    char text[200];
    std::snprintf(text, sizeof text, "%-14s1091%-16s%02d%05d%9s%8s%9s%8s", "00110001660201", "",
                  level, item, q2, v3, q4, v5);
    std::string r = text;
    r.resize(126, ' ');
    return r;
  }
  // Runs rule 43 of program over the record with price lines prices; the record after.
  std::string impute(const prices::FillgapProgram& program, const std::string& prices,
                     const std::string& rec) {
    ssu_.reset();
    ssu_.add_record(1, record(1, 0, "", "", "", ""));
    core::RecordNode& node = ssu_.add_record(format_.level_of(rec), rec);
    prices::ImputationRules rules(program, core::LookupFile::from_text(prices));
    rules.run(ssu_);
    return node.text;
  }

  core::FormatTables format_;
  core::EditLog log_;
  core::Ssu ssu_;
};

// Every row of both pair tables, at price 8, on a record whose pair (2, 3) lacks
// its value (quantity 500) and whose pair (4, 5) lacks its quantity (value 2): per
// thousand the imputed value is 500 x 8 / 1000 = 4 and the quantity 2 x 1000 / 8 =
// 250; per unit the value is 4000 and the quantity 0.25, raised to 1 on the rows
// below 390 and written as 0 from 390 on.
TEST_F(Rule43, EachRowImputesItsPairsWithItsPriceUse) {
  const std::string prices =
      "1091101       8\n1091129       8\n1091200       8\n1091366       8\n1091395       8\n";
  struct Case {
    const prices::FillgapProgram* program;
    int level, item;
    const char *q2, *v3, *q4;  // after; v5 stays 2
  };
  const Case cases[] = {
      {&prices::kFillgap1t1, 5, 101, "500", "", "250"},    // per thousand, (4, 5)
      {&prices::kFillgap1t1, 6, 101, "500", "4", "250"},   // per thousand, (4, 5) (2, 3)
      {&prices::kFillgap1t1, 6, 395, "500", "4000", "0"},  // from 390: per unit, not raised
      {&prices::kFillgap1t1, 5, 395, "500", "", ""},       // from 390 on level 05: none
      {&prices::kFillgap1t1, 5, 200, "500", "", "1"},      // unit-priced, (4, 5), raised
      {&prices::kFillgap1t1, 6, 200, "500", "4000", "1"},  // unit-priced, (4, 5) (2, 3)
      {&prices::kFillgap1t1, 6, 366, "500", "4", "250"},   // 366: per thousand in type 1
      {&prices::kFillgap1t1, 5, 129, "500", "", ""},       // sub-total: never
      {&prices::kFillgap1t2, 5, 101, "500", "", "250"},    // (4, 5) on level 05
      {&prices::kFillgap1t2, 6, 101, "500", "4", ""},      // (2, 3) only on level 06
      {&prices::kFillgap1t2, 6, 395, "500", "4000", ""},   // per unit, (2, 3) only
      {&prices::kFillgap1t2, 5, 395, "500", "", ""},       // none
      {&prices::kFillgap1t2, 5, 200, "500", "", "1"},      // unit-priced, (4, 5), raised
      {&prices::kFillgap1t2, 6, 200, "500", "4000", ""},   // unit-priced, (2, 3) only
      {&prices::kFillgap1t2, 6, 366, "500", "4000", ""},   // 366: unit-priced in type 2
      {&prices::kFillgap1t2, 6, 129, "500", "", ""},       // sub-total: never
  };
  for (const Case& c : cases) {
    std::string after = impute(*c.program, prices, record(c.level, c.item, "500", "", "", "2"));
    EXPECT_EQ(after, record(c.level, c.item, c.q2, c.v3, c.q4, "2"))
        << (c.program == &prices::kFillgap1t1 ? "type 1" : "type 2") << ", level " << c.level
        << ", item " << c.item;
  }
}

TEST_F(Rule43, PricesOfZeroOrBelowGiveAQuantityOfOneOnEveryRow) {
  // Type 1, level 06, item 395: priced per unit, an imputed quantity is not raised;
  // with no usable price it is still 1.
  for (const char* price : {"1091395       0", "1091395      -5"}) {
    std::string after = impute(prices::kFillgap1t1, price, record(6, 395, "", "1", "", "7"));
    EXPECT_EQ(after.substr(41, 9), "        1") << price;
    EXPECT_EQ(after.substr(58, 9), "        1") << price;
    // A value imputed from a price of 0 or below is raised to 1.
    after = impute(prices::kFillgap1t1, price, record(6, 395, "3", "", "", ""));
    EXPECT_EQ(after.substr(50, 8), "       1") << price;
  }
}

TEST_F(Rule43, NegativeOrBothReportedPairsAreLeftAlone) {
  for (const std::string& rec : {record(5, 101, "", "", "-5", ""), record(5, 101, "", "", "", "-5"),
                                 record(5, 101, "", "", "3", "4")}) {
    EXPECT_EQ(impute(prices::kFillgap1t2, "1091101      40", rec), rec);
  }
  EXPECT_EQ(log_.records_frequency(43), 0);
}

TEST_F(Rule43, AnImputedValueWiderThanItsFieldStopsTheRun) {
  std::string rec = record(5, 200, "", "", "999999999", "");  // unit-priced: 999999999 x 2
  EXPECT_FAILURE(impute(prices::kFillgap1t2, "1091200       2", rec),
                 "Edited String larger than field : RULE=43,LV=5,COL=5,WIDTH=8,"
                 "STRING=1999999998.\n" +
                     rec + "\n",
                 1);
}

}  // namespace
