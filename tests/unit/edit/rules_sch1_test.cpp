#include "edit/rules_sch1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/files.h"
#include "core/item_codes.h"
#include "support/failure.h"

namespace {

std::string shipped(const char* name) {
  std::string here = __FILE__;
  return here.substr(0, here.rfind("/tests/")) + "/share/round66/" + name;
}

using Texts = std::initializer_list<std::pair<int, const char*>>;

// A schedule-1.0 record of level L, item i of household 01, with texts at record
// columns.
std::string rec(int level, int item, Texts texts = {}, char sector = '1') {
  char head[64];
  std::snprintf(head, sizeof head, "00000001660101%c09114141110901 1101%02d%05d", sector, level,
                item);
  std::string r(126, ' ');
  r.replace(0, 41, head);
  for (auto [col, text] : texts) r.replace(col - 1, std::string_view(text).size(), text);
  return r;
}

core::FormatTables load_format(const char* name) {
  core::FormatTables f(core::kSchedule1Build);
  core::InputFile file(shipped(name));
  f.load(file.get(), name);
  return f;
}

class Sch1RulesTest : public ::testing::Test {
 protected:
  explicit Sch1RulesTest(const edit::Sch1Variant& variant = edit::kVet1t1Rules)
      : format_(load_format("s660101.fmt")),
        ssu_(format_, log_, {{31, 5}}),
        rules_(variant, *core::LookupFile::open(shipped("nic04010")),
               *core::LookupFile::open(shipped("nco04010"))) {}
  core::RecordNode& add(int level, int item, Texts texts = {}, char sector = '1') {
    return ssu_.add_record(level, rec(level, item, texts, sector));
  }
  // A household of two adults with a level-3 record.
  void household() {
    add(1, 0, {{44, "1"}, {45, "1"}, {47, "150209"}, {53, "200209"}});
    add(2, 0, {{42, "02"}, {52, "1"}});
    add(3, 0, {{42, "03"}, {44, "1"}, {45, "1"}, {46, "1"}, {47, "1"}, {52, "1"}});
    add(4, 1, {{42, "1"}, {43, "1"}, {44, " 40"}, {47, "2"}, {48, "07"}});
    add(4, 2, {{42, "2"}, {43, "2"}, {44, " 38"}, {47, "2"}, {48, "07"}});
  }
  static std::string_view cols(const core::RecordNode& node, int col, int width) {
    return std::string_view(node.text).substr(col - 1, width);
  }
  core::RecordNode* find(int level, int item) {
    for (core::RecordNode& node : ssu_.records(level))
      if (ssu_.item_of(node.text) == item) return &node;
    return nullptr;
  }

  core::FormatTables format_;
  core::EditLog log_;
  core::Ssu ssu_;
  edit::Sch1Rules rules_;
};

// Every field the rules name lies where both shipped format files put it.
TEST(Sch1Fields, AgreeWithTheShippedFormatFiles) {
  for (const char* name : {"s660101.fmt", "s660102.fmt"}) {
    core::FormatTables format = load_format(name);
    EXPECT_EQ(format.nlev(), 9) << name;
    EXPECT_EQ(format.level_field().start, 35);
    EXPECT_EQ(format.item_field().start, 37);
    EXPECT_EQ(format.item_field().width, 5);
    for (const edit::Field& f : edit::sch1_fields()) {
      core::ColumnSpan span = format.column(f.level, f.number);
      EXPECT_EQ(span.start, f.start) << name << " level " << f.level << " field " << f.number;
      EXPECT_EQ(span.width, f.width) << name << " level " << f.level << " field " << f.number;
    }
  }
}

TEST(Sch1Order, EachProgramRunsItsRulesOnceInItsOrder) {
  std::vector<int> head = {1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 13, 12, 14, 15, 16, 17,
                           18, 19, 20, 21, 22, 23, 24, 4,  25, 26, 27, 28, 29, 30, 64, 31,
                           32, 33, 34, 65, 66, 35, 36, 37, 70, 71, 72, 73, 46, 47};
  std::vector<int> t1 = head, t2 = head;
  for (int n : {38, 40, 48, 67, 68, 69, 39, 41, 42, 43, 44, 45, 49, 52, 53, 54, 55, 50, 51, 56,
                57, 59, 58, 60, 61, 62, 63, 73})
    t1.push_back(n);
  for (int n : {48, 67, 68, 69, 39, 41, 42, 43, 44, 45, 52, 53, 54, 55, 56, 57, 59, 58, 60, 38, 40,
                61, 62, 63, 74})
    t2.push_back(n);
  EXPECT_EQ(edit::Sch1Rules(edit::kVet1t1Rules).order(), t1);
  EXPECT_EQ(edit::Sch1Rules(edit::kVet1t2Rules).order(), t2);
}

// Screening: item codes in a range of their level, records with something in 42-117.
TEST(Sch1Screening, ItemCodesMustLieInARangeOfTheirLevel) {
  edit::Sch1Rules rules(edit::kVet1t1Rules);
  struct Case {
    int level;
    const char* code;
    bool filled;
    bool accepted;
  } cases[] = {
      {5, "101", true, true},  {5, "109", true, false}, {5, "129", true, true},
      {5, "359", true, true},  {6, "359", true, false}, {6, "399", true, true},
      {7, "419", true, true},  {8, "549", true, true},  {8, "530", true, false},
      {9, "659", true, true},  {9, "660", true, false}, {5, "   ", true, false},
      {5, "1a1", true, false}, {5, "101", false, false}, {4, "   ", false, true},
  };
  for (const Case& c : cases) {
    std::string r = rec(c.level, 0);
    r.replace(38, 3, c.code);
    if (c.filled) r.replace(116, 1, "1");
    EXPECT_EQ(rules.accept(r), c.accepted) << c.level << " " << c.code << " " << c.filled;
  }
  EXPECT_TRUE(edit::sch1_item_in_range(5, 139));
  EXPECT_FALSE(edit::sch1_item_in_range(5, 119));
  // The lookup agrees with the ranges for every level and code, and past the codes.
  for (int level = 0; level <= 10; ++level)
    for (int item = -1; item <= 1000; ++item) {
      bool in_range = false;
      for (const core::ItemRange& r : core::kItemRanges)
        in_range = in_range || (r.level == level && item >= r.first && item <= r.last);
      EXPECT_EQ(edit::sch1_item_in_range(level, item), in_range) << level << " " << item;
    }
}

// Rule 2: dates of the survey period; the despatch date also up to September 2010.
TEST_F(Sch1RulesTest, Rule2DatesOfTheSurveyPeriod) {
  struct Case {
    const char* date;
    bool survey_ok, despatch_ok;
  } cases[] = {
      {"150209", true, true},   {"151309", false, false}, {"310909", false, false},
      {"300909", true, true},   {"290209", false, false}, {"010709", true, true},
      {"300610", true, true},   {"150610", true, true},   {"310810", false, true},
      {"300910", false, true},  {"150609", false, false}, {"      ", false, false},
      {"1502 9", false, false}, {"000110", false, false},
  };
  for (const Case& c : cases) {
    ssu_.reset();
    household();
    int before = log_.highest_rule() >= 2 ? log_.nonrep_count(2) : 0;
    core::RecordNode& l1 = ssu_.node(1, 0);
    l1.text.replace(46, 6, c.date);
    l1.text.replace(52, 6, c.date);
    rules_.run(ssu_);
    EXPECT_EQ(cols(l1, 47, 6), c.survey_ok ? c.date : "      ") << c.date;
    EXPECT_EQ(cols(l1, 53, 6), c.despatch_ok ? c.date : "      ") << c.date;
    EXPECT_EQ(log_.nonrep_count(2) - before, (c.survey_ok ? 0 : 1) + (c.despatch_ok ? 0 : 1)) << c.date;
  }
}

// Rules 5 and 6: codes not in the code files fall back to a known prefix.
TEST_F(Sch1RulesTest, Rules5And6KeepTheLongestKnownPrefix) {
  struct Case {
    const char* industry;
    const char* industry_after;
    const char* occupation;
    const char* occupation_after;
    int nonrep5, nonrep6;
  } cases[] = {
      {"01119", "0111x", "119", "11x", 0, 0},  {"01111", "01111", "111", "111", 0, 0},
      {"01191", "011xx", "919", "91x", 0, 0},  {"01911", "01xxx", "991", "   ", 0, 1},
      {"88888", "     ", "   ", "   ", 1, 0},
  };
  for (const Case& c : cases) {
    ssu_.reset();
    household();
    int before5 = log_.highest_rule() >= 6 ? log_.nonrep_count(5) : 0;
    int before6 = log_.highest_rule() >= 6 ? log_.nonrep_count(6) : 0;
    core::RecordNode& l2 = ssu_.node(2, 0);
    l2.text.replace(43, 5, c.industry);
    l2.text.replace(48, 3, c.occupation);
    rules_.run(ssu_);
    EXPECT_EQ(cols(l2, 44, 5), c.industry_after) << c.industry;
    EXPECT_EQ(cols(l2, 49, 3), c.occupation_after) << c.occupation;
    EXPECT_EQ(log_.nonrep_count(5) - before5, c.nonrep5) << c.industry;
    EXPECT_EQ(log_.nonrep_count(6) - before6, c.nonrep6) << c.occupation;
  }
}

// Rules 24 and 4: members numbered 1..n and counted, a duplicate left out.
TEST_F(Sch1RulesTest, Rules24And4NumberAndCountMembers) {
  household();
  core::RecordNode& dup = ssu_.add_record(4, ssu_.node(4, 1).text);
  dup.status = core::kDup;
  add(4, 5, {{42, "2"}, {43, "1"}, {44, " 12"}, {47, "1"}, {48, "05"}});
  add(8, 420, {{42, "00000100"}});
  rules_.run(ssu_);
  EXPECT_EQ(cols(ssu_.node(4, 3), 37, 5), "00003");
  EXPECT_TRUE(ssu_.node(4, 3).has_rule(24));
  EXPECT_EQ(cols(dup, 37, 5), "00002");
  EXPECT_FALSE(ssu_.node(4, 1).has_rule(24));
  EXPECT_EQ(cols(ssu_.node(2, 0), 42, 2), "03");
}

// Rules 25 and 26: member 1 becomes the head and keeps it; another member who
// says head loses the code.
TEST_F(Sch1RulesTest, Rules25And26OneHead) {
  household();
  ssu_.node(4, 0).text[41] = '3';
  ssu_.node(4, 1).text[41] = '1';
  rules_.run(ssu_);
  EXPECT_EQ(ssu_.node(4, 0).text[41], '1');
  EXPECT_TRUE(ssu_.node(4, 0).has_rule(25));
  EXPECT_EQ(ssu_.node(4, 1).text[41], ' ');
  EXPECT_TRUE(ssu_.node(4, 1).has_rule(26));
  EXPECT_EQ(log_.nonrep_count(26), 1);
}

// Rule 17: level 3 created; a count of meals written " 5" is a count.
TEST_F(Sch1RulesTest, Rule17CreatesLevel3AndReadsBlankAndDigit) {
  add(1, 0, {{47, "150209"}, {53, "200209"}});
  add(2, 0, {{42, "01"}});
  add(4, 1, {{42, "1"}, {44, " 40"}});
  add(8, 420, {{42, "00000100"}});
  rules_.run(ssu_);
  ASSERT_EQ(ssu_.count_of(3), 1);
  EXPECT_EQ(ssu_.node(3, 0).status, core::kGenerated);
  for (const char* meals : {" 5", "05", "10", "11", "5 ", "x1"}) {
    ssu_.reset();
    household();
    ssu_.node(3, 0).text.replace(41, 2, meals);
    rules_.run(ssu_);
    bool kept = std::string_view(meals) == " 5" || std::string_view(meals) == "05" ||
                std::string_view(meals) == "10";
    EXPECT_EQ(cols(ssu_.node(3, 0), 42, 2), kept ? meals : "  ") << meals;
  }
}

// Rules 58 and 60: a missing sub-total is created with the sums of its items; the
// monthly expenditure per head goes to level 3.
TEST_F(Sch1RulesTest, Rule58CreatesTheSubTotalAndRule60TheExpenditure) {
  household();
  add(5, 101, {{42, "000002000"}, {51, "00000040"}, {59, "000010000"}, {68, "00000150"}});
  add(5, 105, {{59, "000005000"}, {68, "00000100"}});
  add(7, 400, {{42, "000000001"}, {51, "00000365"}, {59, "000000001"}, {68, "00000050"}});
  rules_.run(ssu_);
  core::RecordNode* total = find(5, 129);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->status, core::kGenerated);
  EXPECT_EQ(cols(*total, 42, 34), "0000020000000004000001500000000250");
  // Reported: 150 + 100 + 50 (clothing, 30 days); uniform: 150 + 100 + 365 x 30 / 365.
  // Per head of 2, times 100.
  EXPECT_EQ(cols(ssu_.node(3, 0), 53, 16), "   15000   14000");
  EXPECT_NE(find(7, 409), nullptr);
}

// Rule 58 writes a sub-total's field only when it does not hold the sum: a blank
// field reads 0, so the home-produce pair of items bought in full stays blank, in
// a sub-total that is there as in one the rule creates.
TEST_F(Sch1RulesTest, Rule58LeavesABlankFieldThatHoldsTheSum) {
  household();
  add(5, 101, {{59, "000010000"}, {68, "00000150"}});
  core::RecordNode& cereals = add(5, 129, {{59, "000010000"}, {68, "00000150"}});
  add(5, 140, {{59, "000002000"}, {68, "00000030"}});
  rules_.run(ssu_);
  EXPECT_EQ(cols(cereals, 42, 34), "                 00001000000000150");
  EXPECT_FALSE(cereals.has_rule(58));
  core::RecordNode* pulses = find(5, 159);
  ASSERT_NE(pulses, nullptr);
  EXPECT_EQ(pulses->status, core::kGenerated);
  EXPECT_EQ(cols(*pulses, 42, 34), "                 00000200000000030");
}

// Rules 70 to 73: item 101 at a unit value above 18 a kg is item 102.
TEST_F(Sch1RulesTest, Rule70RecodesByUnitValue) {
  for (auto [value, recoded] : {std::pair{"00000200", true}, std::pair{"00000180", false}}) {
    ssu_.reset();
    household();
    core::RecordNode& item = add(5, 101, {{59, "000010000"}, {68, value}, {76, "1"}});
    rules_.run(ssu_);
    EXPECT_EQ(cols(item, 37, 5), recoded ? "00102" : "00101") << value;
    EXPECT_EQ(item.has_rule(70), recoded);
  }
}

// Rule 38 runs after rule 37 on level 5, which has already brought the home
// value down to the total: it finds nothing there. Rule 40 corrects level 6.
TEST_F(Sch1RulesTest, Rules37And40HomeValueNotAboveTheTotal) {
  household();
  core::RecordNode& food = add(5, 150, {{51, "00000090"}, {59, "000001000"}, {68, "00000080"}});
  core::RecordNode& fuel = add(6, 360, {{51, "00000090"}, {59, "000001000"}, {68, "00000080"}});
  rules_.run(ssu_);
  EXPECT_EQ(cols(food, 51, 8), "00000080");
  EXPECT_TRUE(food.has_rule(37));
  EXPECT_FALSE(food.has_rule(38));
  // No expenditure known yet (level 3 is 0): home value 90 is above 0.003 of it,
  // so the home pair takes the total pair.
  EXPECT_EQ(cols(fuel, 42, 17), "00000100000000080");
  EXPECT_TRUE(fuel.has_rule(40));
}

// Durable goods: the 30-day total is the sum of its parts (rule 50, and rule 57
// for type 2), a 30-day figure is not above its 365-day one (52-55).
TEST_F(Sch1RulesTest, DurableGoodsTotalsAndPairs) {
  household();
  core::RecordNode& d = add(9, 560, {{43, "002"}, {47, "00001000"}, {55, "00000500"},
                                     {63, "00000100"}, {71, "00000000"}, {79, "001"},
                                     {83, "00000900"}});
  rules_.run(ssu_);
  EXPECT_EQ(cols(d, 71, 8), "00001600");
  EXPECT_EQ(cols(d, 79, 3), "002");
  EXPECT_EQ(cols(d, 83, 8), "00001000");
  EXPECT_TRUE(d.has_rule(50));
  EXPECT_TRUE(d.has_rule(52));
  EXPECT_TRUE(d.has_rule(53));
  EXPECT_FALSE(d.has_rule(57));  // rule 50 left nothing for it
}

// Rule 63: a household without expenditure is dropped; rule 59 drops empty items.
TEST_F(Sch1RulesTest, Rule63DropsAHouseholdWithoutExpenditure) {
  household();
  rules_.run(ssu_);
  for (int level : {1, 2, 3, 4})
    for (core::RecordNode& node : ssu_.records(level)) EXPECT_EQ(node.status, core::kDropped);
}

// The two totals of a run: vet1t1 closes at 73, vet1t2 at 74.
TEST_F(Sch1RulesTest, ClosingRuleNumbers) {
  household();
  rules_.run(ssu_);
  EXPECT_EQ(log_.highest_rule(), 73);
  edit::Sch1Rules t2(edit::kVet1t2Rules);
  ssu_.reset();
  household();
  t2.run(ssu_);
  EXPECT_EQ(log_.highest_rule(), 74);
}

// Rules 62 and 63 of type 2 look at fewer fields: a sub-total with only 365-day
// amounts (fields 11 to 15) is dropped by vet1t2 alone (fields 2 to 9), and a
// household whose expenditure is all in 365-day items (53-60 at 0, 61-68 not) is
// dropped by vet1t2 alone (53-60).
TEST_F(Sch1RulesTest, Rules62And63OfTypeTwoLookAtFewerFields) {
  for (bool type2 : {false, true}) {
    edit::Sch1Rules rules(type2 ? edit::kVet1t2Rules : edit::kVet1t1Rules);
    ssu_.reset();
    household();
    add(5, 101, {{59, "000001000"}, {68, "00000100"}});
    add(9, 550, {{83, "00001000"}, {110, "00001000"}});
    rules.run(ssu_);
    core::RecordNode* durables = find(9, 559);
    ASSERT_NE(durables, nullptr);
    EXPECT_EQ(cols(*durables, 83, 8), "00001000");
    EXPECT_EQ(durables->status, type2 ? core::kDropped : core::kGenerated) << type2;
    EXPECT_NE(ssu_.node(1, 0).status, core::kDropped);

    ssu_.reset();
    household();
    add(7, 400, {{42, "000000001"}, {51, "00000365"}});
    rules.run(ssu_);
    // 365 x 30 / 365 x 100 per head of 2; nothing reported for the last 30 days.
    EXPECT_EQ(cols(ssu_.node(3, 0), 53, 16), "       0    1500");
    EXPECT_EQ(ssu_.node(1, 0).status == core::kDropped, type2) << type2;
  }
}

// A run over its own corrections finds nothing more to correct.
TEST_F(Sch1RulesTest, SecondRunChangesNothing) {
  household();
  add(5, 101, {{42, "000002000"}, {51, "00000090"}, {59, "000001000"}, {68, "00000080"}});
  add(5, 140, {{59, "000001000"}, {76, "7"}});
  add(9, 560, {{43, "002"}, {47, "00001000"}});
  ssu_.node(2, 0).text.replace(56, 8, "00000100");
  rules_.run(ssu_);
  std::vector<std::string> first;
  for (int level = 1; level <= 9; ++level)
    for (core::RecordNode& node : ssu_.records(level))
      if (node.status != core::kDropped) first.push_back(node.text);
  core::EditLog second;
  core::Ssu again(format_, second, {{31, 5}});
  for (const std::string& line : first) again.add_record(format_.level_of(line), line);
  rules_.run(again);
  for (int level = 1; level <= 9; ++level)
    for (core::RecordNode& node : again.records(level))
      EXPECT_EQ(node.rule_count, 0) << node.text << " rule " << node.rules[0];
}

}  // namespace

namespace {

// Records of any characters and lengths, 9-digit values at the edge of their fields,
// items of every level: each SSU is corrected without reading outside a record;
// the only stop allowed is the report of a value wider than its field.
TEST_F(Sch1RulesTest, AnyBytesAreCorrectedNeverACrash) {
  std::mt19937 rng(1010);
  const std::string alphabet = " 0123456789 99999999-.+x\x01\xff";
  int stops = 0;
  for (int unit = 0; unit < 400; ++unit) {
    ssu_.reset();
    add(1, 0, {{47, "150209"}});
    int records = 1 + static_cast<int>(rng() % 40);
    for (int k = 0; k < records; ++k) {
      int level = 1 + static_cast<int>(rng() % 9);
      int item = level >= 5 ? 100 + static_cast<int>(rng() % 560) : static_cast<int>(rng() % 4);
      std::string r = rec(level, item);
      for (size_t c = 41; c < r.size(); ++c) r[c] = alphabet[rng() % alphabet.size()];
      if (rng() % 8 == 0) r.resize(rng() % r.size());  // a short line
      if (level >= 5 && !rules_.accept(r) && rng() % 2) continue;
      ssu_.add_record(level, r);
    }
    try {
      rules_.run(ssu_);
    } catch (const core::Failure& f) {
      EXPECT_EQ(f.status, 1);
      EXPECT_TRUE(f.message.rfind("Edited value larger than field", 0) == 0 ||
                  f.message.rfind("Edited String larger than field", 0) == 0)
          << f.message;
      ++stops;
    }
  }
  EXPECT_LT(stops, 400);
}

// The index of items by code agrees with a walk of the lists after every kind of
// change a rule or the driver makes: records created, dropped, an item code
// rewritten, a short record lengthened, a list cleared, the SSU reset and refilled.
TEST_F(Sch1RulesTest, ItemIndexAgreesWithAWalkAfterEveryChange) {
  edit::RuleKit kit(ssu_);
  auto agree = [&](const char* step) {
    for (int level = 0; level <= 10; ++level) {
      std::vector<std::pair<int, core::RecordNode*>> walked, indexed;
      for (core::RecordNode& node : ssu_.records(level))
        if (node.status != core::kDropped) walked.emplace_back(ssu_.item_of(node.text), &node);
      for (const edit::RuleKit::ItemEntry& e : kit.items(level)) indexed.emplace_back(e.item, e.node);
      EXPECT_EQ(indexed, walked) << step << ", level " << level;
      for (auto [first, last] : {std::pair{101, 122}, std::pair{102, 139}, std::pair{0, 0}}) {
        std::vector<std::pair<int, core::RecordNode*>> in_range, found;
        for (auto [i, node] : walked)
          if (i >= first && i <= last) in_range.emplace_back(i, node);
        for (const edit::RuleKit::ItemEntry& e : kit.items_in(level, first, last))
          found.emplace_back(e.item, e.node);
        EXPECT_EQ(found, in_range) << step << ", level " << level << ", items " << first;
      }
      for (int item : {0, 1, 101, 102, 105, 129, 139})
        EXPECT_EQ(kit.node_of(level, item),
                  [&]() -> core::RecordNode* {
                    for (auto [i, node] : walked)
                      if (i == item) return node;
                    return nullptr;
                  }())
            << step << ", level " << level << ", item " << item;
    }
  };
  using Step = std::pair<const char*, std::function<void()>>;
  const Step steps[] = {
      {"filled", [&] {
         household();
         add(5, 101, {{59, "000010000"}});
         add(5, 102, {{59, "000020000"}});
         add(5, 101, {{59, "000030000"}});  // a second 101: node_of finds the first
       }},
      {"created", [&] { ssu_.generate(5, 129); }},
      {"dropped", [&] {
         ssu_.select(ssu_.node(5, 0));
         ssu_.drop();
       }},
      {"item code rewritten", [&] {
         ssu_.select(ssu_.node(5, 1));
         ssu_.put_num(1, 105);
       }},
      {"item code rewritten as text", [&] {
         ssu_.select(ssu_.node(5, 2));
         ssu_.put_text(1, "00139");
       }},
      {"value written", [&] {
         ssu_.select(ssu_.node(5, 1));
         ssu_.put_num(2, 7);
       }},
      {"short record lengthened", [&] {
         ssu_.add_record(2, rec(2, 0).substr(0, 40));
         ssu_.select(ssu_.node(2, 1));
         ssu_.put_text(3, "01111");
       }},
      {"list cleared", [&] { ssu_.clear_list(4); }},
      {"reset", [&] { ssu_.reset(); }},
      {"refilled", [&] {
         household();
         add(5, 102, {{59, "000020000"}});
       }},
      {"all dropped", [&] { ssu_.drop_all(); }},
  };
  agree("empty");
  for (const auto& [name, change] : steps) {
    change();
    agree(name);
  }
}

}  // namespace
