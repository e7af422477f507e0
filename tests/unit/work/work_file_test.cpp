/*
 * Checks SsuIntake, WorkLine, WorkFiles and open_format. SsuIntake reads sorted lines from a FILE,
 * groups consecutive records with the same SSU key into a core::Ssu and calls back once per SSU.
 * It stops through EXPECT_FAILURE on a wrong round and schedule, unsorted keys, unknown levels, a
 * wrong schedule type, or an output that would overwrite an input. WorkLine builds output lines by
 * columns and printf forms, and WorkFiles writes them to numbered files named from a base. Each
 * failure check compares both the message and the exit status.
 */
#include "work/work_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/failure.h"
#include "support/scratch.h"
#include "support/text_files.h"

namespace {

// A small layout: SSU key = FSU 4(5) + 31(4); level 35(2); item 37(5).
const char kFormat[] =
    "#IDN 3 5 5 17 4\n"
    "#BRK 2 5\n"
    "#LEV 35 2\n"
    "#ITM 37 5\n"
    "#FMT 1 5 3 4\n"
    "#FMT 2 5 2\n";

// A record: FSU 4(5), round and schedule 9(5), identification 31(4), level, item, rest.
std::string record(const char* fsu, const char* id, int level, int item, const char* rest = "",
                   const char* round = "66100") {
  // "001", FSU in 5 columns, round and schedule in 5, 17 blanks, identification in 4, then
  // two-digit level and five-digit item. That is 41 characters, placing the fields at columns 4,
  // 9, 31, 35 and 37 as kFormat expects.
  char head[64];
  std::snprintf(head, sizeof head, "001%5s%5s%17s%4s%02d%05d", fsu, round, "", id, level, item);
  return std::string(head) + rest;
}

// Lines longer than 60 characters are read in pieces, and each record node keeps at most 50
// characters. A round and schedule other than 66100 stops with status -1. The not-sorted message
// quotes the two records as read.
const work::IntakeRules kRules{
    .line_capacity = 60,
    .node_length = 50,
    .round_schedule = "66100",
    .round_status = -1,
    .round_message = "Round-Schedule wrong !\n",
    .not_sorted = "%s\n%s\nNOT SORTED\n",
};

class IntakeTest : public ::testing::Test {
 protected:
  // The text layout is loaded over tables built for schedule 10, so the tests depend only on
  // kFormat's fields.
  IntakeTest() { format_.load_text(kFormat); }

  // Runs the intake over text; each SSU is written as "L:item,L:item,...;".
  std::string run(const std::string& text, const work::IntakeRules& rules = kRules) {
    std::string seen;
    work::SsuIntake intake(rules, format_, "t.fmt");
    std::FILE* f = test_support::file_with(text);
    try {
      intake.run(f, [&](core::Ssu& ssu) {
        for (int level = 0; level < ssu.list_count(); ++level)
          for (core::RecordNode& node : ssu.records(level))
            seen += std::to_string(level) + ":" + std::to_string(ssu.item_of(node.text)) + ",";
        seen += ";";
      });
    } catch (...) {
      std::fclose(f);
      throw;
    }
    std::fclose(f);
    return seen;
  }

  core::FormatTables format_{core::kSchedule10Build};
};

TEST_F(IntakeTest, GroupsConsecutiveRecordsBySsuKeyAndLevel) {
  std::string text = record("10001", "1101", 1, 0) + "\n" + record("10001", "1101", 2, 1) + "\n" +
                     record("10001", "1101", 2, 3) + "\n" + record("10001", "1102", 1, 0) + "\n" +
                     record("10002", "1101", 1, 0);  // last line without a line end
  // Five records make three SSUs: only the first three share FSU and identification. The last line
  // is read even without a line end.
  EXPECT_EQ(run(text), "1:0,2:1,2:3,;1:0,;1:0,;");
}

// The line that ended the SSU, as it was read: with its line end, or without one
// when the file's last line has none.
TEST_F(IntakeTest, CurrentLineIsTheLineThatEndedTheSsu) {
  std::string a = record("10001", "1101", 1, 0), b = record("10002", "1101", 1, 0, "tail");
  for (const std::string& end : {std::string("\n"), std::string()}) {
    std::vector<std::string> seen;
    work::SsuIntake intake(kRules, format_, "t.fmt");
    std::FILE* f = test_support::file_with(a + "\n" + b + end);
    intake.run(f, [&](core::Ssu&) { seen.emplace_back(intake.current_line()); });
    std::fclose(f);
    // Both SSUs report b: the first ends when b is read, and the second ends at end of file with b
    // still the current line.
    EXPECT_EQ(seen, (std::vector<std::string>{b + end, b + end}));
  }
}

// With no lines at all the callback still runs once, on an SSU with no records.
TEST_F(IntakeTest, EmptyFileIsOneSsuWithoutRecords) { EXPECT_EQ(run(""), ";"); }

TEST_F(IntakeTest, StopsOnRoundScheduleOrderAndUnknownLevel) {
  EXPECT_FAILURE(run(record("10001", "1101", 1, 0, "", "66010") + "\n"), "Round-Schedule wrong !\n",
                 -1);
  std::string later = record("10002", "1101", 1, 0), earlier = record("10001", "1101", 1, 0);
  // Each quoted record keeps its own line end, and the message adds another, giving the doubled
  // "\n".
  EXPECT_FAILURE(run(later + "\n" + earlier + "\n"), later + "\n\n" + earlier + "\n\nNOT SORTED\n",
                 1);
  // Records are quoted as read: a last line without a line end has none.
  EXPECT_FAILURE(run(later + "\n" + earlier), later + "\n\n" + earlier + "\nNOT SORTED\n", 1);
  EXPECT_FAILURE(run(record("10001", "1101", 31, 0) + "\n"),
                 "Level 31 is not a level of format file t.fmt !\n", 1);
}

// The level is checked where the record joins its list: the order comes first, and
// the SSU that the record ends is processed before the stop.
TEST_F(IntakeTest, UnknownLevelStopsOnlyWhereTheRecordJoinsItsList) {
  // This level-31 record is also out of order, and the order failure is reported first.
  std::string later = record("10002", "1101", 1, 0), earlier = record("10001", "1101", 31, 0);
  EXPECT_FAILURE(run(later + "\n" + earlier + "\n"), later + "\n\n" + earlier + "\n\nNOT SORTED\n",
                 1);

  std::string processed;
  work::SsuIntake intake(kRules, format_, "t.fmt");
  std::FILE* f = test_support::file_with(record("10001", "1101", 1, 0) + "\n" +
                                         record("10002", "1101", 31, 0) + "\n");
  auto count_level1 = [&](core::Ssu& ssu) { processed += std::to_string(ssu.count_of(1)); };
  EXPECT_FAILURE(intake.run(f, count_level1), "Level 31 is not a level of format file t.fmt !\n",
                 1);
  std::fclose(f);
  // The level-1 SSU was handed to the callback before the level-31 record stopped the run.
  EXPECT_EQ(processed, "1");
}

TEST_F(IntakeTest, EqualSortKeysAreInOrder) {
  std::string a = record("10001", "1101", 1, 0);
  // Equal keys are not an order failure, and without skip_duplicates both records are kept.
  EXPECT_EQ(run(a + "\n" + a + "\n"), "1:0,1:0,;");
}

TEST_F(IntakeTest, LongLineComesBackInPiecesAndNodesAreCut) {
  // 75 characters: the first piece holds 60 (line capacity), the rest is a record of
  // its own and fails the round check.
  std::string line = record("10001", "1101", 1, 0, "abcdefghijklmnopqrstuvwxyzABCDEFGH");
  ASSERT_EQ(line.size(), 75u);
  // 41 header characters plus 34 give 75. The 15 characters beyond capacity are read as a record
  // of their own, and their round columns fail the check.
  EXPECT_FAILURE(run(line + "\n"), "Round-Schedule wrong !\n", -1);
  work::IntakeRules wide = kRules;
  wide.line_capacity = 255;
  std::string kept;
  work::SsuIntake intake(wide, format_, "t.fmt");
  std::FILE* f = test_support::file_with(line + "\r\n");
  intake.run(f, [&](core::Ssu& ssu) { kept = ssu.node(1, 0).text; });
  std::fclose(f);
  // With room for the whole line, the CRLF line is read in one piece and the node keeps only its
  // first 50 characters.
  EXPECT_EQ(kept, line.substr(0, 50));
}

// SSU key fields that lie side by side (here 31(2) and 33(2)) are compared as one
// span: a change in either piece, and only there, starts a new SSU.
TEST_F(IntakeTest, NeighbouringKeyFieldsEachEndTheSsu) {
  // #IDN splits identification into 31(2) and 33(2), and #BRK names both as key fields 5 and 6.
  core::FormatTables split{core::kSchedule10Build};
  split.load_text(
      "#IDN 3 5 5 17 2 2\n#BRK 2 5 6\n#LEV 35 2\n#ITM 37 5\n#FMT 1 5 3 4\n#FMT 2 5 2\n");
  struct Case {
    const char* second_id;
    const char* second_rest;
    const char* seen;
  };
  const Case cases[] = {
      {"1101", "other", "1:0,2:1,;"},   // same key, other columns differ
      {"1102", "", "1:0,;2:1,;"},      // the second piece differs
      {"1201", "", "1:0,;2:1,;"},      // the first piece differs
  };
  for (const Case& c : cases) {
    std::string seen;
    work::SsuIntake intake(kRules, split, "t.fmt");
    std::FILE* f = test_support::file_with(record("10001", "1101", 1, 0) + "\n" +
                                           record("10001", c.second_id, 2, 1, c.second_rest) + "\n");
    intake.run(f, [&](core::Ssu& ssu) {
      for (int level = 0; level < ssu.list_count(); ++level)
        for (core::RecordNode& node : ssu.records(level))
          seen += std::to_string(level) + ":" + std::to_string(ssu.item_of(node.text)) + ",";
      seen += ";";
    });
    std::fclose(f);
    EXPECT_EQ(seen, c.seen) << c.second_id;
  }
}

// The type check reads column 24, which the record helper leaves blank inside its 17 blanks, so
// only the changed copy fails it.
TEST_F(IntakeTest, OptionalTypeCheckAndDuplicateSkip) {
  work::IntakeRules rules = kRules;
  rules.skip_duplicates = true;
  rules.type_column = 24;
  rules.type_value = ' ';
  rules.type_message = "Schedule-type wrong !\n";
  // Equal up to the end of the item field (column 41): skipped, whatever follows.
  std::string a = record("10001", "1101", 1, 0, "x"), b = record("10001", "1101", 1, 0, "y");
  EXPECT_EQ(run(a + "\n" + b + "\n" + record("10001", "1101", 2, 1) + "\n", rules), "1:0,2:1,;");
  std::string typed = a;
  typed[23] = '2';
  EXPECT_FAILURE(run(typed + "\n", rules), "Schedule-type wrong !\n", 1);
}

TEST(WorkLineTest, FieldsPadShortRecordsAndNumbersWiden) {
  work::WorkLine line;
  line.text("W1").field("abcdef", 5, 4).field("abc", 10, 2).posting(std::string(130, '7'), 127);
  // field(source, column, length) copies from a 1-based column, padding with blanks where the
  // source is too short: "abcdef" from 5 gives "ef  ", and "abc" from 10 gives two blanks. posting
  // from column 127 of a 130-character record gives its last four characters and twelve blanks.
  EXPECT_EQ(line.view(), "W1ef  " "  " "7777" "            ");
  line.clear();
  line.put("%8.0f", 2.5).put("%8.0f", 123456789.0).put("%02d", 7).put("%2d", 123).put("|");
  // put appends printf output as is. 2.5 rounds to 2, and values wider than the field widen it
  // (123456789 takes 9 columns, 123 takes 3).
  EXPECT_EQ(line.view(), "       2123456789" "07" "123|");
  line.clear();
  line.put("%8.0f", 1e200);  // longer than any scratch buffer: written whole
  char whole[512];
  std::snprintf(whole, sizeof whole, "%8.0f", 1e200);
  EXPECT_GT(line.size(), 199u);
  EXPECT_EQ(line.view(), whole);
}

// integer(width, zero, v) must match %*lld, or %0*lld when zero is set, and whole(8, v) must match
// %8.0f, including -0.0, ties and huge values.
TEST(WorkLineTest, FastFormsWriteWhatPrintfWrites) {
  const long long ints[] = {0, 1, 7, 9, 10, 99, 100, 12345, -1, -5, -10, -123, 2147483647, -2147483647};
  for (int width : {1, 2, 3, 8})
    for (bool zero : {false, true})
      for (long long v : ints) {
        work::WorkLine fast, slow;
        fast.integer(width, zero, v);
        slow.put(zero ? "%0*lld" : "%*lld", width, v);
        EXPECT_EQ(fast.view(), slow.view()) << width << " " << zero << " " << v;
      }
  const double reals[] = {0.0, -0.0, 1.0, 2.5, 3.5, -2.5, 0.49999, 12345678.0, 123456789.0, -7.0,
                          1e15, 9.5e15, 1e20, 1e200, -1e300, 33.333333, 1e8, -0.4};
  for (double v : reals) {
    work::WorkLine fast, slow;
    fast.whole(8, v);
    slow.put("%8.0f", v);
    EXPECT_EQ(fast.view(), slow.view()) << v;
  }
}

TEST(WorkFilesTest, NamesFromTheBaseAndRefusesInputs) {
  test_support::WorkingFolder dir;
  dir.write("data.txt", "x\n");
  {
    // The number replaces everything from the first dot of the base, so "sub.name.ext" gives
    // sub.01. Every numbered file is created, and unwritten ones stay empty.
    work::WorkFiles files("sub.name.ext", 3, {"data.txt"});
    EXPECT_EQ(files.name(1), "sub.01");
    work::WorkLine line;
    line.text("hello");
    files.write(2, line);
    files.close();
  }
  EXPECT_EQ(dir.read("sub.02"), "hello\n");
  EXPECT_EQ(dir.read("sub.03"), "");
  // Long bases are not cut: the name is the base, a dot and two digits.
  EXPECT_EQ(work::work_file_name("verylongname", 7), "verylongname.07");
  dir.write("w.02", "input\n");
  // The check runs before any output is opened: the input keeps its text and w.01 is never
  // created.
  EXPECT_FAILURE(work::WorkFiles("w", 3, {"data.txt", "w.02"}),
                 "Output file w.02 would overwrite input file w.02\n", 1);
  EXPECT_EQ(dir.read("w.02"), "input\n");
  EXPECT_FALSE(dir.exists("w.01"));
  // An output that cannot be opened stops with its two-digit number.
  EXPECT_FAILURE(work::WorkFiles("nofolder/w", 2, {}), "Work File-01 open error\n", 1);
}

TEST(WorkFilesTest, ReportsAFileThatCouldNotBeWrittenCompletely) {
  test_support::WorkingFolder dir;
  // Writes to /dev/full fail, so the failure shows up at close and names file 02.
  std::filesystem::create_symlink("/dev/full", dir.path("full.02"));
  work::WorkFiles files("full", 2, {});
  work::WorkLine line;
  line.text("x");
  files.write(2, line);
  EXPECT_FAILURE(files.close(), "Work File-02 write error\n", 1);
}

TEST(FormatTest, MissingAndDamagedFormatFiles) {
  test_support::WorkingFolder dir;
  core::FormatTables format(core::kSchedule10Build);
  // A missing file gives the caller's message. An empty file and a layout with no #FMT line give
  // their own messages.
  EXPECT_FAILURE(work::open_format(format, "s.fmt", "Format File s.fmt missing\n"),
                 "Format File s.fmt missing\n", 1);
  dir.write("s.fmt", "");
  EXPECT_FAILURE(work::open_format(format, "s.fmt", "Format File s.fmt missing\n"),
                 "Format File s.fmt is empty\n", 1);
  dir.write("s.fmt", "#IDN 3 5\n#BRK 2\n#LEV 35 2\n#ITM 37 5\n");
  EXPECT_FAILURE(work::open_format(format, "s.fmt", "Format File s.fmt missing\n"),
                 "Format file s.fmt describes no level !\n", 1);
}

}  // namespace
