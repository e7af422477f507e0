/*
 * Tests HouseholdLookup, which finds class-file lines by a nine-character household key read from
 * a given 1-based column. It also tests post_classes, which appends a looked-up class to data
 * records, and reduce_to_lookup, which cuts records down to lookup lines. The lookup cases cover
 * more than 2^19 lines, CR LF line ends, lines of unequal length, a line cut off inside its key
 * and an empty file. The posting case shows that of schedules 12, 11 and 10 only 12 gets its
 * class.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fractile/class_posting.h"
#include "fractile/extreme_posting.h"
#include "fractile/household_lookup.h"
#include "support/text_files.h"

namespace {

using fractile::HouseholdLookup;

// A class-file line: household key in 8-16, class in 43-44.
std::string class_line(int n, const char* cls = "07") {
  // Sixteen bytes hold the nine digits of "%09d" and the terminator with room to spare.
  char key[16];
  std::snprintf(key, sizeof key, "%09d", n);
  // The seven-character prefix puts the key at columns 8-16, and 7 + 9 + 26 = 42 puts the class at
  // 43-44.
  return std::string("1010100") + key + std::string(26, '.') + cls;
}

TEST(HouseholdLookup, FindsEveryKeyOfALargeFileWithoutAProbeCap) {
  // More than 2^19 lines: a search capped at 19 probes would miss keys near the ends.
  const int lines = (1 << 19) + 1000;
  const std::string model = class_line(0) + "\n";
  // The whole file is filled in one buffer by copying the model line and then overwriting its key
  // at offset 7. Keys 2*i rise with i, so the lines are sorted and every odd key is absent.
  std::string text(model.size() * static_cast<size_t>(lines), ' ');
  char key[16];
  for (int i = 0; i < lines; ++i) {
    char* at = text.data() + model.size() * static_cast<size_t>(i);
    std::memcpy(at, model.data(), model.size());
    std::snprintf(key, sizeof key, "%09d", 2 * i);
    std::memcpy(at + 7, key, 9);
  }
  // 8 is the 1-based key column, matching class_line's layout.
  HouseholdLookup lookup = HouseholdLookup::from_text(std::move(text), 8);
  // The probes cover both ends and the middle, where a capped search would fail first.
  for (int i : {0, 1, 2, 1000, lines / 2, lines - 2, lines - 1}) {
    std::snprintf(key, sizeof key, "%09d", 2 * i);
    auto found = lookup.find(key);
    ASSERT_TRUE(found) << key;
    EXPECT_EQ(found->substr(7, 9), key);
    // The odd neighbour falls between two present keys, so the search must report it absent rather
    // than return a nearby line.
    std::snprintf(key, sizeof key, "%09d", 2 * i + 1);
    EXPECT_FALSE(lookup.find(key)) << key;
  }
}

TEST(HouseholdLookup, OneLineCrLfUnequalAndShortLinesWork) {
  struct Case {
    const char* name;
    std::string text;
    const char* key;
    bool found;
  } cases[] = {
      {"one line", class_line(5) + "\n", "000000005", true},
      {"one line without line end", class_line(5), "000000005", true},
      {"CR LF", class_line(1) + "\r\n" + class_line(5) + "\r\n", "000000005", true},
      {"unequal lines", class_line(1) + "xxxx\n" + class_line(3) + "\n" + class_line(5) + "yy\n",
       "000000003", true},
      {"a line ending inside its key", "1010100000\n" + class_line(5) + "\n", "000000005", true},
      {"empty file", "", "000000005", false},
  };
  for (const Case& c : cases) {
    // Each case gets its own lookup. In "a line ending inside its key", the first line holds only
    // three key digits, and the search must still reach the line after it.
    HouseholdLookup lookup = HouseholdLookup::from_text(c.text, 8);
    EXPECT_EQ(lookup.find(c.key).has_value(), c.found) << c.name;
  }
}

// A 142-character data record of household key (FSU 4-8, segment 31, SSS 32, household 33-34).
std::string data_record(const char* fsu, const char* rest) {
  // fsu goes to columns 4-8 (index 3) and rest to columns 31-34 (index 30).
  std::string r(142, '.');
  r.replace(3, 5, fsu);
  r.replace(30, 4, rest);
  return r;
}

TEST(PostClasses, AnotherScheduleNumberPostsEightBlanks) {
  // The class key "120001101" equals fsu "12000" followed by "1101", so the data record's key is
  // columns 4-8 joined with 31-34.
  HouseholdLookup classes = HouseholdLookup::from_text(class_line(120001101) + "\n", 8);
  for (int schedule : {12, 11, 10}) {
    std::FILE* in = test_support::file_with(data_record("12000", "1101") + "\n");
    std::FILE* out = std::tmpfile();
    std::FILE* console = std::tmpfile();
    fractile::post_classes(fractile::kClassPost1t2, schedule, classes, in, out, console);
    const std::string posted = test_support::contents(out);
    // Schedule 12 grows the 142-character record by "07", two blanks and the line end, giving 147;
    // the other schedules add eight blanks and the line end, giving 151.
    EXPECT_EQ(posted.size(), schedule == 12 ? 147u : 151u) << schedule;
    EXPECT_EQ(posted.substr(142), schedule == 12 ? "07  \n" : "        \n") << schedule;
    // The console stays silent for the other schedules too, so their blank posting is not
    // reported.
    EXPECT_EQ(test_support::contents(console), "");
    std::fclose(in);
    std::fclose(out);
    std::fclose(console);
  }
}

// The line holds "PREFI" in 1-5, the key in 8-16 and dots up to 50. After that come "c1c2c3c4" in
// 51-58 and 48 letters in 59-106. Each row gives the fields its schedule type keeps, in order.
// Type 2 takes columns 43-46 and then 47-70, and types 3 and 0 keep only the prefix and the key.
TEST(ReduceToLookup, LayoutsOfEachScheduleType) {
  std::string line = "PREFI..123456789";
  line.resize(50, '.');
  line += "c1c2c3c4";                                                    // 51-58
  for (int i = 0; i < 48; ++i) line += static_cast<char>('a' + i % 26);  // 59-106
  struct Row {
    int schtype;
    std::string want;
  } rows[] = {
      {1, "PREFIc1c2c3c4123456789" + line.substr(58, 48) + "\n"},
      {2, "PREFI" + line.substr(42, 4) + "123456789" + line.substr(46, 24) + "\n"},
      {3, "PREFI123456789\n"},
      {0, "PREFI123456789\n"},
  };
  for (const Row& row : rows) {
    std::FILE* in = test_support::file_with(line + "\n");
    std::FILE* out = std::tmpfile();
    // One input line gives a return value of 1.
    EXPECT_EQ(fractile::reduce_to_lookup(row.schtype, in, out), 1);
    EXPECT_EQ(test_support::contents(out), row.want) << row.schtype;
    std::fclose(in);
    std::fclose(out);
  }
}

}  // namespace
