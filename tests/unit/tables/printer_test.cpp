/*
 * Unit tests for the table printer, base info, break expressions and the whole crossprint run, all
 * fed through temporary streams. Helpers write text into a std::tmpfile, rewind it and hand it to
 * BaseInfo::read or read_print_sections. print_one builds a one-scalar base and a one-line layout,
 * prints one table keyed "01", and returns either the print file's text or the Failure message, so
 * outputs and refusals are compared alike as strings. The last test runs run_crossprint in a
 * private temporary directory against random input files and checks only that it ends with a
 * result or a Failure.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "core/failure.h"
#include "tables/baseinfo.h"
#include "tables/break_expressions.h"
#include "tables/print_run.h"
#include "tables/table_printer.h"
#include "tabulate/print_sections.h"

namespace {

// Returns the stream rewound to its start, so a reader sees the text from the first byte; the
// caller owns it and must fclose it.
std::FILE* file_with(const std::string& text) {
  std::FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

// Rewinds first, so the whole file is read no matter where the writer left the position, then
// appends 4096-byte blocks until fread returns 0.
std::string contents(std::FILE* f) {
  std::string text;
  std::rewind(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  return text;
}

// One break variable ST (2) and one scalar X with the given decimals.
tables::BaseInfo one_scalar(int decimals) {
  // The decimals are formatted "%5d", so 1 becomes "    1", the same five-column right-aligned
  // form as the other numeric lines of the base text.
  std::FILE* f = file_with("    1    1    0    0\nST\n    2\nX\n  100\n    1\n    1\n" +
                           core::format("%5d\n", decimals));
  tables::BaseInfo info = tables::BaseInfo::read(f);
  std::fclose(f);
  return info;
}

tabulate::PrintSections sections(const std::string& def) {
  std::FILE* f = file_with(def);
  tabulate::PrintSections s = tabulate::read_print_sections(f);
  std::fclose(f);
  return s;
}

// The print file of one table of X = value under the layout line "|" + field + "|Z".
std::string print_one(const std::string& field, double value, int decimals) {
  tables::BaseInfo info = one_scalar(decimals);
  // The layout declares one line; "Z" ends it and does not appear in the output, while the blank
  // after the field does, as in "|-8 |".
  tabulate::PrintSections s = sections("#LAYOUT 1\n|" + field + " |Z\n");
  std::FILE* print = std::tmpfile();
  std::FILE* sdr = std::tmpfile();
  std::string out;
  // The printer can throw core::Failure from its constructor or from print; either way the message
  // replaces the output, so a case can expect a refusal text.
  try {
    tables::TablePrinter printer(info, s, print, sdr);
    printer.print("01", {value});
    out = contents(print);
  } catch (const core::Failure& failure) {
    out = failure.message;
  }
  // Both streams are closed on the success and the failure path alike.
  std::fclose(print);
  std::fclose(sdr);
  return out;
}

// The field width is the length of the field text: "#X____" is 6 characters, so 12345.6 with 0
// decimals prints " 12346", while with 1 decimal "12345.6" needs 7 and is refused.
TEST(TablePrinter, CellFieldsRightAlignedWithTheWidthCheck) {
  const std::string insufficient = "Space alloted for printing is insufficient : X\n";
  struct Case {
    const char* field;
    double value;
    int decimals;
    std::string expected;
  } cases[] = {
      {"#X____", 12345.6, 0, "| 12346 |\n"},
      {"#X____", 12345.6, 1, insufficient},
      {"#X__", 9.96, 1, "|10.0 |\n"},        // 1 digit below 10, the rounding widens it
      {"#X", -7.5, 0, "|-8 |\n"},            // negatives pass the check
      {"#X", -123.0, 0, "|-1 |\n"},          // and are cut to the width
      {"#X01_", 5, 2, "| 5.00 |\n"},         // subscripts 01, "_" widens
      {"#X___________", 1e300, 0, insufficient},  // at most 13 digits counted,
      {"#X_____________", 1e300, 0, "|100000000000000 |\n"},  // so a wider value is cut
  };
  // The field text is streamed on a mismatch so the failing case is named.
  for (const Case& c : cases) EXPECT_EQ(print_one(c.field, c.value, c.decimals), c.expected) << c.field;
}

// A scalar is 1 by 1, so subscript 00 or a second subscript 02 is out of range; the message shows
// an absent second subscript as 1. Text after two subscripts is not read as a subscript but still
// counts toward the width: "#X0101xx" gives 8 columns. The invalid-subscript messages end without
// a newline, unlike the range message.
TEST(TablePrinter, SubscriptErrorsOfLayoutFields) {
  EXPECT_EQ(print_one("#X00", 1, 0),
            "Subscript out of range : SL=0, VAR=X S1=0 S2=1 BXPDIM1=1 BXPDIM2=1\n");
  EXPECT_EQ(print_one("#X0102", 1, 0),
            "Subscript out of range : SL=0, VAR=X S1=1 S2=2 BXPDIM1=1 BXPDIM2=1\n");
  EXPECT_EQ(print_one("#X0101", 1, 0), "|     1 |\n");
  EXPECT_EQ(print_one("#X0101xx", 1, 0), "|       1 |\n");  // the rest is ignored
  EXPECT_EQ(print_one("#X0x", 1, 0), "Invalid subscript in Cell reference : X0x");
  EXPECT_EQ(print_one("#X01x", 1, 0), "Invalid subscript in Cell reference : X01x");
}

// Break variables A and B, one column each; keys "11" to "23" change A once and then only B.
// Trailer lines ending in a small letter are held, not printed with their table, and the expected
// text shows each held trailer followed by a form feed, 320 blanks and the next page number.
TEST(TablePrinter, SmallLetterTrailersPrintBeforeTheNextTableOfTheSameLevel) {
  std::FILE* f = file_with("    2    1    0    0\nA         B\n    1    1\nX\n  100\n    1\n    1\n    0\n");
  tables::BaseInfo info = tables::BaseInfo::read(f);
  std::fclose(f);
  // "y" is saved by tables that change A (level 1); "z" by every table.
  tabulate::PrintSections s = sections("#LAYOUT 1\nA #A Y\n B #B Z\nend A y\nend B z\n");
  std::FILE* print = std::tmpfile();
  std::FILE* sdr = std::tmpfile();
  tables::TablePrinter printer(info, s, print, sdr);
  for (const char* key : {"11", "21", "22", "23"}) printer.print(key, {0});
  // Each new page starts with this run of 320 blanks before the three-digit page number.
  const std::string blanks(320, ' ');
  EXPECT_EQ(contents(print), "A 1  \n B 1  \n"                           // level 1 saves 1
                             "end A  \nend B  \n\f" + blanks + "PAGE No.=002\n"  // level 1 again
                             "A 2  \n B 1  \n"
                             " B 2  \n"                                  // level 0 saves 0
                             "end B  \n\f" + blanks + "PAGE No.=003\n"     // level 0 again
                             " B 3  \n");
  std::fclose(print);
  std::fclose(sdr);
}

// Item 0 with subscripts 1,1 is the only scalar X at offset 0; item 1 does not exist in this base,
// and the refusal carries status -1.
TEST(BaseInfo, CellOffsetsChecksItemAndSubscripts) {
  tables::BaseInfo info = one_scalar(0);
  EXPECT_EQ(info.cell_offset(0, 1, 1), 0);
  try {
    info.cell_offset(1, 1, 1);
    FAIL();
  } catch (const core::Failure& failure) {
    EXPECT_EQ(failure.message, "Reference to non-BXP Variable in function ACESSS()\n");
    EXPECT_EQ(failure.status, -1);
  }
}

// The base has four scalars A to D; the target A is cell 0 and B, C, D read cells 1 to 3, set
// below to 10, 3 and 2.
TEST(BreakExpressions, FourPassArithmeticAndSignedConstants) {
  std::FILE* f = file_with("    1    4    0    0\nST\n    2\nA         B         C         D\n"
                           "  100  101  102  103\n    1    1    1    1\n    1    1    1    1\n"
                           "    0    0    0    0\n");
  tables::BaseInfo info = tables::BaseInfo::read(f);
  std::fclose(f);
  struct Case {
    const char* expression;
    double expected;
  } cases[] = {
      {"A=B-C+D", 10 - (3 + 2)},  // B=10 C=3 D=2: A-B+C is A-(B+C)
      {"A=B/C*D", 10.0 / 6},
      {"A=-5+B", 5},
      {"A=B*-2", -20},
      {"A=B/0.00005", 0},  // division by almost nothing gives 0
      {"A=B/C/D", 10.0 / 3 / 2},
  };
  for (const Case& c : cases) {
    tables::BreakExpressions e({{c.expression, 1, 1}}, info);
    std::vector<double> cells = {0, 10, 3, 2};
    // No expression refers to external values, so an all-zero array of 30 is enough.
    double external[30] = {};
    // compute writes the result back into cells in place, which is why cells[0] is checked
    // afterwards.
    e.compute(cells, external);
    EXPECT_DOUBLE_EQ(cells[0], c.expected) << c.expression;
  }
}

// Random bytes in "agg", the external file and "baseinfo": the run may stop with a
// message but never crashes or reads outside its buffers (the sanitizers watch).
TEST(CrossPrint, MalformedFilesNeverCrash) {
  namespace fs = std::filesystem;
  // run_crossprint gets bare file names that resolve against the current directory, so the test
  // moves into its own directory and later returns to the saved one.
  const fs::path home = fs::current_path();
  // The process id keeps concurrent test processes from sharing a directory.
  const fs::path dir = fs::temp_directory_path() / ("crossprint_fuzz_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::current_path(dir);
  // A fixed seed feeds every run the same 300 rounds, so a failure reproduces.
  std::mt19937 random(66);
  // r in 0..99 picks the byte: with lines, 8 in 100 are newlines; then digits up to 30, blanks up
  // to 40, 'Z' up to 45, and any byte value above, so plausible numeric fields mix with binary
  // bytes. Without lines, r below 8 also gives digits.
  auto noise = [&](size_t n, bool lines) {
    std::string s;
    for (size_t i = 0; i < n; ++i) {
      int r = static_cast<int>(random() % 100);
      s += lines && r < 8 ? '\n' : r < 30 ? "0123456789"[random() % 10] : r < 40 ? ' ' : r < 45 ? 'Z'
                                                                                   : static_cast<char>(random() % 256);
    }
    return s;
  };
  // "wb" truncates, so every round starts from fresh contents.
  auto write = [](const char* name, const std::string& text) {
    std::FILE* f = std::fopen(name, "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  };
  const std::string good_base = "    2    1    1    0\nST        SS\n    2    1\nX         V\n  100  101\n"
                                "    1    3\n    1    1\n    1    0\n";
  // The definition stays the same in every round; only the data files, and every fifth round the
  // base info, become noise.
  write("t.def", "#BXP 1\nX=V02*EXVAL03/V 1\n#LAYOUT 1\nS @ST_ #SS Y\n #X_______ #V01__ #V0301 Z\nt y\n");
  for (int round = 0; round < 300; ++round) {
    // Rounds 4, 9, 14 and so on get a noisy base; the rest use good_base with breaks ST and SS and
    // items X and V.
    write("baseinfo", round % 5 == 4 ? noise(200, true) : good_base);
    write("agg", noise(static_cast<size_t>(random() % 2000), true));
    write("ext", noise(static_cast<size_t>(random() % 600), true));
    // The geometry string changes with round % 3 and the last argument alternates between "1" and
    // "2" by parity, so different argument paths are exercised.
    tables::PrintRunArgs args{"t.def", "agg", "t.prn", round % 3 ? "000400432" : "000400232",
                              std::string("ext"), round % 2 ? "1" : "2"};
    // A Failure is an accepted outcome; any other exception propagates and fails the test.
    try {
      tables::run_crossprint(args);
    } catch (const core::Failure&) {
    }
  }
  // The directory is left before remove_all so the process does not delete its own working
  // directory.
  fs::current_path(home);
  fs::remove_all(dir);
}

}  // namespace
