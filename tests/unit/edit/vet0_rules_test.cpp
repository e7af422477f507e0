/*
 * Checks that Vet0Rules, run over an Ssu laid out by kFormat, adds the missing level-3 and level-4
 * partners of level-2 items. The generated partners copy the level-2 text from column 53 and are
 * marked kGenerated. They are counted in log_.generated, not in the per-record counts. The fixture
 * needs format_ to be loaded before ssu_ takes it, which the member order format_, log_, ssu_
 * provides. A second test shows that an Ssu without level-2 records sets no rule.
 */
#include "edit/vet0_rules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// The layout of s66000.fmt.
const char kFormat[] =
    "#IDN 3 5 4 33\n#BRK 2\n#LEV 46 2\n#ITM 48 5\n"
    "#FMT 1 5 5 5 5 3 56\n#FMT 2 5 5 5 5 3 56\n#FMT 3 5 5 5 5 3 56\n#FMT 4 5 5 5 5 3 56\n";

// Builds a 126-blank record with a fixed 12-character prefix and the seven-character
// level-and-item text at columns 46-52. Each (1-based column, text) pair is then written over the
// blanks, so {53, "AAAA..."} starts at index 52.
std::string rec(const char* level_item, std::initializer_list<std::pair<int, const char*>> texts = {}) {
  std::string r(126, ' ');
  r.replace(0, 12, "000123456600");
  r.replace(45, 7, level_item);
  for (auto [col, text] : texts) r.replace(col - 1, std::string_view(text).size(), text);
  return r;
}

class Vet0RulesTest : public ::testing::Test {
 protected:
  // load fills format_ and hands it to ssu_, which works because members are built in declaration
  // order and format_ comes first; the {48, 5} pair matches kFormat's #ITM line.
  Vet0RulesTest() : format_(core::kSchedule10Build), ssu_(load(format_), log_, {{48, 5}}) {}
  static const core::FormatTables& load(core::FormatTables& f) {
    f.load_text(kFormat);
    return f;
  }
  core::FormatTables format_;
  core::EditLog log_;
  core::Ssu ssu_;
  edit::Vet0Rules rules_;
};

TEST_F(Vet0RulesTest, CreatesMissingPartnersWithTheTexts) {
  ssu_.add_record(1, rec("0100000"));
  ssu_.add_record(2, rec("0200001", {{53, "AAAAABBBBBCCCCCDDD"}}));
  ssu_.add_record(2, rec("0200002", {{53, "EEEEEFFFFFGGGGGHHH"}}));
  ssu_.add_record(3, rec("0300002"));   // partner of n = 2 by item n
  ssu_.add_record(4, rec("0410002"));   // partner of n = 2 by item 10000 + n
  rules_.run(ssu_);

  ASSERT_EQ(ssu_.count_of(3), 2);
  ASSERT_EQ(ssu_.count_of(4), 2);
  const core::RecordNode& l3 = ssu_.node(3, 1);
  const core::RecordNode& l4 = ssu_.node(4, 1);
  EXPECT_EQ(l3.status, core::kGenerated);
  // The generated partners keep the level-2 record's text from column 53, while their
  // level-and-item fields differ from the existing partners added above.
  EXPECT_EQ(l3.text, rec("0310201", {{53, "AAAAABBBBBCCCCCDDD"}}));
  EXPECT_EQ(l4.text, rec("0410001", {{53, "AAAAABBBBBCCCCCDDD"}}));
  EXPECT_EQ(l3.rule_count + l3.column_count + l4.rule_count, 0);  // not logged
  EXPECT_EQ(ssu_.node(3, 0).text, rec("0300002"));                 // partners never rewritten
  EXPECT_EQ(log_.generated, 2);
  EXPECT_EQ(log_.highest_rule(), 2);
  EXPECT_EQ(log_.records_frequency(1) + log_.records_frequency(2), 0);

  // A second run over the same records creates nothing.
  rules_.run(ssu_);
  // The partners generated by the first run now satisfy the rule, so the counts and log_.generated
  // stay where they were.
  EXPECT_EQ(ssu_.count_of(3), 2);
  EXPECT_EQ(ssu_.count_of(4), 2);
  EXPECT_EQ(log_.generated, 2);
}

TEST_F(Vet0RulesTest, SsuWithoutLevel2SetsNoRule) {
  ssu_.add_record(1, rec("0100000"));
  ssu_.add_record(3, rec("0300005"));
  rules_.run(ssu_);
  // With no level-2 record, the lone level-3 record pairs with nothing, so no rule fires and no
  // level-4 record is made.
  EXPECT_EQ(log_.highest_rule(), 0);
  EXPECT_EQ(ssu_.count_of(3), 1);
  EXPECT_EQ(ssu_.count_of(4), 0);
}

}  // namespace
