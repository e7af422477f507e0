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

namespace {

// RFC 4180 quoting and UTF-8: fields with a comma, a quote, a line end or outer
// blanks are quoted (quotes doubled); bytes that are not UTF-8 are taken as Latin-1.
TEST(Csv, QuotingAndUtf8) {
  tables::CsvRow row;
  row.field("plain");
  row.field("a,b");
  row.field("say \"hi\"");
  row.field(" 1");
  row.field("two\nlines");
  row.field("");
  row.field("Bih\xC3\xA4r");  // UTF-8 kept
  row.field("Bih\xE4r");      // Latin-1 a-umlaut
  row.field("\xED\xA0\x80");  // a surrogate is no UTF-8: three Latin-1 bytes
  row.field(-12);
  EXPECT_EQ(row.end(),
            "plain,\"a,b\",\"say \"\"hi\"\"\",\" 1\",\"two\nlines\",,Bih\xC3\xA4r,Bih\xC3\xA4r,"
            "\xC3\xAD\xC2\xA0\xC2\x80,-12\n");
  EXPECT_EQ(tables::csv_name("out/t.prn"), "out/t.prn.csv");
}

// One row per printed cell field, in print order, with the break texts, the
// description column of a described break, the subscripts and the value with the
// item's decimals (never cut like the print field).
TEST(Csv, OneRowPerPrintedCell) {
  std::FILE* base = file_with(
      "    2    1    1    0\nST        SX\n    2    1\nTOT       V\n  100  101\n"
      "    1    2\n    1    1\n    1    0\n");
  tables::BaseInfo info = tables::BaseInfo::read(base);
  std::fclose(base);
  tabulate::PrintSections s = sections(
      "#LAYOUT 3\n@ST___ #SX Y\n #TOT___ #V01 #V02_ Z\n total #TOT___ Z\n"
      "#DESCRIPTION 1\nST 01 North, hills\n");
  std::FILE* print = std::tmpfile();
  std::FILE* sdr = std::tmpfile();
  std::FILE* csv = std::tmpfile();
  tables::TablePrinter printer(info, s, print, sdr);
  printer.attach_csv(csv);
  printer.print("011", {1234.56, 7, 8});
  printer.print("ZZ2", {0.04, -1234, 0});
  EXPECT_EQ(contents(print),
            "North, 1   \n"
            "  1234.6    7     8 \n"
            " total  1234.6 \n"
            "ALL    2   \n"
            "     0.0 -123     0 \n"
            " total     0.0 \n");
  EXPECT_EQ(contents(csv),
            "ST,ST description,SX,item,subscript1,subscript2,value\n"
            "01,\"North, hills\",1,TOT,1,1,1234.6\n"
            "01,\"North, hills\",1,V,1,1,7\n"
            "01,\"North, hills\",1,V,2,1,8\n"
            "01,\"North, hills\",1,TOT,1,1,1234.6\n"
            "ZZ,ALL,2,TOT,1,1,0.0\n"
            "ZZ,ALL,2,V,1,1,-1234\n"
            "ZZ,ALL,2,V,2,1,0\n"
            "ZZ,ALL,2,TOT,1,1,0.0\n");
  std::fclose(print);
  std::fclose(sdr);
  std::fclose(csv);
}

}  // namespace
