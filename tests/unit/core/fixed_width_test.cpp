#include "core/fixed_width.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cut, FieldPastTheEndOfAShortLineReadsAsBlanks) {
  char out[8];
  core::cut(out, "abcdef", 5, 4);
  EXPECT_STREQ(out, "ef  ");
  core::cut(out, "abc", 10, 3);
  EXPECT_STREQ(out, "   ");
}

TEST(BlankFill, BlanksTheColumnsAndEndsTheText) {
  char buf[] = "abcdefgh";
  core::blank_fill(buf, 2, 4);
  EXPECT_STREQ(buf, "a   ");
}

TEST(Numbers, ConversionTable) {
  struct Case {
    const char* text;
    double real;
    int whole;
  } cases[] = {
      {"          ", 0, 0},   {" -12", -12, -12},   {"12ab", 12, 12},
      {"+7", 7, 7},           {"3.75", 3.75, 3},    {"-.5", -0.5, 0},
      {"1e3", 1000, 1},       {"1e", 1, 1},         {"inf", 0, 0},
      {"nan", 0, 0},          {"0x1A", 0, 0},       {"abc", 0, 0},
      {"99999999999", 99999999999.0, 2147483647},   {"-99999999999", -99999999999.0, -2147483647 - 1},
      {"1e999", 1.7976931348623157e308, 1},
      // Past the whole-number fast path: 16 and more digits.
      {"1234567890123456789", 1234567890123456789.0, 2147483647},
      {"999999999999999 ", 999999999999999.0, 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(core::parse_real(c.text), c.real) << c.text;
    EXPECT_EQ(core::parse_int(c.text), c.whole) << c.text;
  }
}

TEST(Numbers, FieldsOfARecord) {
  EXPECT_EQ(core::int_at("ab 042cd", 3, 4), 42);
  EXPECT_EQ(core::int_at("ab", 3, 4), 0);
  EXPECT_DOUBLE_EQ(core::num_at("xx12.5", 3, 4), 12.5);
}

TEST(InList, EntryNumberOrZero) {
  struct Case {
    const char* record;
    int start, width;
    const char* list;
    int expected;
  } cases[] = {
      {"9", 1, 1, "1,2,3,9,", 4},
      {"9", 1, 1, "1,2,3,4,5,6,7,8,9,", 9},
      {" ", 1, 1, "1,2,9", 0},
      {"1 ", 1, 2, "1,2", 0},   // the field is not trimmed
      {"05", 1, 2, "01,02,05", 3},
      {"02", 1, 2, "01 02", 2},  // blanks separate too
      {"x", 5, 1, " ,1", 0},     // a field past the end reads as a blank; empty entries never equal it
      {"12", 1, 2, "123,1,12", 3},  // a longer or shorter entry starting alike is no match
      {"23", 1, 2, "123", 0},
      {"5", 1, 1, "1,,5", 3},  // two separators make an empty entry, which counts
      {"5", 1, 1, "", 0},
      {"5", 1, 1, "1,2,", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(core::in_list(c.record, c.start, c.width, c.list), c.expected) << c.list;
}

TEST(FieldEquals, ComparesWithBlankPadding) {
  EXPECT_TRUE(core::field_equals("ab3", 3, 1, "3"));
  EXPECT_TRUE(core::field_equals("ab3", 3, 3, "3  "));
  EXPECT_FALSE(core::field_equals("ab3", 3, 3, "3 x"));
}

}  // namespace
