#include "edit/rules_sch10.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"

namespace {

// The shipped round files, found from this source file.
std::string shipped(const char* name) {
  std::string here = __FILE__;
  return here.substr(0, here.rfind("/tests/")) + "/share/round66/" + name;
}

// A schedule-10 record of level L, item i (level 7: the member's serial; the
// sub-number goes into column 45): identification of one rural household,
// then texts at record columns.
std::string rec(int level, int item, std::initializer_list<std::pair<int, const char*>> texts = {},
                char sector = '1') {
  char head[64];
  std::snprintf(head, sizeof head, "00010001661001%c0911414111090101201%02d%05d", sector, level,
                item);
  std::string r(126, ' ');
  r.replace(0, 41, head);
  for (auto [col, text] : texts) r.replace(col - 1, std::string_view(text).size(), text);
  return r;
}

// A text at record columns of member 2's record of a level (see code_household).
struct Text {
  int level, col;
  const char* text;
};

class Sch10RulesTest : public ::testing::Test {
 protected:
  Sch10RulesTest()
      : format_(core::kSchedule10Build),
        ssu_(load(format_), log_, {{40, 2}, {45, 2}, {47, 2}}),
        rules_(*core::LookupFile::open(shipped("nic2004")),
               *core::LookupFile::open(shipped("nco2004"))) {}
  static const core::FormatTables& load(core::FormatTables& f) {
    core::InputFile file(shipped("s66100.fmt"));
    f.load(file.get(), "s66100.fmt");
    return f;
  }
  core::RecordNode& add(int level, int item,
                        std::initializer_list<std::pair<int, const char*>> texts = {}) {
    return ssu_.add_record(level, rec(level, item, texts));
  }
  // A household of n members aged 30 with their level-5 records.
  void household(int n, const char* size) {
    add(1, 0, {{42, "01"}});
    add(2, 0, {{42, size}});
    for (int i = 1; i <= n; ++i) add(4, i, {{42, i == 1 ? "1" : "3"}, {44, " 30"}});
    for (int i = 1; i <= n; ++i) add(5, i, {{42, " 30"}, {45, "91"}, {55, "2"}});
  }
  // The household of the code-validity probes (see code_probes): two members aged
  // 30, member 2 a casual labourer in construction (status 41, industry 45203), with
  // a record of the level for member 2 (level 3: a land line); returns that record.
  core::RecordNode& code_household(int level) {
    household(2, " 2");
    ssu_.node(2, 0).text[51] = '2';  // a household type with land lines
    ssu_.node(5, 1).text.replace(44, 7, "4145203");
    switch (level) {
      case 3:
        return add(3, 1, {{45, "00000100"}});
      case 4:
        return ssu_.node(4, 1);
      case 5:
        return ssu_.node(5, 1);
      case 6:
        ssu_.node(5, 1).text[54] = '1';
        return add(6, 2, {{42, " 30"}, {45, "41"}, {47, "45203"}});
      case 7:
        return add(7, 2, {{42, " 30"}, {45, "141"}, {48, "45"}, {52, "1010"}});
      case 8:
        return add(8, 2, {{42, " 30"}, {46, "1"}, {48, "41"}, {50, "45"}});
      case 9:
        return add(9, 2, {{42, " 30"}, {45, "41"}});
      default:
        return add(level, 2, {{42, " 30"}});
    }
  }
  // Member 2's record of the level (levels 1 to 3: the first record).
  core::RecordNode& code_record(int level) {
    if (level <= 3) return ssu_.node(level, 0);
    for (core::RecordNode& node : ssu_.records(level))
      if (cols(node, 40, 2) == "02") return node;
    ADD_FAILURE() << "no record of member 2 on level " << level;
    return ssu_.node(level, 0);
  }
  void put(const Text& t) {
    code_record(t.level).text.replace(static_cast<size_t>(t.col - 1), std::strlen(t.text), t.text);
  }
  std::string_view cols(const core::RecordNode& node, int col, int width) {
    return std::string_view(node.text).substr(col - 1, width);
  }

  core::FormatTables format_;
  core::EditLog log_;
  core::Ssu ssu_;
  edit::Sch10Rules rules_;
};

TEST(Sch10RulesOrder, EveryRuleOnceInItsPlace) {
  std::vector<int> order = edit::Sch10Rules::order();
  ASSERT_EQ(order.size(), 365u);  // 1-364 without 168, 37 twice, 365
  EXPECT_EQ(order.back(), 365);
  EXPECT_EQ(std::count(order.begin(), order.end(), 37), 2);
  EXPECT_EQ(std::count(order.begin(), order.end(), 168), 0);
  for (int n = 1; n <= 365; ++n) {
    if (n == 168 || n == 37) continue;
    EXPECT_EQ(std::count(order.begin(), order.end(), n), 1) << n;
  }
  auto at = [&](int n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  EXPECT_GT(at(18), at(255));
  EXPECT_LT(at(27), at(256));
  for (int n = 223; n <= 226; ++n) EXPECT_EQ(at(n), at(222) + (n - 222));
}

// The shipped format file puts each field the rules write on the columns they test.
// Every field the rules name lies where the shipped format file puts it, and is
// named once.
TEST_F(Sch10RulesTest, NamedFieldsAgreeWithTheShippedFormatFile) {
  EXPECT_EQ(format_.nlev(), 12);
  std::vector<std::pair<int, int>> seen;
  for (const edit::Field& f : edit::sch10_fields()) {
    core::ColumnSpan span = format_.column(f.level, f.number);
    EXPECT_EQ(span.start, f.start) << "level " << f.level << " field " << f.number;
    EXPECT_EQ(span.width, f.width) << "level " << f.level << " field " << f.number;
    seen.emplace_back(f.level, f.number);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST_F(Sch10RulesTest, Rule9SetsTheMemberCount) {
  household(6, " 5");
  rules_.run(ssu_);
  core::RecordNode& l2 = ssu_.node(2, 0);
  EXPECT_EQ(cols(l2, 42, 2), "06");
  EXPECT_TRUE(l2.has_rule(9));
  EXPECT_EQ(log_.highest_rule(), 365);
  EXPECT_EQ(log_.records_frequency(9), 1);
}

TEST_F(Sch10RulesTest, Rule9LeavesOutDuplicateMembers) {
  household(2, " 3");
  ssu_.add_record(4, ssu_.node(4, 1).text).status = core::kDup;  // not written out
  rules_.run(ssu_);
  EXPECT_EQ(cols(ssu_.node(2, 0), 42, 2), "02");
}

// Rule 45: members not numbered 1..n in list order get their number; a member
// already on it is left alone (its bytes would not change).
TEST_F(Sch10RulesTest, Rule45RenumbersMembersOffTheirNumber) {
  for (bool gap : {true, false}) {
    ssu_.reset();
    add(1, 0, {{42, "01"}});
    add(2, 0, {{42, " 3"}});
    for (int item : {1, gap ? 3 : 2, gap ? 4 : 3})
      add(4, item, {{42, item == 1 ? "1" : "3"}, {44, " 30"}});
    rules_.run(ssu_);
    for (int i = 0; i < 3; ++i) {
      core::RecordNode& m = ssu_.node(4, i);
      EXPECT_EQ(cols(m, 37, 5), std::string("0000") + char('1' + i)) << gap;
      EXPECT_EQ(m.has_rule(45), gap && i > 0) << i;
    }
  }
}

// A duplicate record (DUP) is not written out: it takes no member number (45), is
// no adult for the cap of the days of work (18), and neither gets nor takes an
// activity record in the reconciliation (105-109), whichever level it is on.
TEST_F(Sch10RulesTest, DuplicatesTakeNoPartInNumbersCountsAndReconciliation) {
  struct Case {
    int dup_level;  // the level of the duplicate: of member 2's record
    int members;    // members on level 4 (items 1, 3, 4, ...: a gap after 1)
    int activity;   // level-5 records for the first members (serials 1, 2, ...)
  };
  for (Case c : {Case{4, 3, 1}, Case{5, 3, 2}}) {
    SCOPED_TRACE(c.dup_level);
    ssu_.reset();
    add(1, 0, {{42, "01"}});
    add(2, 0, {{42, " 3"}, {84, "300"}});  // 300 days: 120 for each of 2 adults
    for (int i = 1; i <= c.members; ++i) {
      add(4, i == 1 ? 1 : i + 1, {{42, i == 1 ? "1" : "3"}, {44, i == 3 ? " 10" : " 30"}});
      if (c.dup_level == 4 && i == 2) ssu_.add_record(4, ssu_.node(4, 1).text).status = core::kDup;
    }
    for (int i = 1; i <= c.activity; ++i) {
      add(5, i, {{42, " 30"}, {45, "91"}, {55, "2"}});
      if (c.dup_level == 5 && i == 2)  // its age differs: it matches no member exactly
        ssu_.add_record(5, rec(5, 2, {{42, " 31"}, {45, "91"}, {55, "2"}})).status = core::kDup;
    }
    rules_.run(ssu_);
    std::vector<std::string> items4, items5;
    for (core::RecordNode& node : ssu_.records(4))
      if (node.status != core::kDup) items4.emplace_back(cols(node, 37, 5));
    for (core::RecordNode& node : ssu_.records(5))
      if (node.status != core::kDup && node.status != core::kDropped)
        items5.emplace_back(cols(node, 37, 5));
    std::sort(items5.begin(), items5.end());
    const std::vector<std::string> numbered = {"00001", "00002", "00003"};
    EXPECT_EQ(items4, numbered);
    EXPECT_EQ(items5, numbered);  // one activity record per member written out
    for (core::RecordNode& node : ssu_.records(c.dup_level))
      if (node.status == core::kDup) {
        EXPECT_EQ(cols(node, 37, 5), c.dup_level == 4 ? "00003" : "00002");
        EXPECT_FALSE(node.has_rule(45));
        for (int rule = 105; rule <= 109; ++rule) EXPECT_FALSE(node.has_rule(rule)) << rule;
      }
    EXPECT_EQ(cols(ssu_.node(2, 0), 84, 3), "240");
    EXPECT_TRUE(ssu_.node(2, 0).has_rule(18));
  }
}

// Rule 110: an invalid status of a person over 4 is mapped (61, 62 -> 11; 71, 72
// -> 31; 42 -> 41; 98 -> 51; 82 -> 81), else 11 with an industry in NIC-2004, else
// 97; a valid status, or a child's (rule 111 gives it 99), is left to the other rules.
TEST_F(Sch10RulesTest, Rule110MapsAnInvalidStatus) {
  struct Case {
    const char* age;
    const char* status;
    const char* industry;
    const char* after;
    bool by110;
  };
  const Case cases[] = {
      {" 30", "61", "     ", "11", true},  {" 30", "62", "     ", "11", true},
      {" 30", "71", "     ", "31", true},  {" 30", "72", "     ", "31", true},
      {" 30", "42", "     ", "41", true},  {" 30", "98", "     ", "51", true},
      {" 30", "82", "     ", "81", true},  {" 30", "  ", "01111", "11", true},
      {" 30", "55", "     ", "97", true},  {" 30", "55", "12345", "97", true},
      {"  5", "96", "     ", "97", true},  {" 30", "91", "     ", "91", false},
      {"  4", "61", "     ", "99", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.age << " " << c.status << " " << c.industry);
    ssu_.reset();
    add(1, 0, {{42, "01"}});
    add(2, 0, {{42, " 1"}});
    add(4, 1, {{42, "1"}, {44, c.age}});
    add(5, 1, {{42, c.age}, {45, c.status}, {47, c.industry}, {55, "2"}});
    rules_.run(ssu_);
    EXPECT_EQ(cols(ssu_.node(5, 0), 45, 2), c.after);
    EXPECT_EQ(ssu_.node(5, 0).has_rule(110), c.by110);
  }
}

// Level 3: lines only in a rural household (37) of type 2 or 3 (38); item 0
// dropped, the lines renumbered in list order, all dropped when their values add up
// to 0 (39); the total line 99 created and made the sum (44). A duplicate line (DUP),
// not written out, keeps its number and adds nothing to the total.
TEST_F(Sch10RulesTest, LandLinesKeptNumberedAndTotalled) {
  struct Case {
    char sector;
    char type;
    const char* value;  // of each of the lines 0, 2 and 5
    int dropped_by;     // the rule that drops every line, or 0
    bool dup;           // line 2 has a duplicate after it
  };
  for (Case c : {Case{'2', '2', "00000100", 37, false}, Case{'1', '1', "00000100", 38, false},
                 Case{'1', '2', "00000000", 39, false}, Case{'1', '3', "00000100", 0, false},
                 Case{'1', '2', "00000100", 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.sector << c.type << " " << c.value << " " << c.dup);
    ssu_.reset();
    add(1, 0, {{42, "01"}}).text[14] = c.sector;
    add(2, 0, {{42, " 1"}}).text[51] = c.type;
    for (int item : {0, 2, 5}) {
      add(3, item, {{42, "1"}, {45, c.value}});
      if (c.dup && item == 2) ssu_.add_record(3, ssu_.node(3, 1).text).status = core::kDup;
    }
    add(4, 1, {{42, "1"}, {44, " 30"}});
    rules_.run(ssu_);
    if (c.dropped_by) {
      ASSERT_EQ(ssu_.count_of(3), 3);
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ssu_.node(3, k).status, core::kDropped) << k;
        EXPECT_TRUE(ssu_.node(3, k).has_rule(c.dropped_by)) << k;
      }
      continue;
    }
    ASSERT_EQ(ssu_.count_of(3), c.dup ? 5 : 4);
    EXPECT_EQ(ssu_.node(3, 0).status, core::kDropped);
    EXPECT_TRUE(ssu_.node(3, 0).has_rule(39));
    const int last = c.dup ? 3 : 2;  // the line that was item 5
    EXPECT_EQ(cols(ssu_.node(3, 1), 37, 5), "00001");
    EXPECT_EQ(cols(ssu_.node(3, last), 37, 5), "00002");
    EXPECT_TRUE(ssu_.node(3, 1).has_rule(39));
    EXPECT_TRUE(ssu_.node(3, last).has_rule(39));
    if (c.dup) {
      EXPECT_EQ(cols(ssu_.node(3, 2), 37, 5), "00002");
    }
    core::RecordNode& total = ssu_.node(3, last + 1);
    EXPECT_EQ(total.status, core::kGenerated);
    EXPECT_EQ(cols(total, 35, 7), "0300099");
    EXPECT_EQ(cols(total, 45, 8), "00000200");
  }
}

// Rule 161: a subsidiary status must be a worker's: an invalid one is mapped as by
// rule 110 (from age 5 on) when that gives a worker's status (82 gives 81, none), or
// 11 with an industry in NIC-2004; otherwise the level-6 record is dropped and the
// person's level-5 record says "no subsidiary activity".
TEST_F(Sch10RulesTest, Rule161MapsAnInvalidSubsidiaryStatus) {
  struct Case {
    const char* age;
    const char* status;
    const char* industry;
    const char* after;  // nullptr: the record is dropped
  };
  const Case cases[] = {
      {" 30", "61", "     ", "11"},    {" 30", "72", "     ", "31"},
      {" 30", "42", "     ", "41"},    {" 30", "98", "     ", "51"},
      {" 30", "91", "01111", "11"},    {" 30", "82", "     ", nullptr},
      {"  4", "91", "01111", nullptr}, {" 30", "21", "01111", "21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.age << " " << c.status << " " << c.industry);
    ssu_.reset();
    add(1, 0, {{42, "01"}});
    add(2, 0, {{42, " 1"}});
    add(4, 1, {{42, "1"}, {44, c.age}});
    add(5, 1, {{42, c.age}, {45, "11"}, {47, "01111"}, {55, "1"}});
    add(6, 1, {{42, c.age}, {45, c.status}, {47, c.industry}});
    rules_.run(ssu_);
    core::RecordNode& sub = ssu_.node(6, 0);
    EXPECT_EQ(sub.has_rule(161), std::string_view(c.status) != (c.after ? c.after : ""));
    if (c.after) {
      EXPECT_NE(sub.status, core::kDropped);
      EXPECT_EQ(cols(sub, 45, 2), c.after);
      continue;
    }
    EXPECT_EQ(sub.status, core::kDropped);
    EXPECT_EQ(cols(ssu_.node(5, 0), 55, 1), "2");
  }
}

TEST_F(Sch10RulesTest, Rule105TakesTheMembersAge) {
  household(3, " 3");
  ssu_.node(4, 2).text.replace(43, 3, " 31");  // member 3 aged 31, aged 30 on level 5
  rules_.run(ssu_);
  core::RecordNode& l5 = ssu_.node(5, 2);
  EXPECT_EQ(cols(l5, 42, 3), "031");
  EXPECT_EQ(l5.rules[0], 105);
  // Status 91 is no worker's, but its industry and occupation are blank and its
  // field 6 already says 2: rules 119, 122 and 159 find nothing to write.
  ASSERT_EQ(l5.column_count, 1);
  EXPECT_EQ(l5.columns[0], 2);
  EXPECT_EQ(l5.rule_count, 1);
}

// Rules 20, 95 and 122 (119 likewise) test other fields (days, age, status) and
// blank their field: a field already blank is left unlisted, a filled one is blanked.
TEST_F(Sch10RulesTest, BlankingRulesListOnlyWhatTheyChange) {
  for (bool filled : {false, true}) {
    ssu_.reset();
    household(2, " 2");
    ssu_.node(4, 1).text.replace(43, 3, " 50");  // member 2 aged 50
    ssu_.node(5, 1).text.replace(41, 3, " 50");
    ssu_.node(5, 0).text.replace(44, 7, "1101111");  // member 1 a worker, industry 01111
    if (filled) {
      ssu_.node(2, 0).text.replace(83, 3, "002");        // two days of work
      ssu_.node(4, 1).text.replace(54, 1, "1");          // a training code at 50
      ssu_.node(5, 1).text.replace(51, 3, "111");  // a non-worker's occupation
    }
    long before95 = log_.highest_rule() ? log_.records_frequency(95) : 0;
    rules_.run(ssu_);
    core::RecordNode& l2 = ssu_.node(2, 0);  // rural, 82 blank, 83 not 1
    EXPECT_EQ(l2.has_rule(20), filled);
    EXPECT_EQ(cols(l2, 84, 3), "   ");
    EXPECT_FALSE(ssu_.node(4, 0).has_rule(95));  // aged 30
    EXPECT_EQ(ssu_.node(4, 1).has_rule(95), filled);
    EXPECT_EQ(cols(ssu_.node(4, 1), 55, 1), " ");
    EXPECT_FALSE(ssu_.node(5, 0).has_rule(119));
    EXPECT_FALSE(ssu_.node(5, 0).has_rule(122));
    EXPECT_EQ(cols(ssu_.node(5, 0), 47, 5), "01111");
    EXPECT_FALSE(ssu_.node(5, 1).has_rule(119));  // no industry to blank
    EXPECT_EQ(ssu_.node(5, 1).has_rule(122), filled);
    EXPECT_EQ(cols(ssu_.node(5, 1), 47, 8), "        ");
    EXPECT_EQ(log_.records_frequency(95) - before95, filled ? 1 : 0);
  }
}

TEST_F(Sch10RulesTest, Rule108CreatesAMissingActivityRecord) {
  add(1, 0, {{42, "01"}});
  add(2, 0, {{42, " 2"}});
  add(4, 1, {{42, "1"}, {44, " 45"}});
  add(4, 2, {{42, "2"}, {44, " 41"}});
  add(5, 1, {{42, " 45"}, {45, "91"}});
  rules_.run(ssu_);
  ASSERT_EQ(ssu_.count_of(5), 2);
  core::RecordNode& made = ssu_.node(5, 1);
  EXPECT_EQ(made.status, core::kGenerated);
  EXPECT_EQ(made.rule_count, 0) << made.rules[0];  // writes into it are not logged
  EXPECT_EQ(cols(made, 1, 34), cols(ssu_.node(1, 0), 1, 34));
  EXPECT_EQ(cols(made, 35, 7), "0500002");
  EXPECT_EQ(cols(made, 42, 5), "04197");  // age 41, status 97
  EXPECT_EQ(cols(made, 55, 1), "2");
}

// A member without records of levels 7 to 10 gets them created (198, 259, 277, 301)
// with the member's item and age. Level 7: sub-record 1 with blank status, division
// and operation, which has no days either, so rule 228 drops it again (listed under
// 228); level 8: did not work (46 is 2). Writes into created records are not listed.
TEST_F(Sch10RulesTest, MembersWithoutDependentRecordsGetThemCreated) {
  add(1, 0, {{42, "01"}});
  add(2, 0, {{42, " 1"}});
  add(4, 1, {{42, "1"}, {44, " 45"}});
  add(5, 1, {{42, " 45"}, {45, "91"}, {55, "2"}});
  rules_.run(ssu_);
  for (int level : {7, 8, 9, 10}) {
    ASSERT_EQ(ssu_.count_of(level), 1) << level;
    core::RecordNode& made = ssu_.node(level, 0);
    EXPECT_EQ(cols(made, 1, 34), cols(ssu_.node(1, 0), 1, 34)) << level;
    EXPECT_EQ(cols(made, 35, 2), std::to_string(100 + level).substr(1)) << level;
    EXPECT_EQ(cols(made, 37, 8), "00001045") << level;
  }
  core::RecordNode& sub = ssu_.node(7, 0);
  EXPECT_EQ(cols(sub, 45, 1), "1");
  EXPECT_EQ(cols(sub, 48, 4), "    ");
  EXPECT_EQ(sub.status, core::kDropped);
  EXPECT_TRUE(sub.has_rule(228));
  EXPECT_FALSE(sub.has_rule(198));
  core::RecordNode& past_year = ssu_.node(8, 0);
  EXPECT_EQ(past_year.status, core::kGenerated);
  EXPECT_EQ(cols(past_year, 46, 1), "2");
  EXPECT_EQ(past_year.rule_count, 0);
  EXPECT_EQ(ssu_.node(9, 0).status, core::kGenerated);
  EXPECT_EQ(ssu_.node(10, 0).status, core::kGenerated);
}

TEST_F(Sch10RulesTest, IndustryCodesAgainstNic2004) {
  household(2, " 2");
  ssu_.node(2, 0).text.replace(43, 5, "95000");
  ssu_.node(5, 0).text.replace(44, 7, "1112345");  // status 11, industry 12345
  ssu_.node(5, 1).text.replace(44, 7, "1195000");
  rules_.run(ssu_);
  EXPECT_EQ(cols(ssu_.node(2, 0), 44, 5), "95009");
  EXPECT_TRUE(ssu_.node(2, 0).has_rule(10));
  EXPECT_TRUE(ssu_.node(5, 0).has_rule(113));
  EXPECT_EQ(cols(ssu_.node(5, 1), 47, 5), "93098");  // 95009 is above 93098 (rule 114)
  EXPECT_TRUE(ssu_.node(5, 1).has_rule(113));
  EXPECT_TRUE(ssu_.node(5, 1).has_rule(114));
  // 12345 was blanked by 113; rule 118 then gives a rural worker 01111.
  EXPECT_EQ(cols(ssu_.node(5, 0), 47, 5), "01111");
  EXPECT_TRUE(ssu_.node(5, 0).has_rule(118));
}

// Rules 355 and 356 write a total only when it differs from the sum of its items:
// with none of them present a total of 0 (or blank) is left alone, one of 5 becomes 0.
TEST_F(Sch10RulesTest, Rules355And356WriteOnlyATotalThatDiffers) {
  struct Case {
    const char* month;  // field 2 of item 23
    const char* year;   // field 3 of item 38
    bool changed;
  };
  for (Case c : {Case{"00000000", "        ", false}, Case{"00000005", "00000007", true}}) {
    ssu_.reset();
    household(1, " 1");
    add(12, 23, {{42, c.month}});
    add(12, 38, {{50, c.year}});
    rules_.run(ssu_);
    EXPECT_EQ(ssu_.node(12, 0).has_rule(355), c.changed) << c.month;
    EXPECT_EQ(ssu_.node(12, 1).has_rule(356), c.changed) << c.year;
    if (c.changed) {
      EXPECT_EQ(cols(ssu_.node(12, 0), 42, 8), "00000000");
      EXPECT_EQ(cols(ssu_.node(12, 1), 50, 8), "00000000");
    }
  }
}

TEST_F(Sch10RulesTest, Rule359BringsTheYearToThirtyDays) {
  struct Case {
    const char* year;
    const char* item39;  // expected field 2 of item 39, or nullptr when none exists
  };
  for (Case c : {Case{"      20", "00000002"}, Case{"     365", nullptr}}) {
    ssu_.reset();
    household(1, " 1");
    add(12, 24, {{50, c.year}});
    add(12, 38, {{50, c.year}});
    rules_.run(ssu_);
    if (!c.item39) {
      EXPECT_EQ(ssu_.count_of(12), 2) << c.year;
      continue;
    }
    ASSERT_EQ(ssu_.count_of(12), 4) << c.year;  // 39 by rule 359, 40 by rule 360
    EXPECT_EQ(cols(ssu_.node(12, 2), 35, 7), "1200039");
    EXPECT_EQ(cols(ssu_.node(12, 2), 42, 8), c.item39);
    EXPECT_EQ(cols(ssu_.node(12, 3), 35, 15),
              "1200040"
              "00000002");
  }
}

// Rules 359 and 360 leave figures that are right alone and write only what differs:
// item 40 (field 2) is item 23 plus item 39; it is created only for a sum that is not
// 0, and a created record's figure is not listed.
TEST_F(Sch10RulesTest, Rule360WritesOnlyAGrandTotalThatDiffers) {
  struct Case {
    const char* item23;  // field 2 of items 1 and 23 (so that rule 355 finds nothing)
    const char* item39;  // field 2 of item 39, or nullptr for none
    const char* item40;  // field 2 of item 40, or nullptr for none
    const char* want40;  // field 2 of item 40 after the run, or nullptr for none
    bool listed;         // item 40 flagged under rule 360
  };
  for (Case c : {Case{"00000010", "00000002", "00000012", "00000012", false},
                 Case{"00000010", "00000002", "00000005", "00000012", true},
                 Case{"00000010", nullptr, nullptr, "00000010", false},
                 Case{"00000000", nullptr, nullptr, nullptr, false}}) {
    ssu_.reset();
    household(1, " 1");
    add(12, 1, {{42, c.item23}});
    add(12, 23, {{42, c.item23}});
    if (c.item39) add(12, 39, {{42, c.item39}});
    if (c.item40) add(12, 40, {{42, c.item40}});
    rules_.run(ssu_);
    core::RecordNode* total = nullptr;
    for (core::RecordNode& node : ssu_.records(12))
      if (cols(node, 37, 5) == "00040") total = &node;
    if (!c.want40) {
      EXPECT_EQ(total, nullptr) << c.item23;
      continue;
    }
    ASSERT_NE(total, nullptr) << c.item23;
    EXPECT_EQ(cols(*total, 42, 8), c.want40);
    EXPECT_EQ(total->has_rule(360), c.listed);
    EXPECT_EQ(total->status, c.item40 ? core::kOrdinary : core::kGenerated);
    if (c.item39) {
      EXPECT_FALSE(ssu_.node(12, 2).has_rule(359));  // no year: nothing to check
    }
  }
}

// The level-7 rules of simple form on the one sub-record of a member of the age
// given: the rule corrects its field (or drops the sub-record), listed under its
// number; where it finds nothing wrong the field keeps its text and it lists nothing.
TEST_F(Sch10RulesTest, Level7SimpleRulesCorrectTheirField) {
  const char* week = "10101010101010";  // 52-65, a full day every day
  struct Case {
    int rule;
    const char* age;
    const char* codes;   // 45-51: sub-number, status, division, operation
    const char* days;    // 52-65
    const char* pay;     // 68-93: cash, kind and total wages, days paid
    const char* weekly;  // 94-96: weekly sub-number and status
    int col, width;
    const char* want;  // the field after the run; nullptr: the sub-record is dropped
    bool acts;
  };
  const Case cases[] = {
      {200, "  3", "11101  ", week, "", "", 46, 2, "99", true},
      {200, "  5", "11101  ", week, "", "", 46, 2, "11", false},
      {201, " 30", "17745  ", week, "", "", 46, 2, "11", true},
      {201, " 30", "177    ", week, "", "", 46, 2, "97", true},
      {202, " 30", "19715  ", week, "", "", 46, 2, "11", true},
      {202, " 30", "197    ", week, "", "", 46, 2, "97", false},
      {203, " 30", "18103  ", week, "", "", 48, 2, "  ", true},
      {204, " 30", "11195  ", week, "", "", 48, 2, "93", true},
      {204, " 30", "11193  ", week, "", "", 48, 2, "93", false},
      {205, " 30", "11275  ", week, "", "", 48, 2, "93", true},
      {206, " 30", "14115  ", week, "", "", 48, 2, "45", true},
      {206, " 30", "142    ", week, "", "", 48, 2, "45", true},
      {206, " 30", "14101  ", week, "", "", 48, 2, "01", false},
      {228, " 30", "1110101", "", "", "", 0, 0, nullptr, true},
      {234, " 30", "1110101", week, "00000100        00000100  ", "", 68, 24,
       "                        ", true},
      {234, " 30", "1310101", week, "00000100        00000100  ", "", 68, 24,
       "00000100        00000100", false},
      {235, " 30", "1310101", week, "00000100        0000010031", "", 92, 2, "  ", true},
      {236, " 30", "1310101", week, "                        05", "", 92, 2, "  ", true},
      {240, "  3", "19901  ", week, "", "191", 95, 2, "99", true},
      {240, "  5", "19101  ", week, "", "191", 95, 2, "91", false},
  };
  for (const Case& c : cases) {
    ssu_.reset();
    add(1, 0, {{42, "01"}});
    add(2, 0, {{42, " 1"}});
    add(4, 1, {{42, "1"}, {44, c.age}});
    add(5, 1, {{42, c.age}, {45, "91"}, {55, "2"}});
    add(7, 1, {{42, c.age}, {45, c.codes}, {52, c.days}, {68, c.pay}, {94, c.weekly}});
    rules_.run(ssu_);
    core::RecordNode& sub = ssu_.node(7, 0);
    EXPECT_EQ(sub.has_rule(c.rule), c.acts) << c.rule << " " << c.codes;
    if (!c.want) {
      EXPECT_EQ(sub.status, core::kDropped) << c.rule;
      continue;
    }
    EXPECT_NE(sub.status, core::kDropped) << c.rule;
    EXPECT_EQ(cols(sub, c.col, c.width), c.want) << c.rule << " " << c.codes;
  }
}

TEST_F(Sch10RulesTest, CodeRowsBlankOnlyWhatTheyMust) {
  household(2, " 2");
  ssu_.node(4, 1).text[41] = ' ';  // relation blank: rule 46 lists it (blanks allowed: no)
  ssu_.node(4, 1).text[46] = '7';  // marital status 7: rule 58 blanks it
  rules_.run(ssu_);
  core::RecordNode& m2 = ssu_.node(4, 1);
  EXPECT_TRUE(m2.has_rule(46));
  EXPECT_EQ(cols(m2, 42, 1), " ");
  EXPECT_TRUE(m2.has_rule(58));
  EXPECT_EQ(cols(m2, 47, 1), " ");
  EXPECT_FALSE(ssu_.node(4, 0).has_rule(58));  // a blank code is left alone by rule 58
}

// Every row of the code-validity table, on a household of two members aged 30 in
// which member 2 (a child of the head) is a casual labourer in construction and has a
// record of the probed level: a code out of the row's lists blanks the row's field
// under the row's rule, a code of the list leaves the field as it is. The setting of
// a row adds the texts that keep the other rules of the level off the probed field.
struct CodeProbe {
  int rule;
  const char* bad;              // a code out of the lists (null: the first such number)
  const char* good;             // a code of the list (null: its first entry)
  std::vector<Text> texts;      // for both probes
  std::vector<Text> bad_texts;  // for the out-of-list probe only
  int blanked_by;               // the rule that blanks the field first (0: the row's own)
};

// The rows whose probes need more than the household: another code, or texts that
// keep the level's other rules off the field (the rule in the comment).
const std::vector<CodeProbe>& code_probes() {
  const std::vector<Text> age20 = {{4, 44, " 20"}, {5, 42, " 20"}};  // 91: none above 29
  static const std::vector<CodeProbe> probes = {
      {46, nullptr, "3", {}, {}, 0},  // 50: member 2 is not a second head
      {58, nullptr, "2", {}, {}, 0},  // 57: a child of the head never married is blanked
      {78, nullptr, nullptr, age20, {}, 0},
      // 93 blanks field 9 for a course (52-53) out of 21-43.
      {92, nullptr, nullptr, {age20[0], age20[1], {4, 52, "21"}}, {}, 0},
      {93, nullptr, nullptr, {age20[0], age20[1], {4, 54, "1"}}, {}, 0},
      {98, nullptr, nullptr, {{4, 56, "1"}}, {}, 0},   // 102: training received
      {101, nullptr, nullptr, {{4, 56, "1"}}, {}, 0},  // 102
      {103, nullptr, nullptr, {{4, 56, "2"}}, {}, 0},  // 104
      {104, nullptr, nullptr, {{4, 64, "1"}}, {}, 0},
      {125, nullptr, "5", {}, {}, 0},  // 126: casual labour in enterprise type 5
      // 147, 148: codes 65-69 for the self-employed, 66-69 only when 65 is 1 or 2.
      {142, nullptr, nullptr, {{5, 45, "11"}}, {}, 0},
      {143, nullptr, nullptr, {{5, 45, "11"}, {5, 65, "1"}}, {}, 0},
      {144, nullptr, nullptr, {{5, 45, "11"}, {5, 65, "1"}}, {}, 0},
      {145, nullptr, nullptr, {{5, 45, "11"}, {5, 65, "1"}}, {}, 0},
      {146, nullptr, nullptr, {{5, 45, "11"}, {5, 65, "1"}}, {}, 0},
      {170, nullptr, "5", {}, {}, 0},                   // 171
      {187, nullptr, nullptr, {{6, 45, "11"}}, {}, 0},  // 192, 193 as 147, 148
      {188, nullptr, nullptr, {{6, 45, "11"}, {6, 64, "1"}}, {}, 0},
      {189, nullptr, nullptr, {{6, 45, "11"}, {6, 64, "1"}}, {}, 0},
      {190, nullptr, nullptr, {{6, 45, "11"}, {6, 64, "1"}}, {}, 0},
      {191, nullptr, nullptr, {{6, 45, "11"}, {6, 64, "1"}}, {}, 0},
      // 201 makes an invalid status 11 (division 45 known), 202 a seeker's too: 91 is
      // a valid status that is no worker's.
      {208, "91", nullptr, {}, {}, 0},
      {210, nullptr, "08", {}, {}, 0},  // 211: no agricultural operation outside farming
      // 222 makes the only sub-record's days full days.
      {214, nullptr, "10", {}, {}, 0},
      // Status 11 is no wage-paid status: rule 234 blanks the wages, then rule 236 the
      // days paid, so that rule 237 finds field 18 blank and lists nothing.
      {237, "11", nullptr, {{7, 68, "00000100"}, {7, 84, "00000100"}, {7, 92, "01"}}, {}, 236},
      // 361 copies the status of the sub-record into 95-96: the out-of-list weekly
      // status is the sub-record's, 91 without a division (202).
      {253, "91", nullptr, {{7, 102, "111"}}, {{7, 46, "91"}, {7, 48, "  "}}, 0},
      // 281 gives the status of a worker on level 5: the member is none for the
      // out-of-list probe (status 91 without industry, 112).
      {288, nullptr, "41", {}, {{5, 45, "91"}, {5, 47, "     "}}, 0},
      {286, nullptr, nullptr, {{9, 50, "1"}}, {}, 0},  // 284: the workers known
      // 310: fields 9-11 only after a change of status; 315: a division needs a status.
      {309, nullptr, nullptr, {{10, 52, "1"}}, {}, 0},
      {311, nullptr, nullptr, {{10, 52, "1"}}, {}, 0},
      {312, nullptr, nullptr, {{10, 52, "1"}, {10, 53, "11"}}, {}, 0},
  };
  return probes;
}

TEST_F(Sch10RulesTest, EveryCodeRowBlanksItsFieldForACodeOutOfItsLists) {
  // Rows that test the columns of another field than the one they blank.
  const std::vector<int> other_field = {93, 104, 208, 237, 253};
  std::vector<edit::Sch10Rules::CodeRow> rows = edit::Sch10Rules::code_rows();
  ASSERT_FALSE(rows.empty());
  for (const edit::Sch10Rules::CodeRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "rule " << row.rule << ", level " << row.level
                                    << ", columns " << row.col << "-" << row.col + row.width - 1);
    // The blanked field is a field of the level, and so are the tested columns; a row
    // that tests its own field tests exactly the field's columns.
    core::ColumnSpan span = format_.column(row.level, row.field);
    ASSERT_GT(span.width, 0);
    bool tested_is_field = false;
    for (int f = 1; f <= 30; ++f) {
      core::ColumnSpan s = format_.column(row.level, f);
      tested_is_field |= s.start == row.col && s.width == row.width;
    }
    EXPECT_TRUE(tested_is_field);
    bool own = std::find(other_field.begin(), other_field.end(), row.rule) == other_field.end();
    if (own) {
      EXPECT_EQ(span.start, row.col);
      EXPECT_EQ(span.width, row.width);
    }

    CodeProbe probe{row.rule, nullptr, nullptr, {}, {}, 0};
    for (const CodeProbe& p : code_probes())
      if (p.rule == row.rule) probe = p;
    auto listed = [&](const std::string& code) {
      return core::in_list(code, 1, row.width, row.list) > 0 ||
             core::in_list(code, 1, row.width, row.list2) > 0;
    };
    std::string bad = probe.bad ? probe.bad : "";
    for (int v = 0; bad.empty() && v < (row.width == 1 ? 10 : 100); ++v) {
      std::string code = std::to_string(v);
      code.insert(0, static_cast<size_t>(row.width) - code.size(), '0');
      if (!listed(code)) bad = code;
    }
    std::string good =
        probe.good ? probe.good : std::string(row.list.substr(0, row.list.find(',')));
    ASSERT_FALSE(listed(bad)) << bad;
    ASSERT_TRUE(listed(good)) << good;

    struct Case {
      std::string code;
      bool corrected;
    };
    std::vector<Case> cases = {{bad, true}, {good, false}};
    if (!row.list2.empty())
      cases.push_back({std::string(row.list2.substr(0, row.list2.find(','))), false});
    // Codes next to a listed one, on rows that test their own field in the plain
    // household: a blank or a letter in its first or last column (short codes are
    // looked up by the digits they spell, others by their characters).
    if (own && probe.texts.empty() && probe.bad_texts.empty())
      for (size_t k : {size_t{0}, good.size() - 1})
        for (char c : {' ', 'A'}) {
          std::string near = good;
          near[k] = c;
          if (near.find_first_not_of(' ') != std::string::npos) cases.push_back({near, !listed(near)});
        }
    // A blank code is out of every list: it is listed only where a blank field is
    // blanked too.
    if (own) cases.push_back({std::string(static_cast<size_t>(row.width), ' '), !row.only_if_set});
    for (const Case& c : cases) {
      SCOPED_TRACE("code \"" + c.code + "\"");
      ssu_.reset();
      core::RecordNode& probed = code_household(row.level);
      for (const Text& t : probe.texts) put(t);
      if (c.corrected)
        for (const Text& t : probe.bad_texts) put(t);
      probed.text.replace(static_cast<size_t>(row.col - 1), c.code.size(), c.code);
      std::string before(cols(probed, span.start, span.width));
      rules_.run(ssu_);
      core::RecordNode& after = code_record(row.level);
      EXPECT_EQ(after.has_rule(row.rule), c.corrected && probe.blanked_by == 0);
      if (c.corrected && probe.blanked_by) {
        EXPECT_TRUE(after.has_rule(probe.blanked_by));
      }
      EXPECT_EQ(cols(after, span.start, span.width),
                c.corrected ? std::string(static_cast<size_t>(span.width), ' ') : before);
    }
  }
}

// The enterprise type against the status and the industry: rules 126-130 on the
// level-5 type (58), the same as 171-175 on the level-6 type (57), for member 2 of
// the code-validity household.
TEST_F(Sch10RulesTest, EnterpriseTypeFollowsStatusAndIndustryOnBothLevels) {
  struct Case {
    const char* status;
    const char* industry;
    const char* type;
    const char* expected;
    int rule;  // of level 5 (level 6: + 45); 0: none of them corrects
  };
  const Case cases[] = {
      {"41", "45203", "1", "5", 126},  // casual labour
      {"31", "95001", "1", "8", 127},  // private households
      {"31", "75111", "1", "5", 128},  // public administration
      {"31", "99000", "1", "9", 129},  // extra-territorial
      {"31", "45203", "8", "9", 130},  // type 8 outside private households
      {"31", "95001", "8", "8", 0},
      {"31", "45203", "2", "2", 0},
  };
  for (int level : {5, 6}) {
    const int type_col = level == 5 ? 58 : 57, offset = level == 5 ? 0 : 45;
    for (const Case& c : cases) {
      SCOPED_TRACE("level " + std::to_string(level) + ", status " + c.status + ", industry " +
                   c.industry + ", type " + c.type);
      ssu_.reset();
      code_household(level);
      put({level, 45, c.status});
      put({level, 47, c.industry});
      put({level, type_col, c.type});
      rules_.run(ssu_);
      core::RecordNode& after = code_record(level);
      EXPECT_EQ(cols(after, type_col, 1), c.expected);
      for (int rule = 126; rule <= 130; ++rule)
        EXPECT_EQ(after.has_rule(rule + offset), rule == c.rule) << rule + offset;
    }
  }
}

TEST_F(Sch10RulesTest, DayIntensitiesAreSharedOutBySubRules) {
  household(1, " 1");
  // Two sub-records of member 1 both claim day 1 in full; day 2 only on the second,
  // as a half day.
  add(7, 1, {{42, " 30"}, {45, "191"}, {52, "10"}});
  add(7, 1, {{42, " 30"}, {45, "292"}, {52, "10"}, {54, "05"}});
  rules_.run(ssu_);
  EXPECT_EQ(cols(ssu_.node(7, 0), 52, 2), "05");
  EXPECT_EQ(cols(ssu_.node(7, 1), 52, 4), "0510");
  EXPECT_TRUE(ssu_.node(7, 0).has_rule(225));
  EXPECT_TRUE(ssu_.node(7, 1).has_rule(224));
  EXPECT_EQ(cols(ssu_.node(7, 1), 66, 2), "15");  // rule 231: days in tenths
  EXPECT_EQ(log_.records_frequency(222), 0);
}

TEST_F(Sch10RulesTest, SubRecordsFollowTheirFirstToTheMember) {
  household(1, " 1");
  add(7, 1, {{42, " 31"}, {45, "191"}, {52, "10101010101010"}});
  add(7, 1, {{42, " 31"}, {45, "292"}, {52, "10101010101010"}});
  rules_.run(ssu_);
  EXPECT_EQ(cols(ssu_.node(7, 0), 42, 3), "030");
  EXPECT_EQ(cols(ssu_.node(7, 1), 42, 3), "030");
  EXPECT_TRUE(ssu_.node(7, 1).has_rule(195));
  EXPECT_NE(ssu_.node(7, 1).status, core::kDropped);
}

// Level 8 against the members: a record with another serial but the member's age
// takes the serial (257), one with neither takes both (258), and one left over is
// dropped (260, listed before the drop).
TEST_F(Sch10RulesTest, ReconciliationTakesOverAndDrops) {
  add(1, 0, {{42, "01"}});
  add(2, 0, {{42, " 2"}});
  add(4, 1, {{42, "1"}, {44, " 40"}});
  add(4, 2, {{42, "2"}, {44, " 35"}});
  add(8, 7, {{42, " 40"}, {46, "2"}});  // serial 7, age of member 1
  add(8, 8, {{42, " 33"}, {46, "2"}});  // nothing in common: paired with member 2
  add(8, 9, {{42, " 50"}, {46, "2"}});  // left over: dropped
  rules_.run(ssu_);
  ASSERT_EQ(ssu_.count_of(8), 3);
  EXPECT_EQ(cols(ssu_.node(8, 0), 37, 8), "00001 40");
  EXPECT_TRUE(ssu_.node(8, 0).has_rule(257));
  EXPECT_EQ(cols(ssu_.node(8, 1), 37, 8), "00002035");
  EXPECT_TRUE(ssu_.node(8, 1).has_rule(258));
  EXPECT_EQ(ssu_.node(8, 2).status, core::kDropped);
  EXPECT_TRUE(ssu_.node(8, 2).has_rule(260));
  EXPECT_EQ(log_.records_frequency(260), 1);
}

// Rule 161: a subsidiary status that cannot be set drops the level-6 record, and the
// person's level-5 record then says there is no subsidiary activity.
TEST_F(Sch10RulesTest, Rule161DropsAnUnsettableSubsidiaryStatus) {
  household(1, " 1");
  ssu_.node(5, 0).text[54] = '1';
  add(6, 1, {{42, " 30"}, {45, "93"}});  // a non-worker status, no industry
  rules_.run(ssu_);
  EXPECT_EQ(ssu_.node(6, 0).status, core::kDropped);
  EXPECT_TRUE(ssu_.node(6, 0).has_rule(161));
  EXPECT_EQ(cols(ssu_.node(5, 0), 55, 1), "2");
  EXPECT_TRUE(ssu_.node(5, 0).has_rule(161));
}

// Rule 161 on a child (age 0-4): a worker status is kept; another one cannot be set
// below age 5 and drops the record.
TEST_F(Sch10RulesTest, Rule161KeepsAChildsWorkerStatus) {
  for (auto [status, kept] : {std::pair{"11", true}, std::pair{"93", false}}) {
    ssu_.reset();
    add(1, 0, {{42, "01"}});
    add(2, 0, {{42, " 1"}});
    add(4, 1, {{42, "1"}, {44, "  4"}});
    add(5, 1, {{42, "  4"}, {45, "11"}, {47, "01111"}, {55, "1"}});
    add(6, 1, {{42, "  4"}, {45, status}, {47, "01111"}});
    rules_.run(ssu_);
    core::RecordNode& sub = ssu_.node(6, 0);
    EXPECT_EQ(sub.status == core::kDropped, !kept) << status;
    EXPECT_EQ(sub.has_rule(161), !kept) << status;
  }
}

// Rule 159 writes 2 into field 6 of a level-5 record left without a level-6
// record only when it does not say so: rule 123 has already set the flag from the
// records present, so 159 lists nothing; a person with a record is left alone.
TEST_F(Sch10RulesTest, Rule159ListsOnlyAFlagItChanges) {
  household(2, " 2");
  ssu_.node(5, 0).text.replace(44, 7, "1101111");
  ssu_.node(5, 0).text[54] = '1';
  add(6, 1, {{42, " 30"}, {45, "11"}, {47, "01111"}});
  ssu_.node(5, 1).text[54] = ' ';
  rules_.run(ssu_);
  EXPECT_FALSE(ssu_.node(5, 0).has_rule(159));
  EXPECT_EQ(cols(ssu_.node(5, 0), 55, 1), "1");
  EXPECT_TRUE(ssu_.node(5, 1).has_rule(123));
  EXPECT_FALSE(ssu_.node(5, 1).has_rule(159));
  EXPECT_EQ(cols(ssu_.node(5, 1), 55, 1), "2");
  EXPECT_EQ(log_.records_frequency(159), 0);
}

TEST_F(Sch10RulesTest, AValueTooWideStopsTheRun) {
  household(100, "99");
  try {
    rules_.run(ssu_);
    FAIL() << "no failure";
  } catch (const core::Failure& f) {
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.message,
              "Edited value larger than field : RULE=9,LV=2,COL=2,FMT=%02.0f,"
              "WIDTH=2,VALUE=100.\n" +
                  ssu_.node(2, 0).text + "\n");
  }
}

// Records of any characters, short and long, ages of 999, duplicate serials: every
// SSU is corrected without reading outside a record; the only stop allowed is the
// value-larger-than-field report.
TEST_F(Sch10RulesTest, AnyBytesAreCorrectedNeverACrash) {
  std::mt19937 rng(66);
  const std::string alphabet = " 0123456789 9-.+AZ\x01\xff";
  int stops = 0;
  for (int unit = 0; unit < 400; ++unit) {
    ssu_.reset();
    int records = 1 + static_cast<int>(rng() % 40);
    for (int k = 0; k < records; ++k) {
      int level = 1 + static_cast<int>(rng() % 12);
      std::string r = rec(level, static_cast<int>(rng() % 12));
      for (size_t c = 41; c < r.size(); ++c)
        if (rng() % 3 == 0) r[c] = alphabet[rng() % alphabet.size()];
      if (rng() % 5 == 0) r.replace(41, 3, "999");
      if (rng() % 7 == 0) r.resize(41 + rng() % 86);  // the intake keeps level and item
      ssu_.add_record(level, r);
    }
    try {
      rules_.run(ssu_);
    } catch (const core::Failure& f) {
      ++stops;
      EXPECT_EQ(f.message.rfind("Edited value larger than field : RULE=", 0), 0u) << f.message;
    }
  }
  EXPECT_LT(stops, 400);
}

}  // namespace
