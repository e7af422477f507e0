#include "tables/error_chain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/text_files.h"
#include "tabulate/print_sections.h"

namespace {

using test_support::file_with;

// Items A B C D (scalars) and V (vector of 3); flags: A B V use MULT, C and D do not.
tables::BaseInfo info() {
  std::FILE* f = file_with(
      "    3    4    1    0\nST        STRA      SS\n    2    2    1\n"
      "A         B         C         D         V\n  100  101  102  103  104\n"
      "    1    1    1    1    3\n    1    1    1    1    1\n    0    0    0    0    0\n");
  tables::BaseInfo i = tables::BaseInfo::read(f);
  std::fclose(f);
  return i;
}

struct Classified {
  std::vector<tables::ItemClass> items;
  std::vector<bool> ratios;
};

Classified classify(const std::string& def) {
  const tables::BaseInfo base = info();
  std::FILE* f = file_with(def);
  tabulate::PrintSections sections = tabulate::read_print_sections(f);
  std::fclose(f);
  tables::BreakExpressions expressions(sections.expressions, base);
  tables::TablePrinter layout(base, sections, nullptr, nullptr);
  Classified c;
  c.items.resize(5);
  for (int i : {0, 1, 4}) c.items[static_cast<size_t>(i)].mult = 1;
  tables::classify_items(base, expressions, layout.cell_fields(), c.items, c.ratios);
  return c;
}

TEST(ClassifyItems, RatioOperandsAreTheNearestMultItemsWithinAProduct) {
  // C = A * 100 / B: the constant is passed over; A and B carry MULT.
  Classified c = classify("#BXP 1\nC=A*100/B\n#LAYOUT 1\n #C__ Z\n");
  EXPECT_EQ(c.items[2].type, tables::ItemClass::kRatio);
  EXPECT_EQ(c.items[2].mult, 1);
  EXPECT_EQ(c.items[2].numerator, 300);
  EXPECT_EQ(c.items[2].denominator, 301);
  EXPECT_EQ(c.ratios, std::vector<bool>{true});
  // Items A and B, not shown, still become totals of themselves.
  EXPECT_EQ(c.items[0].type, tables::ItemClass::kTotal);
  EXPECT_EQ(c.items[0].numerator, 300);
  EXPECT_EQ(c.items[0].num_s1, 999);
  EXPECT_EQ(c.items[3].type, tables::ItemClass::kNone);  // D: no MULT, not shown
}

TEST(ClassifyItems, NoRatioWithoutMultOperandsOrAcrossPlusAndMinus) {
  const char* cases[] = {
      "#BXP 1\nC=D/B\n#LAYOUT 1\n #C__ Z\n",    // D has no MULT flag
      "#BXP 1\nC=A-D/B\n#LAYOUT 1\n #C__ Z\n",  // the "-" ends the search to the left
      "#BXP 1\nC=A/D+B\n#LAYOUT 1\n #C__ Z\n",  // the "+" ends the search to the right
  };
  for (const char* def : cases) {
    Classified c = classify(def);
    EXPECT_EQ(c.items[2].type, tables::ItemClass::kTotal) << def;
    EXPECT_EQ(c.items[2].mult, 0) << def;
    EXPECT_EQ(c.ratios, std::vector<bool>{false}) << def;
  }
}

TEST(ClassifyItems, LastAssignmentDecidesAndSubscriptsMustLieInside) {
  // The later expression decides: C = A + B is a total, the ratio above it is not used.
  Classified c = classify("#BXP 2\nC=A/B\nC=A+B\n#LAYOUT 1\n #C__ Z\n");
  EXPECT_EQ(c.items[2].type, tables::ItemClass::kTotal);
  EXPECT_EQ(c.ratios, (std::vector<bool>{false, false}));
  // A vector ratio over 2 of its 3 cells: field V02 is inside, running subscripts 999.
  c = classify("#BXP 1\nV=V/A 2\n#LAYOUT 1\n #V02 Z\n");
  EXPECT_EQ(c.items[4].type, tables::ItemClass::kRatio);
  EXPECT_EQ(c.items[4].num_s1, 999);
  EXPECT_EQ(c.items[4].den_s1, 1);
  // Field V03 lies outside the expression's 2 cells: a total.
  c = classify("#BXP 1\nV=V/A 2\n#LAYOUT 1\n #V03 Z\n");
  EXPECT_EQ(c.items[4].type, tables::ItemClass::kTotal);
}

TEST(ChainBaseInfo, SixteenLinesReadBack) {
  const tables::BaseInfo base = info();
  std::vector<tables::ItemClass> items(5);
  items[2] = {1, tables::ItemClass::kRatio, 300, 1, 1, 301, 1, 1};
  items[4] = {1, tables::ItemClass::kTotal, 304, 999, 999, 0, 0, 0};
  const std::string text = tables::chain_baseinfo_text(base, items);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "3    4    1    0    \n");
  std::FILE* f = file_with(text);
  std::vector<tables::ItemClass> back;
  tables::BaseInfo again = tables::read_chain_baseinfo(f, back);
  std::fclose(f);
  ASSERT_EQ(back.size(), 5u);
  EXPECT_EQ(back[2].denominator, 301);
  EXPECT_EQ(back[4].num_s2, 999);
  EXPECT_EQ(again.items()[4].dim1, 3);
  EXPECT_EQ(again.breaks()[1].name, "STRA");
  EXPECT_EQ(tables::chain_baseinfo_text(again, back), text);
}

}  // namespace
