/*
 * Tests for core::FormatTables, filled from format-file text. Lines starting with #IDN, #BRK,
 * #LEV, #ITM and #FMT are read and every other line is ignored. The tests check the computed
 * column spans and the SSU key joined from the #BRK fields. They check that a level the build
 * lacks is refused, that huge or negative widths are kept in range, and that load refuses a
 * damaged whole file by name with status 1.
 */
#include "core/format_file.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "support/failure.h"
#include "support/text_files.h"

namespace {

using core::FormatTables;

// The lines "Schedule test: ..." and "level-two 5 2" have no keyword and must be ignored; the CR
// at the end of "#FMT 2 5 2" must not be read as a width.
const char kFormat[] =
    "Schedule test: comment lines begin with an unknown word\n"
    "#IDN 3 5 4 33\n"
    "#BRK 2 3\n"
    "\n"
    "#LEV 46 2\n"
    "#ITM 48 5\n"
    "#FMT 0 79\n"
    "#FMT 1 5 5 5 5 3 56\n"
    "level-two   5 2\n"
    "#FMT 2 5 2\r\n"
    "#FMT 12 4 6 9\n";

TEST(FormatFile, ReadsKeywordsAndIgnoresOtherLines) {
  FormatTables f(core::kSchedule10Build);
  f.load_text(kFormat);
  // The counted levels are 1, 2 and 12; "#FMT 0 79" fills a table for level 0 that nlev leaves
  // out.
  EXPECT_EQ(f.nlev(), 3);  // levels 1, 2 and 12; level 0 has a table but is not counted
  EXPECT_EQ(f.level_field().start, 46);
  EXPECT_EQ(f.level_field().width, 2);
  EXPECT_EQ(f.item_field().start, 48);
  EXPECT_EQ(f.item_field().width, 5);
  EXPECT_TRUE(f.has_level(0));
  EXPECT_FALSE(f.has_level(3));
  EXPECT_EQ(f.column_count(1), 6);
  EXPECT_EQ(f.column_count(2), 2);  // the CR of a CR LF line is no width
  EXPECT_EQ(f.column_count(3), 0);
}

TEST(FormatFile, ColumnsFollowTheLevelField) {
  FormatTables f(core::kSchedule10Build);
  f.load_text(kFormat);
  struct Case {
    int level, c, start, width;
  } cases[] = {
      {1, 1, 48, 5}, {1, 2, 53, 5}, {1, 5, 68, 3}, {1, 6, 71, 56},
      // Two-digit levels: the widths begin after the whole level word.
      {12, 1, 48, 4}, {12, 2, 52, 6}, {12, 3, 58, 9},
      // Columns and levels the format file does not describe have no width.
      {1, 0, 48, 0}, {1, 7, 48, 0}, {3, 1, 48, 0}, {-1, 1, 48, 0}, {99, 1, 48, 0},
  };
  // Columns start at the item field (48) and follow the level's widths: level 1 (5 5 5 5 3 56)
  // puts column 5 at 48+20 = 68 and column 6 at 68+3 = 71.
  for (const Case& k : cases) {
    core::ColumnSpan span = f.column(k.level, k.c);
    EXPECT_EQ(span.width, k.width) << k.level << "," << k.c;
    // A span of width 0 is checked for its width only.
    if (k.width) {
      EXPECT_EQ(span.start, k.start) << k.level << "," << k.c;
    }
  }
}

TEST(FormatFile, LevelBeyondTheTablesStopsTheRun) {
  // Level 15 for the schedule-10 build, a negative level and a level too big for an int all stop
  // the run with the same message.
  for (const char* line : {"#FMT 15 2 3\n", "#FMT -1 2\n", "#FMT 99999999999 1\n"}) {
    FormatTables f(core::kSchedule10Build);
    try {
      f.load_text(line);
      ADD_FAILURE() << line;
    } catch (const core::Failure& e) {
      EXPECT_EQ(e.message, "Too many Levels ! \n");
      EXPECT_EQ(e.status, 1);
    }
  }
  // Level 15 exists in the schedule-1.0 build.
  FormatTables f(core::kSchedule1Build);
  f.load_text("#FMT 15 2 3\n");
  EXPECT_EQ(f.column_count(15), 2);
}

TEST(FormatFile, SsuKeyJoinsTheBreakFields) {
  FormatTables f(core::kSchedule10Build);
  f.load_text(kFormat);
  std::string key;
  // #IDN 3 5 4 33 lays out fields of widths 3, 5, 4 and 33; #BRK 2 3 joins field 2 ("12345") and
  // field 3 ("6600"), 9 characters.
  f.ssu_key("ABC12345660099999", key);  // fields 2 (4-8) and 3 (9-12)
  EXPECT_EQ(key, "123456600");
  EXPECT_EQ(f.ssu_key_width(), 9);
  f.ssu_key("ABC123", key);  // a short record reads as blanks past its end
  EXPECT_EQ(key, "123      ");
  // level_of reads columns 46-47 (#LEV 46 2): 45 blanks then "03" give 3, and a record ending
  // before them gives 0.
  EXPECT_EQ(f.level_of(std::string(45, ' ') + "03"), 3);
  EXPECT_EQ(f.level_of("short"), 0);
}

TEST(FormatFile, HugeAndBrokenWidthsStayInRange) {
  FormatTables f(core::kSchedule10Build);
  // The #IDN widths overflow or are negative, #BRK names fields 7 and 0 that #IDN lacks, and the
  // #FMT widths are huge; column_count must still be 3, with the negative width read as 0.
  f.load_text("#IDN 99999999999 -5 x\n#BRK 1 2 3 7 0\n#LEV 46 2\n#FMT 1 2147483647 2147483647 -3\n");
  std::string key;
  f.ssu_key("ABC", key);
  EXPECT_EQ(f.column_count(1), 3);
  EXPECT_EQ(f.column(1, 3).width, 0);
  // 48 + 2147483647 would overflow an int, so the start must stay at least 1.
  EXPECT_GE(f.column(1, 2).start, 1);
  std::string many = "#FMT 2";
  for (int i = 0; i < 300; ++i) many += " 999999";
  f.load_text(many);
  // 299 widths of 999999 would put column 300 at 48 + 298999701; the test expects its start held
  // at 48 + 100000000.
  EXPECT_EQ(f.column(2, 300).start, 48 + 100000000);
}

}  // namespace

namespace {

// A whole format file that is empty or lacks a line the programs need is refused
// by name; what load_text reads in parts is not checked.
TEST(FormatFile, DamagedFileIsRefusedByName) {
  // Joined together, these five lines make a complete file; each case below drops one line or cuts
  // one short.
  const std::string idn = "#IDN 3 5 4 33\n", brk = "#BRK 2 3\n", lev = "#LEV 46 2\n",
                    itm = "#ITM 48 5\n", fmt = "#FMT 1 5 5\n";
  struct Case {
    std::string text, message;
  } cases[] = {
      {"", "Format File t.fmt is empty\n"},
      {"  \r\n\n \n", "Format File t.fmt is empty\n"},
      {"comment only\n" + brk + lev + itm + fmt, "Format File t.fmt has no complete #IDN line\n"},
      {idn + lev + itm + fmt, "Format File t.fmt has no complete #BRK line\n"},
      {idn + "#BRK\n" + lev + itm + fmt, "Format File t.fmt has no complete #BRK line\n"},
      {idn + "#BRK 9\n" + lev + itm + fmt, "Format File t.fmt has no complete #BRK line\n"},
      {idn + brk + itm + fmt, "Format File t.fmt has no complete #LEV line\n"},
      {idn + brk + "#LEV 46\n" + itm + fmt, "Format File t.fmt has no complete #LEV line\n"},
      {idn + brk + lev + fmt, "Format File t.fmt has no complete #ITM line\n"},
      {idn + brk + lev + "#IT", "Format File t.fmt has no complete #ITM line\n"},
  };
  for (const Case& c : cases) {
    std::FILE* file = test_support::file_with(c.text);
    FormatTables f(core::kSchedule10Build);
    // load must fail with that message and status 1; the next check loads a file holding all five
    // lines.
    EXPECT_FAILURE(f.load(file, "t.fmt"), c.message, 1);
    std::fclose(file);
  }
  std::FILE* whole = test_support::file_with(idn + brk + lev + itm + fmt);
  FormatTables f(core::kSchedule10Build);
  f.load(whole, "t.fmt");
  std::fclose(whole);
  EXPECT_EQ(f.ssu_key_width(), 9);
  // "#FMT 1 5 5" gives level 1 two columns.
  EXPECT_EQ(f.column_count(1), 2);
}

}  // namespace
