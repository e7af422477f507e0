/*
 * Tests KeyedLookup::from_text, which indexes lines by a key joined from several 1-based (start,
 * width) fields and checks value fields on repeated keys. find returns the matching line without
 * its line end. The cases cover CR LF lines, short lines read as blanks, empty input, and the
 * core::Failure with status 1 that is thrown for unsorted files or for repeated keys with
 * differing values.
 */
#include "frame/keyed_lookup.h"

#include <gtest/gtest.h>

#include "core/failure.h"

namespace {

using frame::KeyedLookup;

TEST(KeyedLookup, FindsKeysMadeOfTwoFields) {
  // key: columns 1-2 and 6-7; CR LF and LF lines, one of them short
  auto file = KeyedLookup::from_text("01xxxAAsize1\r\n01xxxBBsize2\n02xxxAA\r\n", {{1, 2}, {6, 2}},
                                     {{8, 5}});
  // "01BB" joins columns 1-2 and 6-7, and the CR is gone from the returned line.
  EXPECT_EQ(file.find("01BB").value(), "01xxxBBsize2");
  // A line that ends before its value field is still found.
  EXPECT_EQ(file.find("02AA").value(), "02xxxAA");
  EXPECT_FALSE(file.find("01CC").has_value());
  EXPECT_FALSE(file.find("00AA").has_value());
}

TEST(KeyedLookup, ShortLinesReadAsBlanksAndOneLineFilesWork) {
  // Columns 8-9 lie past the end of "123" and read as blanks, so the stored key is "123" followed
  // by two blanks.
  auto file = KeyedLookup::from_text("123", {{1, 3}, {8, 2}}, {});
  EXPECT_TRUE(file.find("123  ").has_value());
  EXPECT_FALSE(file.find("123AB").has_value());
  auto empty = KeyedLookup::from_text("", {{1, 3}}, {});
  EXPECT_FALSE(empty.find("123").has_value());
}

TEST(KeyedLookup, RepeatedKeysAreAcceptedWhenTheirValuesAgree) {
  // rural lines (blank urban key columns 4-5, blank urban size 7-8) between urban ones
  auto file = KeyedLookup::from_text("1    r1\n1    r2\n1 01 u1\n2    r3\n2 07 u2\n", {{1, 1}, {3, 2}},
                                     {{6, 1}});
  EXPECT_EQ(file.find("207").value(), "2 07 u2");
  EXPECT_EQ(file.find("101").value(), "1 01 u1");
}

TEST(KeyedLookup, UnsortedOrAmbiguousFilesStopWithTheLine) {
  try {
    // Key columns 4-5 hold "20" and then "10"; the message names the file and the later line.
    KeyedLookup::from_text("   20\n   10\n", {{4, 2}}, {}, "m.mlt");
    FAIL() << "unsorted file accepted";
  } catch (const core::Failure& f) {
    EXPECT_EQ(f.message, "m.mlt not sorted: line 2 has a lower key than the line before\n");
    EXPECT_EQ(f.status, 1);
  }
  try {
    KeyedLookup::from_text("a10x\nb20x\nc20y\n", {{2, 2}}, {{4, 1}}, "e.txt");
    FAIL() << "repeated key with other values accepted";
  } catch (const core::Failure& f) {
    EXPECT_EQ(f.message, "e.txt: lines 2 and 3 have the same key and different values\n");
  }
}

}  // namespace
