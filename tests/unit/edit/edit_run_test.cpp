/*
 * Runs whole edit runs through run_edit in a temporary working folder and checks the files it
 * leaves behind. The files are d.a for output records, d.p for the print listing, TEMP for
 * before-images, and errprn, which is kept only when a run stops. Rule bodies are plugged in
 * through RuleSet subclasses. Records are built by rec() against kFormat, which is written as
 * s66000.fmt before each test. The last tests call the listing writers directly on an Ssu or
 * EditLog and compare their text.
 */
#include "edit/edit_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/failure.h"
#include "edit/edit_listing.h"

namespace {

namespace fs = std::filesystem;

// Level sits at column 46 and item at column 48 (five columns). Fields then start at 48, 53, 58,
// 63, 68 and 71, so field 3 is columns 58-62, field 5 is 68-70, and the 56-column field 6 ends at
// 126.
const char kFormat[] =
    "#IDN 3 5 4 33\n#BRK 2\n#LEV 46 2\n#ITM 48 5\n"
    "#FMT 1 5 5 5 5 3 56\n#FMT 2 5 5 5 5 3 56\n#FMT 3 5 5 5 5 3 56\n#FMT 4 5 5 5 5 3 56\n";

std::string rec(const char* fsu, const char* level_item, const char* texts = "") {
  // "AB " plus five FSU characters, "6600" and 33 dots makes 45 columns. The level and item
  // therefore land at 46-52, and texts follow from column 53.
  std::string r = std::string("AB ") + fsu + "6600" + std::string(33, '.') + level_item + texts;
  r.resize(126, ' ');
  return r;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ScriptRules : public edit::RuleSet {
 public:
  explicit ScriptRules(std::function<void(core::Ssu&)> body) : body_(std::move(body)) {}
  void run(core::Ssu& ssu) override { body_(ssu); }

 private:
  std::function<void(core::Ssu&)> body_;
};

// Runs an edit run of vet0's description with the given rules in a scratch folder.
class EditRunTest : public ::testing::Test {
 protected:
  // Each test gets its own folder from mkdtemp and runs with it as the current directory, so the
  // run's fixed output names never collide. TearDown restores the old directory before removing
  // the folder.
  void SetUp() override {
    char tmpl[] = "/tmp/editrunXXXXXX";
    dir_ = mkdtemp(tmpl);
    old_ = fs::current_path();
    fs::current_path(dir_);
    std::ofstream("s66000.fmt") << kFormat;
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  int run(const std::string& data, edit::RuleSet& rules,
          const edit::EditProgram& program = edit::kVet0) {
    std::ofstream("d.txt") << data;
    char prog[] = "vet0", name[] = "d.txt";
    char* argv[] = {prog, name, nullptr};
    // argc 2 passes the program name and the data file d.txt, as on a command line.
    return edit::run_edit(program, rules, 2, argv);
  }
  fs::path dir_, old_;
};

TEST_F(EditRunTest, ListsEditedRecordsBeforeAndAfter) {
  std::string r0 = rec("11111", "0100000"), r1 = rec("11111", "0200001", "AAAAABBBBB"),
              r2 = rec("11111", "0200002");
  ScriptRules rules([](core::Ssu& ssu) {
    ssu.set_rule(3);
    ssu.find(1, 0);
    ssu.put_text(3, "zzzzz");
    ssu.set_rule(5);
    ssu.find(1, 0);
    ssu.put_num(5, 7);
    ssu.set_rule(9);
    ssu.find(2, 1);
    ssu.flag_rule();  // flagged without a write
    for (int r = 10; r <= 16; ++r) {
      ssu.set_rule(r);
      ssu.find(2, 2);
      ssu.flag_rule();
    }
    ssu.drop();
  });
  ASSERT_EQ(run(r0 + "\n" + r1 + "\n" + r2 + "\n", rules), 0);

  // Each record's first three columns are replaced by its number within the SSU: 000, 001, 002.
  std::string n0 = "000" + r0.substr(3), n1 = "001" + r1.substr(3), n2 = "002" + r2.substr(3);
  std::string e0 = n0;
  e0.replace(57, 5, "zzzzz");
  e0.replace(67, 3, "007");
  std::string mark0(112, ' ');
  // The print drops the first three record columns, so record column 58 prints at column 55.
  mark0.replace(54, 5, "-----");  // record columns 58-62 under print columns 55-59
  mark0.replace(64, 3, "---");    // record columns 68-70
  std::string listing = n0.substr(3) + "ORIGNL\n" + e0.substr(3) + "EDITED\n" + mark0 +
                        "RULE  3  5\n" + n1.substr(3) + "ORIGNL\n" + n1.substr(3) + "EDITED\n" +
                        std::string(112, ' ') + "RULE  9\n" + n2.substr(3) + "ORIGNL\n" +
                        n2.substr(3) + "EDITED\n" + std::string(112, ' ') +
                        "RULE 10 11 12 13 14 15\n" + n2.substr(3) + "DROPED\n";
  std::string print = read_file("d.p");
  EXPECT_NE(print.find("-\n" + listing + "\n\n\n\n"), std::string::npos) << print;
  // TEMP keeps the numbered records as they were before editing, the dropped one included. d.a
  // holds only the records that were kept, after editing.
  EXPECT_EQ(read_file("d.a"), e0 + "\n" + n1 + "\n");  // the dropped record is left out
  EXPECT_EQ(read_file("TEMP"), n0 + "\n" + n1 + "\n" + n2 + "\n");
  EXPECT_FALSE(fs::exists("errprn"));
  EXPECT_NE(print.find("FREQ. OF RECORDS :     0    0    1    0    1    0    0    0    1    1"),
            std::string::npos);
}

// The level-1 test of vet10 and the schedule-1.0 programs, and the rule set's own
// choice: households not edited are dropped whole.
class SkipRules : public edit::RuleSet {
 public:
  // Returning false skips the rules for that household. Household d has two level-2 records and is
  // refused.
  bool edit_ssu(core::Ssu& ssu) override { return ssu.count_of(2) < 2; }
  void run(core::Ssu& ssu) override { ++runs; }
  int runs = 0;
};

TEST_F(EditRunTest, HouseholdsNotEditedAreDroppedWhole) {
  edit::EditProgram program = edit::kVet0;
  program.level1_test = true;
  std::string a1 = rec("11111", "0100000"), a2 = rec("11111", "0200001");
  a1[44] = '3';                               // "3" in column 45 of the level-1 record
  std::string b2 = rec("22222", "0200001");  // no level-1 record
  std::string c1 = rec("33333", "0100000"), c2 = rec("33333", "0200001");
  std::string d1 = rec("44444", "0100000"), d2 = rec("44444", "0200001"),
              d3 = rec("44444", "0200002");  // refused by the rule set
  SkipRules rules;
  // Household a fails the level-1 test through its "3" in column 45, and b has no level-1 record.
  // Only c is edited, which is why runs is 1.
  ASSERT_EQ(run(a1 + "\n" + a2 + "\n" + b2 + "\n" + c1 + "\n" + c2 + "\n" + d1 + "\n" + d2 +
                    "\n" + d3 + "\n",
                rules, program),
            0);
  EXPECT_EQ(rules.runs, 1);
  EXPECT_EQ(read_file("d.a"), "000" + c1.substr(3) + "\n001" + c2.substr(3) + "\n");
  std::string print = read_file("d.p");
  std::string dropped;
  for (const std::string& r : {a1, a2, b2, d1, d2, d3}) dropped += r.substr(3) + "DROPED\n";
  EXPECT_NE(print.find(dropped), std::string::npos) << print;
  EXPECT_NE(print.find("Total No. of Dropped   Records =        6"), std::string::npos);
}

// "TEMP" is rewound for each numbered SSU and never cut: a smaller SSU writes over
// the start of a larger one's images, and an SSU that is not numbered leaves it.
TEST_F(EditRunTest, TempHoldsTheLastNumberedSsuOverEarlierImages) {
  edit::EditProgram program = edit::kVet0;
  program.level1_test = true;
  std::string a1 = rec("11111", "0100000"), a2 = rec("11111", "0200001"),
              a3 = rec("11111", "0300001");
  std::string b1 = rec("22222", "0100000", "bbbbb");
  std::string c2 = rec("33333", "0200001");  // no level-1 record: not numbered
  ScriptRules rules([](core::Ssu&) {});
  ASSERT_EQ(run(a1 + "\n" + a2 + "\n" + a3 + "\n" + b1 + "\n" + c2 + "\n", rules, program), 0);
  // TEMP ends up as b's single line, numbered 000, over a's first line, followed by a's second and
  // third lines. c leaves TEMP as it was.
  EXPECT_EQ(read_file("TEMP"),
            "000" + b1.substr(3) + "\n001" + a2.substr(3) + "\n002" + a3.substr(3) + "\n");
}

TEST_F(EditRunTest, Vet10DuplicatesOfLevel7AlsoCompareColumn45) {
  std::ofstream("s66100.fmt") << "#IDN 3 5 5 17\n#BRK 2\n#LEV 35 2\n#ITM 37 3\n"
                                 "#FMT 1 3 87\n#FMT 2 3 87\n#FMT 3 3 87\n#FMT 4 3 87\n"
                                 "#FMT 5 3 87\n#FMT 6 3 87\n#FMT 7 3 87\n";
  auto line = [](const char* level_item, char c45, const char* tag) {
    // Eight identification columns, "66100", 17 dots and "ABCD" make 34, so level and item sit at
    // 35-39. c45 lands in column 45 and the tag in column 46.
    std::string r = std::string("   12345") + "66100" + std::string(17, '.') + "ABCD" +
                    level_item + "     " + c45 + tag;
    r.resize(126, ' ');
    return r;
  };
  std::string l1 = line("01000", ' ', "a"), l7a = line("07001", '1', "b"),
              l7b = line("07001", '2', "c"), l7c = line("07001", '2', "d"),
              l4a = line("04001", '1', "e"), l4b = line("04001", '2', "f");
  ScriptRules rules([](core::Ssu&) {});
  ASSERT_EQ(run(l1 + "\n" + l4a + "\n" + l4b + "\n" + l7a + "\n" + l7b + "\n" + l7c + "\n", rules,
                edit::kVet10),
            0);
  std::string print = read_file("d.p");
  // Level 4: column 45 does not count, the second record is a duplicate.
  EXPECT_NE(print.find(l4a.substr(3) + "  ORG \n" + l4b.substr(3) + "  DUP \n"),
            std::string::npos);
  // Level 7: only the two records with "2" in column 45 are duplicates.
  EXPECT_NE(print.find(l7b.substr(3) + "  ORG \n" + l7c.substr(3) + "  DUP \n"),
            std::string::npos);
  EXPECT_EQ(print.find(l7a.substr(3) + "  ORG"), std::string::npos);
  // Level 4 records match on level and item alone, tags aside. At level 7, l7a differs in column
  // 45 and is not marked.
  EXPECT_NE(print.find("Total No. of Duplicate Records =        2"), std::string::npos);
}

TEST_F(EditRunTest, WidthFailureStopsTheRunAndKeepsErrprn) {
  std::string r0 = rec("11111", "0100000");
  ScriptRules rules([](core::Ssu& ssu) {
    ssu.set_rule(4);
    ssu.find(1, 0);
    ssu.put_num(5, 1234);
  });
  try {
    // Field 5 is three columns wide, so 1234 throws out of run_edit. The message shows the
    // numbered record, errprn stays, and TEMP already holds the before-image.
    run(r0 + "\n", rules);
    FAIL();
  } catch (const core::Failure& e) {
    EXPECT_EQ(e.message,
              "Edited value larger than field : RULE=4,LV=1,COL=5,FMT=%03.0f,WIDTH=3,VALUE=1234.\n"
              "000" + r0.substr(3) + "\n");
  }
  EXPECT_TRUE(fs::exists("errprn"));
  EXPECT_EQ(read_file("TEMP"), "000" + r0.substr(3) + "\n");
}

TEST(EditListing, Schedule1ListingTexts) {
  core::FormatTables format(core::kSchedule1Build);
  format.load_text(kFormat);
  core::EditLog log;
  core::Ssu ssu(format, log);
  std::string r1 = rec("11111", "0100000"), r2 = rec("11111", "0200001");
  r1.replace(0, 3, "001");
  r2.replace(0, 3, "002");
  ssu.add_record(1, r1);
  ssu.add_record(2, r2).status = core::kDup;
  edit::BeforeImages before;
  before.add(r1);
  before.add(r2);
  ssu.set_rule(123);  // " %2d": a blank before every rule number
  ssu.find(1, 0);
  ssu.put_text(5, "abc");
  ssu.generate(3, 1);
  std::FILE* out = std::tmpfile();
  edit::write_ssu_listing(out, ssu, before, edit::kSchedule1Listing);
  std::rewind(out);
  std::string text(4096, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), out));
  std::fclose(out);
  std::string after = r1;
  after.replace(67, 3, "abc");
  std::string created = rec("11111", "0300001");
  created.replace(0, 3, "001");
  // The marker "---" sits under record columns 68-70. Each rule number prints with a blank before
  // it, a DUP record is followed by an empty line, and the generated record carries the level-1
  // record's "001".
  EXPECT_EQ(text, r1.substr(3) + "ORIGNL\n" + after.substr(3) + "EDITED\n" + std::string(64, ' ') +
                      "---" + std::string(45, ' ') + "RULE 123\n" + r2.substr(3) + "  DUP \n\n" +
                      created.substr(3) + "GENRTD\n");
}

TEST(EditListing, RuleTableInGroupsOfTwenty) {
  core::EditLog log;
  log.set_rule(365);
  edit::RunCounts counts;
  std::FILE* out = std::tmpfile();
  edit::write_summary(out, edit::kSchedule10Listing, counts, log, 0);
  std::rewind(out);
  std::string text;
  char buf[4096];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, out)) > 0) text.append(buf, got);
  std::fclose(out);
  size_t groups = 0;
  for (size_t at = 0; (at = text.find("\nRULE No.", at)) != std::string::npos; ++at) ++groups;
  // Rules 1-365 fall into groups of 20, so 19 groups; the last holds 361-365. The summary ends
  // with a line of 130 "=".
  EXPECT_EQ(groups, 19u);
  EXPECT_NE(text.find("\nRULE No.         :   361  362  363  364  365\nFREQ. OF SSU     :     0"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 131), "\n" + std::string(130, '='));
}

TEST(EditListing, Schedule1SummaryTexts) {
  core::EditLog log;
  log.set_rule(20);  // a multiple of 20: the last group prints its captions alone
  log.count_nonrep();
  // The run counts give 3 SSUs, 40 records and 1 duplicate, with level counts 3 and 3 for levels 1
  // and 2. The generated total of 2 comes from the log.
  edit::RunCounts counts{3, 40, 1, {0, 3, 3}};
  log.generated = 2;
  std::FILE* out = std::tmpfile();
  edit::write_summary(out, edit::kSchedule1Listing, counts, log, 2);
  std::rewind(out);
  std::string text(8192, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), out));
  std::fclose(out);
  std::string eq(126, '=');
  std::string head = "\nSUMMARY OF ERRORS\n" + eq +
                     "\nTotal No. of SSU processed     =        3"
                     "\nTotal No. of Records processed =       40"
                     "\nTotal No. of Duplicate Records =        1"
                     "\nTotal No. of Generated Records =        2"
                     "\nTotal No. of Dropped   Records =        0\n"
                     "\nRecord count of Level   01     =        3"
                     "\nRecord count of Level   02     =        3\n" + eq + "\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  std::string zeros;
  for (int r = 1; r < 20; ++r) zeros += "    0";
  std::string tail = "\nFREQ. OF NON REP : " + zeros + "    1\n" +
                     "\nRULE No.         : \nFREQ. OF SSU     : \nFREQ. OF RECORDS : "
                     "\nFREQ. OF NON REP : \n\n" + eq + "\n";
  ASSERT_GE(text.size(), tail.size());
  // Rule 20's non-rep count shows at the end of the only full group. A further group then prints
  // with captions and no numbers.
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(EditListing, HeaderLinesAndRulers) {
  std::vector<std::string> h = edit::header_lines(edit::kVet0);
  ASSERT_EQ(h.size(), 7u);
  EXPECT_EQ(h[0], std::string(39, ' ') + "\t" + std::string(35, ' '));
  EXPECT_EQ(h[1], "Round : 66th, Schedule : 0.0,  Subject : record-creation");
  EXPECT_EQ(h[2], std::string(138, '-'));
  EXPECT_EQ(h[3], std::string(96, ' ') + std::string(27, '1'));
  EXPECT_EQ(h[4].size(), 123u);
  EXPECT_EQ(h[4].substr(0, 17), "      11111111112");
  EXPECT_EQ(h[4].substr(96), "000000000011111111112222222");
  EXPECT_EQ(h[5].substr(0, 7), "4567890");
  EXPECT_EQ(h[5].substr(119), "3456 EDIT RULES");
  // vet0 uses a 138-dash separator, and vet1t1 uses 131.
  EXPECT_EQ(edit::header_lines(edit::kVet1t1)[2], std::string(131, '-'));
}

}  // namespace
