/*
 * Runs one assignment at a time over four scalar cells A to D, starting from 0, 10, 3 and 2. Each
 * operator seems to get its own pass, * before / and + before -. So B/C*D is 10/(3 x 2) and B-C+D
 * is 10-(3+2), while B/C/D stays left to right. Signed constants are read, and a near-zero divisor
 * gives 0.
 */
#include "tables/break_expressions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "tables/baseinfo.h"
#include "support/text_files.h"

namespace {

using test_support::file_with;

TEST(BreakExpressions, FourPassArithmeticAndSignedConstants) {
  std::FILE* f = file_with(
      "    1    4    0    0\nST\n    2\nA         B         C         D\n"
      "  100  101  102  103\n    1    1    1    1\n    1    1    1    1\n"
      "    0    0    0    0\n");
  tables::BaseInfo info = tables::BaseInfo::read(f);
  std::fclose(f);
  struct Case {
    const char* expression;
    double expected;
  } cases[] = {
      {"A=B-C+D", 10 - (3 + 2)},  // B=10 C=3 D=2: A-B+C is A-(B+C)
      {"A=B/C*D", 10.0 / 6},     {"A=-5+B", 5},
      {"A=B*-2", -20},           {"A=B/0.00005", 0},  // division by almost nothing gives 0
      {"A=B/C/D", 10.0 / 3 / 2},
  };
  for (const Case& c : cases) {
    tables::BreakExpressions e({{c.expression, 1, 1}}, info);
    std::vector<double> cells = {0, 10, 3, 2};
    // None of these expressions uses external values, so a zeroed array is enough.
    double external[30] = {};
    e.compute(cells, external);
    EXPECT_DOUBLE_EQ(cells[0], c.expected) << c.expression;
  }
}

}  // namespace
