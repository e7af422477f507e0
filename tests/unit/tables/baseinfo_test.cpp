/*
 * Tests tables::BaseInfo::read on base-info text held in a temporary file. It checks the break
 * variables and their lengths, the items with their kind, dimensions and decimals, and the offsets
 * of their cells. It also checks the messages and status -1 for bad subscripts and for files the
 * reader cannot address.
 */
#include "tables/baseinfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/failure.h"
#include "support/text_files.h"

namespace {

using test_support::file_with;

// Closes the file on both paths and rethrows any failure, so callers can still check its message
// and status.
tables::BaseInfo read(const std::string& text) {
  std::FILE* f = file_with(text);
  try {
    tables::BaseInfo info = tables::BaseInfo::read(f);
    std::fclose(f);
    return info;
  } catch (...) {
    std::fclose(f);
    throw;
  }
}

// Two break variables, a scalar S, a vector V(3) and a matrix M(2, 4).
const std::string kBase =
    "    2    1    1    1\nSTATE     SECTOR    \n    2    1\nS         V         M\n"
    "  100  101  102\n    1    3    2\n    1    1    4\n    0    1    2\n";

// In kBase, S takes one cell, V three and M 2 x 4 = 8, so there are twelve cells and M starts at
// offset 1 + 3 = 4. The break lengths 2 and 1 are joined as two digits each, giving "0201".
TEST(BaseInfo, ReadsBreaksItemsAndCellOffsets) {
  tables::BaseInfo info = read(kBase);
  ASSERT_EQ(info.breaks().size(), 2u);
  EXPECT_EQ(info.breaks()[1].name, "SECTOR");
  EXPECT_EQ(info.lengths_argument(), "0201");
  ASSERT_EQ(info.items().size(), 3u);
  EXPECT_EQ(info.items()[2].kind, tables::TableItem::kMatrix);
  EXPECT_EQ(info.items()[2].decimals, 2);
  EXPECT_EQ(info.cell_count(), 1 + 3 + 8);
  EXPECT_EQ(info.find_item("M"), 2);
  EXPECT_EQ(info.find_break("STATE"), 0);
  // Matrix cells column by column: (s1, s2) at offset + (s2 - 1) x dim1 + (s1 - 1).
  EXPECT_EQ(info.cell_offset(2, 1, 1), 4);
  // For M, the cell (2, 1) is at 4 + 0 x 2 + 1 = 5 and the cell (1, 3) is at 4 + 2 x 2 + 0 = 8.
  EXPECT_EQ(info.cell_offset(2, 2, 1), 5);
  EXPECT_EQ(info.cell_offset(2, 1, 3), 8);
}

// Item 3 is past the three items, and subscripts count from 1, so 0 or anything above a dimension
// is refused.
TEST(BaseInfo, CellOffsetChecksItemAndSubscripts) {
  tables::BaseInfo info = read(kBase);
  struct Case {
    int item, s1, s2;
    const char* message;
  } cases[] = {
      {3, 1, 1, "Reference to non-BXP Variable in function ACESSS()\n"},
      {1, 4, 1, "Subscript out of range : SL=1, VAR=V S1=4 S2=1 BXPDIM1=3 BXPDIM2=1\n"},
      {2, 1, 5, "Subscript out of range : SL=2, VAR=M S1=1 S2=5 BXPDIM1=2 BXPDIM2=4\n"},
      {2, 0, 1, "Subscript out of range : SL=2, VAR=M S1=0 S2=1 BXPDIM1=2 BXPDIM2=4\n"},
  };
  for (const Case& c : cases) {
    try {
      info.cell_offset(c.item, c.s1, c.s2);
      ADD_FAILURE() << c.message;
    } catch (const core::Failure& failure) {
      EXPECT_EQ(failure.message, c.message);
      EXPECT_EQ(failure.status, -1);
    }
  }
}

// Each text breaks the file in a different place, yet every case must end with the same message
// and status -1.
TEST(BaseInfo, RefusesWhatItCannotAddress) {
  const char*
      bad[] =
          {
              "    2    1    1    1\nSTATE     SECTOR    \n",               // short file
              "    0    1    0    0\n\n\nS\n  100\n    1\n    1\n    0\n",  // no break variable
              "    1    1    0    0\nST\n    0\nS\n  100\n    1\n    1\n    0\n",  // length 0
              "    1    1    0    0\nST\n    2\nS\n  100\n    0\n    1\n    0\n",  // dimension 0
              "    1    1    0    0\nST\n    2\nS\n  100\n    1\n    1\n   -1\n",  // negative
                                                                                   // decimals
              "    1    2    0    0\nST\n    2\nS\n  100  101\n    1    1\n    1    1\n    0    "
              "0\n",  // a name missing
              "    1    0    2    0\nST\n    2\nA         B\n  100  101\n 9999 9999\n    1    1\n"
              "    0    0\n",  // more than 9999 cells
          };
  // Reaching ADD_FAILURE means the text was accepted, so the text is printed to show which case it
  // was.
  for (const char* text : bad) {
    try {
      read(text);
      ADD_FAILURE() << text;
    } catch (const core::Failure& failure) {
      EXPECT_EQ(failure.message, "Base-Info file format error !\n");
      EXPECT_EQ(failure.status, -1);
    }
  }
}

}  // namespace
