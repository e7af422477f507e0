/*
 * Tests of the accumulation-record geometry and of the reader and writer that use it.
 * decode_geometry parses a digit code and a string of two-digit break lengths into a Geometry, or
 * returns an empty result when reading by it would not work. GroupReader and GroupWriter take and
 * give a group as several lines, each starting with the break key and a three-digit line number,
 * followed by 32-character cell texts. Geometry::of with code_argument and lengths_argument go the
 * other way, and one test checks that their output decodes back to the same geometry.
 */
#include "tabulate/acum_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/failure.h"
#include "support/text_files.h"

namespace tabulate {
namespace {

using test_support::contents;
using test_support::file_with;

// "%32.10f" of v.
std::string cell(double v) { return core::format("%32.10f", v); }

// The assertions show "0300250323" read as 300 cells, 250 a line, width 32 and three breaks, with
// lengths 02, 03, 01 summing to the key length 6. 300 cells at 250 a line need 2 lines; a line is
// 6 key characters, 3 for the line number and 250 × 32 for cells; the third break's text starts at
// 2 + 3 = 5.
TEST(DecodeGeometry, ReadsCodeAndLengths) {
  auto g = decode_geometry("0300250323", true, "020301");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->total_cells, 300);
  EXPECT_EQ(g->cells_per_line, 250);
  EXPECT_EQ(g->width, 32);
  EXPECT_EQ(g->lengths, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(g->break_length, 6);
  EXPECT_EQ(g->lines_per_group(), 2);
  EXPECT_EQ(g->line_chars(), 6 + 3 + 250 * 32);
  EXPECT_EQ(g->text_start(2), 5);
}

// With the flag false the code is one digit shorter and the break count comes from the lengths
// string: 04 and 09 give a key length of 13, and 7 cells at 7 a line fit one line.
TEST(DecodeGeometry, PrinterCodeTakesLengthsFromCaller) {
  auto g = decode_geometry("000700732", false, "0409");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->lines_per_group(), 1);
  EXPECT_EQ(g->break_length, 13);
}

TEST(DecodeGeometry, RefusesWhatWouldBreakTheReading) {
  struct Case {
    const char* code;
    const char* lengths;
  } cases[] = {
      {"000300332", "0201"},   // code too short for the count
      {"0000003322", "0201"},  // no cells
      {"0003000322", "0201"},  // no cells per line
      {"0003003002", "0201"},  // width 0
      {"0003003202", "0201"},  // width other than 32
      {"0003003320", ""},      // no break variable
      {"0003003322", "02"},    // lengths missing
      {"0003003322", "0200"},  // a length 0
      {"00a3003322", "0201"},  // not digits
      {"0003003322", "02x1"},
  };
  // A thrown exception would also fail this check, so each bad input must come back as an empty
  // result.
  for (const Case& c : cases)
    EXPECT_FALSE(decode_geometry(c.code, true, c.lengths)) << c.code << " " << c.lengths;
}

// Five cells at three a line, key lengths 2 and 1. The key comes from a group's first line only,
// so "xx9999" on the second line does not change it; a short key line is padded with blanks to "C
// ". The trailing "XY3000" has no second line, so the reader reports no third group.
TEST(GroupReader, TakesLinesByCountAndCellsByLineLength) {
  auto g = *decode_geometry("0005003322", true, "0201");
  std::string c = "                          1.5000";  // 32 characters
  // Group 1: second line short (one cell), so cell 5 reads 0. Group 2: partial.
  std::FILE* f = file_with("AB1000" + c + c + c + "\n" + "AB1001" + c + "\n" + "C" + "\n" +
                           "xx9999" + c + c + c + c + "\n" + "XY3000");
  GroupReader reader(f, g);
  ASSERT_TRUE(reader.next());
  EXPECT_EQ(reader.key(), "AB1");
  // text(1) is the second break's part of the key, the single character after "AB".
  EXPECT_EQ(reader.text(1), "1");
  EXPECT_EQ(reader.cells(), (std::vector<double>{1.5, 1.5, 1.5, 1.5, 0}));
  // A short first line gives blank texts; a long second line fills the rest.
  ASSERT_TRUE(reader.next());
  EXPECT_EQ(reader.key(), "C  ");
  EXPECT_EQ(reader.cells(), (std::vector<double>{1.5, 1.5, 1.5, 1.5, 0}));
  EXPECT_FALSE(reader.next());
  std::fclose(f);
}

// 300 cells get 250 a line and 7 cells a single line of 7; record_length 8010 is one more than the
// 8009 characters of a line.
TEST(Geometry, FirstPassGeometryAndItsArguments) {
  Geometry g = Geometry::of(300, {2, 3, 1});
  EXPECT_EQ(g.cells_per_line, 250);
  EXPECT_EQ(g.record_length(), 8010);
  EXPECT_EQ(code_argument(g), "0300250323");
  EXPECT_EQ(lengths_argument(g), "020301");
  EXPECT_EQ(Geometry::of(7, {2}).cells_per_line, 7);
  // What the first pass writes, the later stages read back.
  auto back = decode_geometry(code_argument(g), true, lengths_argument(g));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->lengths, g.lengths);
  EXPECT_EQ(back->line_chars(), g.line_chars());
}

// Five cells at three a line take two lines; the second line's unused third slot is written as 32
// blanks and each cell as "%32.10f".
TEST(GroupWriter, NumbersTheLinesAndPadsTheLastOne) {
  auto g = *decode_geometry("0005003322", true, "0201");
  std::FILE* f = std::tmpfile();
  GroupWriter writer(f, g, GroupWriter::NonFinite::kRefuse);
  writer.write("AB1", {1, 2.25, -3, 4, 1e20});
  writer.write("CD2", {0, 0, 0, 0, 0});
  std::string blank(32, ' ');
  EXPECT_EQ(contents(f), "AB1000" + cell(1) + cell(2.25) + cell(-3) + "\n" +   //
                             "AB1001" + cell(4) + cell(1e20) + blank + "\n" +  //
                             "CD2000" + cell(0) + cell(0) + cell(0) + "\n" +   //
                             "CD2001" + cell(0) + cell(0) + blank + "\n");
  EXPECT_EQ(cell(2.25), "                    2.2500000000");
  // Read back, the groups give their cells again.
  std::rewind(f);
  GroupReader reader(f, g);
  ASSERT_TRUE(reader.next());
  EXPECT_EQ(reader.key(), "AB1");
  EXPECT_EQ(reader.cells(), (std::vector<double>{1, 2.25, -3, 4, 1e20}));
  std::fclose(f);
}

// Each cell's text is checked against the 32-character width before its line is written, so on
// refusal the file keeps only the complete first line.
TEST(GroupWriter, ACellThatDoesNotFitStopsTheRunBeforeItsLine) {
  auto g = *decode_geometry("0005003322", true, "0201");
  struct Case {
    double value;
    GroupWriter::NonFinite non_finite;
    bool fits;
  } cases[] = {
      {9e20, GroupWriter::NonFinite::kRefuse, true},    // 21 digits: 32 characters
      {-9e20, GroupWriter::NonFinite::kRefuse, false},  // the sign makes 33
      {1e21, GroupWriter::NonFinite::kWrite, false},
      {HUGE_VAL, GroupWriter::NonFinite::kRefuse, false},
      {HUGE_VAL, GroupWriter::NonFinite::kWrite, true},  // "inf" in 32 characters
  };
  for (const Case& c : cases) {
    std::FILE* f = std::tmpfile();
    GroupWriter writer(f, g, c.non_finite);
    try {
      writer.write("AB1", {1, 2, 3, 4, c.value});  // the cell is on the second line
      EXPECT_TRUE(c.fits) << c.value;
      // 6 + 3 × 32 + 1 skips the first line and its newline, and 6 + 32 more skips the key and
      // cell 3, landing on cell 4.
      EXPECT_EQ(contents(f).substr(6 + 3 * 32 + 1 + 6 + 32, 32), cell(c.value));
    } catch (const core::Failure& failure) {
      EXPECT_FALSE(c.fits) << c.value;
      EXPECT_EQ(failure.message, "Cell value does not fit 32 characters : brkcomb AB1\n");
      EXPECT_EQ(failure.status, -1);
      EXPECT_EQ(contents(f), "AB1000" + cell(1) + cell(2) + cell(3) + "\n");
    }
    std::fclose(f);
  }
}

}  // namespace
}  // namespace tabulate
