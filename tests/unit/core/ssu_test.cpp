/*
 * Tests Ssu, which holds one survey unit's records in numbered lists, built on FormatTables loaded
 * from a small format text, with an EditLog that counts edits. Records come from rec(), which puts
 * a level and an item at columns 35-39 and texts at chosen columns. Tests reach records with find,
 * which sets the current record; put_num, put_text and flag_rule then act on it under the rule set
 * by set_rule. Schedule 10 and Schedule 1 builds differ in finding, rounding, logging limits and
 * item composition, so Ssu1Test repeats some cases with the Schedule 1 build.
 */
#include "core/ssu.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "core/failure.h"
#include "core/fixed_width.h"

namespace {

using core::RecordNode;
using core::Ssu;

// Level 35(2), item 37(3); every level: fields 37(3) 40(2) 42(3) 45(4) 49(12) 61(66).
std::string format_text() {
  // The six field widths start at column 37 and run 37+3=40, 42, 45, 49, 61, and 61+66=127, so
  // they fill a 126-column record exactly.
  std::string text = "#IDN 3 5 26\n#BRK 2\n#LEV 35 2\n#ITM 37 3\n";
  for (int level = 0; level <= 14; ++level)
    text += "#FMT " + std::to_string(level) + " 3 2 3 4 12 66\n";
  return text;
}

// A 126-character record of the given level and item with texts at columns.
std::string rec(int level, int item, std::initializer_list<std::pair<int, const char*>> texts = {}) {
  // The first eight columns get a fixed identification. Level and item go into columns 35-39 as
  // two and three digits, so rec(4, 1) carries "04001" there.
  std::string r(126, ' ');
  r.replace(0, 8, "00012345");
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d%03d", level, item);
  r.replace(34, 5, buf);
  // Columns are 1-based, as in the format text, so column 40 is string index 39.
  for (auto [col, text] : texts) r.replace(col - 1, std::string_view(text).size(), text);
  return r;
}

class SsuTest : public ::testing::Test {
 protected:
  // format_ is declared before log_ and ssu_, so it is built and loaded first. load returns the
  // same object after load_text, and ssu_ therefore receives already-loaded tables.
  explicit SsuTest(const core::CoreBuild& build = core::kSchedule10Build)
      : format_(build), ssu_(load(format_), log_, {{40, 2}}) {}
  static const core::FormatTables& load(core::FormatTables& f) {
    f.load_text(format_text());
    return f;
  }
  // Expects a Failure with this message and status 1.
  template <typename F>
  void expect_failure(F&& f, const std::string& message) {
    try {
      f();
      ADD_FAILURE() << "no failure, expected " << message;
    } catch (const core::Failure& e) {
      EXPECT_EQ(e.message, message);
      EXPECT_EQ(e.status, 1);
    }
  }

  core::FormatTables format_;
  core::EditLog log_;
  Ssu ssu_;
};

class Ssu1Test : public SsuTest {
 protected:
  Ssu1Test() : SsuTest(core::kSchedule1Build) {}
};

// After reset, the next add_record hands back the first node. Its status, rule and column counts
// are cleared, and its text is the new record.
TEST_F(SsuTest, NodesAreReusedAndStartClean) {
  RecordNode* first = &ssu_.add_record(4, rec(4, 1));
  ssu_.add_record(4, rec(4, 2));
  ssu_.find(4, 1);
  ssu_.set_rule(3);
  ssu_.put_text(2, "77");
  first->status = core::kDropped;
  ssu_.reset();
  EXPECT_EQ(ssu_.count_of(4), 0);
  RecordNode& again = ssu_.add_record(4, rec(4, 9));
  EXPECT_EQ(&again, first);
  EXPECT_EQ(again.status, core::kOrdinary);
  EXPECT_EQ(again.rule_count, 0);
  EXPECT_EQ(again.column_count, 0);
  EXPECT_EQ(ssu_.item_of(again.text), 9);
  EXPECT_EQ(ssu_.count_of(99), 0);
  // Lists only run up to 17, as the free_list checks below show, so list 18 fails with status 1.
  expect_failure([&] { ssu_.add_record(18, rec(1, 0)); }, "Record list 18 does not exist !\n");
}

// A dropped record is passed over, and find lands on the second item-1 record, which reads 22. A
// missing record leaves no current node. It reads as 128 blanks, as 0, or as blanks of the field's
// width.
TEST_F(SsuTest, FindSkipsDroppedRecordsAndMissingRecordsReadBlank) {
  ssu_.add_record(4, rec(4, 1, {{40, "11"}})).status = core::kDropped;
  ssu_.add_record(4, rec(4, 1, {{40, "22"}}));
  EXPECT_EQ(ssu_.find(4, 1), 1);
  EXPECT_EQ(ssu_.cur_int(2), 22);
  EXPECT_EQ(ssu_.text_of(4, 1, 2), "22");
  EXPECT_EQ(ssu_.find(4, 5), 0);
  EXPECT_EQ(ssu_.current_node(), nullptr);
  EXPECT_EQ(ssu_.current(), std::string(128, ' '));
  EXPECT_EQ(ssu_.num_of(4, 5, 2), 0);
  EXPECT_EQ(ssu_.int_of(9, 1, 2), 0);
  EXPECT_EQ(ssu_.text_of(4, 5, 3), "   ");
  ssu_.flag_rule();  // on the blank record: nothing
  // No rule has been set here, so the message reports RULE=0.
  expect_failure([&] { ssu_.put_text(2, "11"); }, "Edit without a current record : RULE=0\n");
}

TEST_F(Ssu1Test, Schedule1FindConsidersDroppedRecords) {
  ssu_.add_record(4, rec(4, 1, {{40, "11"}})).status = core::kDropped;
  EXPECT_EQ(ssu_.int_of(4, 1, 2), 11);
  // A found record blank in columns 1-32 reads as 0 in this build.
  std::string r = rec(5, 3, {{40, "44"}});
  // Columns 1-32 are blanked. In the Schedule 1 build a found record blank there reads as 0 in
  // every field.
  r.replace(0, 32, std::string(32, ' '));
  ssu_.add_record(5, r);
  EXPECT_EQ(ssu_.num_of(5, 3, 2), 0);
  EXPECT_EQ(ssu_.int_of(5, 3, 2), 0);
}

// Traced: "-1" gives -1; " 7x" gives 7 from its leading digits; "2.50" gives 2.5 as a number but 2
// as an int. Field 5 is twelve columns wide with "12" at its end, so it reads 12.
TEST_F(SsuTest, NumbersFromFields) {
  ssu_.add_record(3, rec(3, 1, {{40, "-1"}, {42, " 7x"}, {45, "2.50"}, {49, "          12"}}));
  EXPECT_EQ(ssu_.num_of(3, 1, 2), -1);
  EXPECT_EQ(ssu_.int_of(3, 1, 3), 7);
  EXPECT_EQ(ssu_.num_of(3, 1, 4), 2.5);
  EXPECT_EQ(ssu_.int_of(3, 1, 4), 2);
  // A wide field is tested for blanks over its whole width.
  EXPECT_EQ(ssu_.num_of(3, 1, 5), 12);
  EXPECT_EQ(ssu_.num_of(3, 1, 6), 0);
  EXPECT_EQ(ssu_.num_of(3, 1, 7), 0);  // no such column
}

// With "03" in column 40 and "2" in column 45, Schedule 10 reads the level-7 item as 32, and find
// uses that value. The Schedule 1 build reads the same record as item 0.
TEST_F(SsuTest, Level7ItemsAreComposedInSchedule10Only) {
  std::string r = rec(7, 0, {{40, "03"}, {45, "2"}});
  EXPECT_EQ(ssu_.item_of(r), 32);
  ssu_.add_record(7, r);
  EXPECT_EQ(ssu_.find(7, 32), 1);
  core::FormatTables f1(core::kSchedule1Build);
  f1.load_text(format_text());
  core::EditLog log;
  Ssu s1(f1, log);
  EXPECT_EQ(s1.item_of(r), 0);
}

// On an empty list, col_max and col_min return -99999 and 99999999.
TEST_F(SsuTest, ListStatistics) {
  EXPECT_EQ(ssu_.col_max(4, 3), -99999);
  EXPECT_EQ(ssu_.col_min(4, 3), 99999999);
  ssu_.add_record(4, rec(4, 1, {{42, " 30"}}));
  ssu_.add_record(4, rec(4, 2, {{42, "  5"}, {40, "07"}}));
  ssu_.add_record(4, rec(4, 4, {{42, " 12"}}));
  EXPECT_EQ(ssu_.col_max(4, 3), 30);
  EXPECT_EQ(ssu_.col_min(4, 3), 5);
  EXPECT_EQ(ssu_.not_serial(4), 1);
  EXPECT_EQ(ssu_.item_sum(4, 2, 4), 6);
  EXPECT_EQ(ssu_.item_sum(4, 5, 9), 0);
  EXPECT_EQ(ssu_.sum_items(4, 3, 1, 3), 35);
  // Columns 2-3 over items 1-4: column 2 gives 7 (from "07"), column 3 gives 30+5+12=47, so the
  // total is 54.
  EXPECT_EQ(ssu_.sum_block(4, 2, 3, 1, 4), 54);
  // Node indexes start at 0. Node 2 is the item-4 record, and renaming it item 3 makes the list
  // serial 1, 2, 3.
  ssu_.node(4, 2).text = rec(4, 3);
  EXPECT_EQ(ssu_.not_serial(4), 0);
  EXPECT_EQ(ssu_.count_of(4), 3);

  // find_same matches on column 40 whatever the level and item. " 7" meets the "07" of item 2 and
  // makes it current, while "08" meets nothing.
  RecordNode* same = ssu_.find_same(4, rec(9, 9, {{40, " 7"}}));
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same, &ssu_.node(4, 1));
  EXPECT_EQ(ssu_.current_node(), same);
  EXPECT_EQ(ssu_.find_same(4, rec(9, 9, {{40, "08"}})), nullptr);

  // Lists 15-17 start free; once each holds a record, free_list returns 0.
  EXPECT_EQ(ssu_.free_list(), 15);
  ssu_.add_record(15, rec(4, 1));
  ssu_.add_record(16, rec(4, 1));
  ssu_.add_record(17, rec(4, 1));
  EXPECT_EQ(ssu_.free_list(), 0);
  EXPECT_EQ(ssu_.clear_list(15), 0);  // scratch lists are not cleared
  EXPECT_EQ(ssu_.clear_list(4), 1);
  EXPECT_EQ(ssu_.count_of(4), 0);
}

// In Schedule 10, values round half away from zero: 2.5 becomes 003 and -2.5 becomes "-  3".
// -12345 in four columns yields "-999", and 99.4 in two columns yields "99".
TEST_F(SsuTest, PutNumRoundsInSchedule10) {
  struct Case {
    int c;
    double x;
    const char* field;
  } cases[] = {
      {3, 7, "007"},     {3, 2.5, "003"},    {3, 2.4, "002"},  {3, 0, "000"},
      {4, -5, "-  5"},   {4, -12345, "-999"}, {4, -2.5, "-  3"}, {2, 99.4, "99"},
  };
  ssu_.add_record(2, rec(2, 0));
  for (const Case& k : cases) {
    ssu_.find(2, 0);
    ssu_.put_num(k.c, k.x);
    EXPECT_EQ(ssu_.text_of(2, 0, k.c), k.field) << k.x;
  }
}

// The message names the format built from the width, %03.0f for width 3. It is followed by the
// record as it stood. A missing column has width 0 and gives %00.0f.
TEST_F(SsuTest, PutNumTooWideStopsWithTheBuiltFormat) {
  ssu_.add_record(2, rec(2, 0));
  ssu_.set_rule(12);
  ssu_.find(2, 0);
  std::string record = std::string(ssu_.current());
  expect_failure([&] { ssu_.put_num(3, 1234); },
                 "Edited value larger than field : RULE=12,LV=2,COL=3,FMT=%03.0f,WIDTH=3,"
                 "VALUE=1234.\n" + record + "\n");
  expect_failure([&] { ssu_.put_num(7, 1); },  // no such column: width 0
                 "Edited value larger than field : RULE=12,LV=2,COL=7,FMT=%00.0f,WIDTH=0,"
                 "VALUE=1.\n" + record + "\n");
}

// Schedule 1 cuts instead of rounding: 2.5 becomes 002 and 2.99 becomes 0002. -5 is rejected as
// -0005, and 1000 overflows three columns.
TEST_F(Ssu1Test, PutNumCutsInSchedule1) {
  ssu_.add_record(2, rec(2, 0));
  ssu_.set_rule(4);
  ssu_.find(2, 0);
  ssu_.put_num(3, 2.5);
  EXPECT_EQ(ssu_.text_of(2, 0, 3), "002");
  ssu_.find(2, 0);
  ssu_.put_num(4, 2.99);
  EXPECT_EQ(ssu_.text_of(2, 0, 4), "0002");
  ssu_.find(2, 0);
  std::string record = std::string(ssu_.current());
  expect_failure([&] { ssu_.put_num(4, -5); },
                 "Edited value larger than field : RULE=4,LV=2,COL=4,WIDTH=4,VALUE=-0005.\n" +
                     record + "\n");
  expect_failure([&] { ssu_.put_num(3, 1000); },
                 "Edited value larger than field : RULE=4,LV=2,COL=3,WIDTH=3,VALUE=1000.\n" +
                     record + "\n");
}

TEST_F(SsuTest, PutTextWritesExactlyTheField) {
  ssu_.add_record(2, rec(2, 0, {{42, "123"}, {45, "4567"}}));
  ssu_.set_rule(5);
  ssu_.find(2, 0);
  ssu_.put_text(3, "  9");
  ssu_.put_text(4, "8");  // a shorter text leaves blanks after it
  // Index 41 is column 42. The output shows field 3 "  9", then field 4 as "8" padded to four
  // columns.
  EXPECT_EQ(ssu_.current().substr(41, 7), "  98   ");
  std::string record = std::string(ssu_.current());
  expect_failure([&] { ssu_.put_text(2, "123"); },
                 "Edited String larger than field : RULE=5,LV=2,COL=2,WIDTH=2,STRING=123.\n" +
                     record + "\n");
  // A short record grows to hold the field.
  ssu_.add_record(3, rec(3, 1).substr(0, 40));
  ssu_.find(3, 1);
  // The 40-column record grows to 44 so field 3 (columns 42-44) fits. Columns 40-41, formerly
  // field 2, are filled with blanks.
  ssu_.put_text(3, "abc");
  EXPECT_EQ(ssu_.current().substr(39), "  abc");
}

TEST_F(SsuTest, PutTextOfAnEmptyTextBlanksTheField) {
  // A field cut from a short record is an empty text with no characters behind it.
  ssu_.add_record(2, rec(2, 0, {{42, "123"}, {45, "4567"}}));
  ssu_.add_record(3, rec(3, 1).substr(0, 40));
  ssu_.find(2, 0);
  ssu_.put_text(3, std::string_view());
  // Field 4 starts at column 45, past the 40-column record, so text_of gives an empty view.
  ssu_.put_text(4, ssu_.text_of(3, 1, 4));
  EXPECT_EQ(ssu_.current().substr(41, 7), std::string(7, ' '));
}

// Each rule writes column 2 twice. A rule is listed once per record, up to 15 rules and 14 column
// entries in Schedule 10.
TEST_F(SsuTest, EditsAreLoggedOncePerRuleWithinTheLimits) {
  RecordNode& node = ssu_.add_record(4, rec(4, 1));
  for (int rule = 1; rule <= 16; ++rule) {
    ssu_.set_rule(rule);
    ssu_.find(4, 1);
    ssu_.put_num(2, rule);
    ssu_.put_num(2, rule);  // the same rule again: listed and counted once
  }
  EXPECT_EQ(node.rule_count, 15);  // the 16th rule is counted but not listed
  EXPECT_FALSE(node.has_rule(16));
  EXPECT_EQ(node.rules[0], 1);
  EXPECT_EQ(node.rules[14], 15);
  EXPECT_EQ(node.column_count, 14);
  EXPECT_EQ(log_.records_frequency(1), 1);
  // Each flagging of the 16th rule counts, since it never enters the list.
  EXPECT_EQ(log_.records_frequency(16), 2);
  ssu_.close_ssu_log();
  EXPECT_EQ(log_.ssu_frequency(16), 1);
  EXPECT_EQ(log_.highest_rule(), 16);
}

TEST_F(Ssu1Test, Schedule1KeepsThirtyRulesAndThirtyFourColumns) {
  RecordNode& node = ssu_.add_record(4, rec(4, 1));
  for (int rule = 1; rule <= 40; ++rule) {
    ssu_.set_rule(rule);
    ssu_.find(4, 1);
    // Taking rule % 100 keeps each value within the two-column field.
    ssu_.put_num(2, rule % 100);
  }
  EXPECT_EQ(node.rule_count, 30);
  EXPECT_EQ(node.rules[29], 30);
  EXPECT_EQ(node.column_count, 34);
  EXPECT_EQ(log_.records_frequency(40), 1);
}

// The new record copies columns 1-34 from the level-1 record. Level and item are written as
// "%02d%05d" cut to five columns, so item 1 becomes "05000" and the rest stays blank. The current
// record is left as it was, and the generated count rises. Edits to a generated record add no
// rules, columns or frequencies.
TEST_F(SsuTest, GenerateCopiesTheIdentificationAndIsNotLogged) {
  std::string head = rec(1, 0);
  head.replace(0, 34, std::string("ABC") + "1234567890123456789012345678901");
  ssu_.add_record(1, head);
  ssu_.add_record(4, rec(4, 1));
  ssu_.set_rule(7);
  EXPECT_EQ(ssu_.find(5, 1), 0);
  RecordNode& made = ssu_.generate(5, 1);
  EXPECT_EQ(made.status, core::kGenerated);
  EXPECT_EQ(made.text.size(), 126u);
  EXPECT_EQ(made.text.substr(0, 34), head.substr(0, 34));
  EXPECT_EQ(made.text.substr(34, 5), "05000");  // "%02d%05d" cut to level and item widths
  EXPECT_TRUE(core::is_blank(made.text.substr(39)));
  EXPECT_EQ(ssu_.current_node(), nullptr);  // the current record stays as it was
  EXPECT_EQ(log_.generated, 1);
  EXPECT_EQ(ssu_.find(5, 1), 0);  // item 00001 cut to 3 columns reads 0
  EXPECT_EQ(ssu_.find(5, 0), 1);
  ssu_.put_num(2, 31);
  EXPECT_EQ(made.rule_count, 0);
  EXPECT_EQ(made.column_count, 0);
  EXPECT_EQ(log_.records_frequency(7), 0);

  RecordNode& sub = ssu_.generate(7, 32);
  EXPECT_EQ(sub.text.substr(34, 5), "07000");
  // For level 7, item 32 is written back as "2" in column 45, matching the composition read by
  // item_of.
  EXPECT_EQ(sub.text[44], '2');

  // Without a level-1 record the identification comes from the SSU's first record
  // (never from a record of an earlier SSU).
  ssu_.reset();
  std::string member = rec(4, 1);
  member.replace(0, 8, "XYZ99999");
  ssu_.add_record(4, member);
  RecordNode& orphan = ssu_.generate(6, 0);
  EXPECT_EQ(orphan.text.substr(0, 34), member.substr(0, 34));
}

// fix_total is called with a flag for generating, the list, the total's item, the column, and the
// range of part items. Parts 10 and 5 already make the 15 total, so nothing is logged. After part
// 2 becomes 6, the total becomes 16 and its node records the rule.
TEST_F(SsuTest, FixTotalSetsTheSumAndGeneratesOnlyWhenAllowed) {
  ssu_.add_record(1, rec(1, 0));
  ssu_.add_record(3, rec(3, 1, {{42, "010"}}));
  ssu_.add_record(3, rec(3, 2, {{42, "005"}}));
  ssu_.add_record(3, rec(3, 99, {{42, "015"}}));
  ssu_.set_rule(44);
  ssu_.fix_total(false, 3, 99, 3, 1, 98);  // already right: nothing
  EXPECT_EQ(ssu_.node(3, 2).rule_count, 0);
  ssu_.node(3, 1).text.replace(41, 3, "006");
  ssu_.fix_total(false, 3, 99, 3, 1, 98);
  EXPECT_EQ(ssu_.text_of(3, 99, 3), "016");
  EXPECT_EQ(ssu_.node(3, 2).rule_count, 1);

  ssu_.fix_total(false, 3, 0, 3, 1, 2);  // missing total, no generation
  EXPECT_EQ(ssu_.count_of(3), 3);
  ssu_.fix_total(true, 3, 0, 3, 1, 2);
  EXPECT_EQ(ssu_.count_of(3), 4);
  EXPECT_EQ(ssu_.text_of(3, 0, 3), "016");
  // The created item is "%05d" cut to the item field's width: 98 becomes 000.
  ssu_.fix_total(true, 3, 98, 3, 1, 2);
  EXPECT_EQ(ssu_.count_of(3), 5);
  EXPECT_EQ(ssu_.node(3, 4).text.substr(34, 5), "03000");

  // No part present: the total is set to 0 and logged even when it was 0.
  ssu_.add_record(6, rec(6, 9, {{42, "000"}}));
  ssu_.set_rule(45);
  ssu_.fix_total(true, 6, 9, 3, 1, 8);
  EXPECT_EQ(ssu_.text_of(6, 9, 3), "000");
  EXPECT_TRUE(ssu_.node(6, 0).has_rule(45));
}

// Item 9 is dropped only when list 5 holds no item in the given range. Item 20 keeps it alive for
// 20-29, but 10-19 is empty.
TEST_F(SsuTest, DropsAndFlagRange) {
  ssu_.add_record(5, rec(5, 9));
  ssu_.add_record(5, rec(5, 20));
  ssu_.add_record(6, rec(6, 1));
  ssu_.set_rule(59);
  ssu_.drop_if_none(5, 20, 29, 9);  // item 20 exists: kept
  EXPECT_EQ(ssu_.node(5, 0).status, core::kOrdinary);
  ssu_.drop_if_none(5, 10, 19, 9);
  EXPECT_EQ(ssu_.node(5, 0).status, core::kDropped);
  EXPECT_EQ(log_.dropped, 1);
  // flag_range flags every record of list 5 with items 1-50 under the current rule. Records in
  // other lists are not touched.
  ssu_.flag_range(5, 1, 50);
  EXPECT_TRUE(ssu_.node(5, 0).has_rule(59));
  EXPECT_TRUE(ssu_.node(5, 1).has_rule(59));
  EXPECT_FALSE(ssu_.node(6, 0).has_rule(59));
  ssu_.drop_all();
  // The dropped count goes from 1 to 4, rising by one for each of the three records, including the
  // one already dropped.
  EXPECT_EQ(log_.dropped, 4);
  EXPECT_EQ(ssu_.node(6, 0).status, core::kDropped);
}

// count_flag counts records under the current rule. close_ssu_log adds one SSU frequency per rule
// up to the highest rule set. Rule 7, set only as a current rule above highest rule 5, is folded
// once set_rule(8) raises the highest.
TEST(EditLog, SsuFrequenciesFoldAtTheEndOfEachSsu) {
  core::EditLog log;
  log.set_rule(3);
  log.count_flag();
  log.count_flag();
  log.count_nonrep();
  log.set_rule(5);
  log.set_current_rule(7);  // a sub-rule above the highest rule
  log.count_flag();
  EXPECT_EQ(log.highest_rule(), 5);
  log.close_ssu_log();
  EXPECT_EQ(log.ssu_frequency(3), 1);
  EXPECT_EQ(log.records_frequency(3), 2);
  EXPECT_EQ(log.nonrep_count(3), 1);
  EXPECT_EQ(log.ssu_frequency(7), 0);  // folded once the highest rule reaches it
  log.set_rule(8);
  log.close_ssu_log();
  EXPECT_EQ(log.ssu_frequency(7), 1);
  log.set_rule(1000);  // the tables grow with the rule numbers
  log.count_flag();
  EXPECT_EQ(log.records_frequency(1000), 1);
  EXPECT_EQ(log.records_frequency(5000), 0);
}

}  // namespace
