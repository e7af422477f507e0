#include "tables/acum_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "test_files.h"

namespace {

using tables_test::file_with;

TEST(DecodeGeometry, ReadsCodeAndLengths) {
  auto g = tables::decode_geometry("0300250323", true, "020301");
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

TEST(DecodeGeometry, PrinterCodeTakesLengthsFromCaller) {
  auto g = tables::decode_geometry("000700732", false, "0409");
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
  for (const Case& c : cases)
    EXPECT_FALSE(tables::decode_geometry(c.code, true, c.lengths)) << c.code << " " << c.lengths;
}

TEST(GroupReader, TakesLinesByCountAndCellsByLineLength) {
  auto g = *tables::decode_geometry("0005003322", true, "0201");
  std::string cell = "                          1.5000";  // 32 characters
  // Group 1: second line short (one cell), so cell 5 reads 0. Group 2: partial.
  std::FILE* f = file_with("AB1000" + cell + cell + cell + "\n" + "AB1001" + cell + "\n" + "C" +
                           "\n" + "xx9999" + cell + cell + cell + cell + "\n" + "XY3000");
  tables::GroupReader reader(f, g);
  ASSERT_TRUE(reader.next());
  EXPECT_EQ(reader.key(), "AB1");
  EXPECT_EQ(reader.text(1), "1");
  EXPECT_EQ(reader.cells(), (std::vector<double>{1.5, 1.5, 1.5, 1.5, 0}));
  // A short first line gives blank texts; a long second line fills the rest.
  ASSERT_TRUE(reader.next());
  EXPECT_EQ(reader.key(), "C  ");
  EXPECT_EQ(reader.cells(), (std::vector<double>{1.5, 1.5, 1.5, 1.5, 0}));
  EXPECT_FALSE(reader.next());
  std::fclose(f);
}

}  // namespace
