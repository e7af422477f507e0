#include "tables/table_printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/failure.h"
#include "tables/baseinfo.h"
#include "tabulate/print_sections.h"
#include "support/text_files.h"

namespace {

using test_support::contents;
using test_support::file_with;

// One break variable ST (2) and one scalar X with the given decimals.
tables::BaseInfo one_scalar(int decimals) {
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
  tabulate::PrintSections s = sections("#LAYOUT 1\n|" + field + " |Z\n");
  std::FILE* print = std::tmpfile();
  std::FILE* sdr = std::tmpfile();
  std::string out;
  try {
    tables::TablePrinter printer(info, s, print, sdr);
    printer.print("01", {value});
    out = contents(print);
  } catch (const core::Failure& failure) {
    out = failure.message;
  }
  std::fclose(print);
  std::fclose(sdr);
  return out;
}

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
      {"#X__", 9.96, 1, "|10.0 |\n"},             // 1 digit below 10, the rounding widens it
      {"#X", -7.5, 0, "|-8 |\n"},                 // negatives pass the check
      {"#X", -123.0, 0, "|-1 |\n"},               // and are cut to the width
      {"#X01_", 5, 2, "| 5.00 |\n"},              // subscripts 01, "_" widens
      {"#X___________", 1e300, 0, insufficient},  // at most 13 digits counted,
      {"#X_____________", 1e300, 0, "|100000000000000 |\n"},  // so a wider value is cut
  };
  for (const Case& c : cases)
    EXPECT_EQ(print_one(c.field, c.value, c.decimals), c.expected) << c.field;
}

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

TEST(TablePrinter, SmallLetterTrailersPrintBeforeTheNextTableOfTheSameLevel) {
  std::FILE* f =
      file_with("    2    1    0    0\nA         B\n    1    1\nX\n  100\n    1\n    1\n    0\n");
  tables::BaseInfo info = tables::BaseInfo::read(f);
  std::fclose(f);
  // "y" is saved by tables that change A (level 1); "z" by every table.
  tabulate::PrintSections s = sections("#LAYOUT 1\nA #A Y\n B #B Z\nend A y\nend B z\n");
  std::FILE* print = std::tmpfile();
  std::FILE* sdr = std::tmpfile();
  tables::TablePrinter printer(info, s, print, sdr);
  for (const char* key : {"11", "21", "22", "23"}) printer.print(key, {0});
  const std::string blanks(320, ' ');
  EXPECT_EQ(contents(print),
            "A 1  \n B 1  \n"  // level 1 saves 1
            "end A  \nend B  \n\f" +
                blanks +
                "PAGE No.=002\n"  // level 1 again
                "A 2  \n B 1  \n"
                " B 2  \n"  // level 0 saves 0
                "end B  \n\f" +
                blanks +
                "PAGE No.=003\n"  // level 0 again
                " B 3  \n");
  std::fclose(print);
  std::fclose(sdr);
}

}  // namespace
