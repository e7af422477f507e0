#include "tables/rollup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/text_files.h"

namespace {

using test_support::contents;
using test_support::file_with;

TEST(RollUp, HugeValuesDoNotBreakTheRecord) {
  auto g = *tabulate::decode_geometry("0001001321", true, "02");
  std::FILE* in =
      file_with("01000" + std::string(27, ' ') + "1e308\n02000" + std::string(27, ' ') + "1e999\n");
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(tables::roll_up(in, out, g, 0), 2);
  EXPECT_EQ(contents(out), "ZZ000" + std::string(29, ' ') + "inf\n");
  std::fclose(in);
  std::fclose(out);
}

// The lines of one group of 300 cells at 250 a line: cell k (from 0) holds
// base + k, the second line's 200 empty slots are blank.
std::string group_of_300(const std::string& key, double base) {
  std::string text;
  for (int line = 0; line < 2; ++line) {
    text += key + (line == 0 ? "000" : "001");
    for (int slot = 0; slot < 250; ++slot) {
      int k = 250 * line + slot;
      char cell[64];
      std::snprintf(cell, sizeof cell, "%32.4f", base + k);
      text += k < 300 ? std::string(cell) : std::string(32, ' ');
    }
    text += '\n';
  }
  return text;
}

// Two break variables (lengths 2 and 1), 300 cells, 250 a line, rolled up over the
// second: the runs (01,1)+(01,2) and (02,1) give the groups 01Z and 02Z, two lines
// each; the second line carries the last 50 sums, then 200 blank cell texts. A
// group cut short by the end of the input is not summed.
TEST(RollUp, GroupsOfTwoLines) {
  auto g = *tabulate::decode_geometry("0300250322", true, "0201");
  struct Case {
    const char* name;
    std::string input;
    struct Sum {
      std::string key;
      double base;  // cell k of the group holds base + runs x k
      int runs;
    };
    std::vector<Sum> groups;
  } cases[] = {
      {"whole groups",
       group_of_300("011", 0) + group_of_300("012", 1000) + group_of_300("021", 7),
       {{"01Z", 1000, 2}, {"02Z", 7, 1}}},
      {"cut short",
       group_of_300("011", 0) + group_of_300("021", 7) +
           group_of_300("022", 5).substr(0, 3 + 3 + 250 * 32 + 1),
       {{"01Z", 0, 1}, {"02Z", 7, 1}}},
  };
  for (const Case& c : cases) {
    std::FILE* in = file_with(c.input);
    std::FILE* out = std::tmpfile();
    tables::roll_up(in, out, g, 1);
    const std::string text = contents(out);
    std::fclose(in);
    std::fclose(out);
    ASSERT_EQ(text.size(), c.groups.size() * 2 * (3 + 3 + 250 * 32 + 1)) << c.name;
    size_t at = 0;
    for (const auto& [key, base, runs] : c.groups) {
      for (int line = 0; line < 2; ++line) {
        std::string l = text.substr(at, 3 + 3 + 250 * 32);
        at += l.size() + 1;
        EXPECT_EQ(text[at - 1], '\n') << c.name;
        EXPECT_EQ(l.substr(0, 6), key + (line == 0 ? "000" : "001")) << c.name;
        for (int slot = 0; slot < 250; ++slot) {
          int k = 250 * line + slot;
          std::string cell = l.substr(6 + 32 * static_cast<size_t>(slot), 32);
          if (k >= 300) {
            EXPECT_EQ(cell, std::string(32, ' ')) << c.name << " " << key << " slot " << k;
            continue;
          }
          double want = base + runs * k;
          char text_of_want[64];
          std::snprintf(text_of_want, sizeof text_of_want, "%32.10f", want);
          EXPECT_EQ(cell, text_of_want) << c.name << " " << key << " cell " << k;
        }
      }
    }
  }
}

}  // namespace
