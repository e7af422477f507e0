#include "work/flat1_household.h"

#include <gtest/gtest.h>

#include <string>

#include "core/core_build.h"
#include "core/edit_log.h"
#include "core/format_file.h"
#include "core/ssu.h"
#include "support/scratch.h"

namespace {

const char kFormat[] =
    "#IDN 3 5 5 1 1 2 1 2 2 1 1 1 4 1 1 1 2\n#BRK 2 15 16 17\n#LEV 35 2\n#ITM 37 5\n"
    "#FMT 1 5\n#FMT 2 5\n#FMT 3 5\n#FMT 4 5\n#FMT 5 5\n";

// A type-2 record of household 10001/1101 with text placed at columns.
std::string record(int level, int item, std::initializer_list<std::pair<int, const char*>> fields) {
  char head[48];
  std::snprintf(head, sizeof head, "00110001660201128205031230456 1101%02d%05d", level, item);
  std::string r = head;
  r.resize(126, ' ');
  for (const auto& [column, text] : fields)
    r.replace(static_cast<size_t>(column - 1), std::string(text).size(), text);
  return r;
}

class Flat1HouseholdTest : public ::testing::Test {
 protected:
  Flat1HouseholdTest() { format_.load_text(kFormat); }

  // Runs one household through the type-2 writer; returns work file k.
  std::string run(std::initializer_list<std::string> records, int k) {
    {
      work::WorkFiles files("wk", 7, {});
      core::Ssu ssu(format_, log_);
      for (const std::string& r : records) ssu.add_record(format_.level_of(r), r);
      work::Flat1Household household(work::kFlat1t2, files);
      EXPECT_TRUE(household.process(ssu));
      files.close();
    }
    return folder_.read("wk.0" + std::to_string(k));
  }

  test_support::WorkingFolder folder_;
  core::FormatTables format_{core::kSchedule1Build};
  core::EditLog log_;
};

// W1 type 2: the land class is column 115.
char land_class_of(const std::string& w1) { return w1.at(114); }

TEST_F(Flat1HouseholdTest, LandClassComesFromTheLastLevel2RecordThatReachesALimit) {
  const std::string l01 = record(1, 0, {});
  EXPECT_EQ(land_class_of(run({l01, record(2, 0, {{89, "     400"}})}, 1)), '3');
  EXPECT_EQ(land_class_of(run({l01, record(2, 0, {{89, "       0"}})}, 1)), '1');
  // Above the last limit: the class stays where it was (1 for the household).
  EXPECT_EQ(land_class_of(run({l01, record(2, 0, {{89, "1e10    "}})}, 1)), '1');
  EXPECT_EQ(land_class_of(
                run({l01, record(2, 0, {{89, "    4001"}}), record(2, 0, {{89, "1e10    "}})}, 1)),
            '7');
  // No level-02 record: class 1 all the same.
  EXPECT_EQ(land_class_of(run({l01}, 1)), '1');
}

TEST_F(Flat1HouseholdTest, SourceCode9AddsToV9WithoutNutrients) {
  // Item 129 (41(1) is 9) and item 101; value 68(8) x 100.
  std::string w5 = run({record(1, 0, {}), record(4, 1, {{43, "1"}, {44, " 30"}}),
                        record(5, 129, {{59, "       10"}, {68, "     250"}}),
                        record(5, 101, {{59, "       10"}, {68, "     200"}})},
                       5);
  // W5: CU100 54-57, V9 58-65, Qc 66-74, Vc 75-82, K / 100 from 111.
  EXPECT_EQ(w5.substr(53, 4), " 100");
  EXPECT_EQ(w5.substr(57, 8), "   25000");
  EXPECT_EQ(w5.substr(65, 9), "       10");
  EXPECT_EQ(w5.substr(74, 8), "   20000");
  EXPECT_EQ(w5.substr(110, 12), "          35");  // 10 x 3460 / 10 / 100 (item 101 only)
}

TEST_F(Flat1HouseholdTest, NoLevel1RecordWritesNothing) {
  work::WorkFiles files("wk", 7, {});
  core::Ssu ssu(format_, log_);
  std::string l02 = record(2, 0, {});
  ssu.add_record(2, l02);
  std::string l01_item1 = record(1, 1, {});  // a level-01 record, but not item 0
  ssu.add_record(1, l01_item1);
  work::Flat1Household household(work::kFlat1t2, files);
  EXPECT_FALSE(household.process(ssu));
  files.close();
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(folder_.read("wk.0" + std::to_string(k)), "") << k;
}

}  // namespace
