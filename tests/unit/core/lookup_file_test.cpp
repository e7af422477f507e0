#include "core/lookup_file.h"

#include <gtest/gtest.h>

#include "core/files.h"
#include "support/failure.h"
#include "support/scratch.h"

namespace {

TEST(LookupFile, FindsKeysByPrefix) {
  auto file = core::LookupFile::from_text("01111 a\r\n01112 b\r\n02220 c\r\n03330 d\r\n");
  ASSERT_EQ(file.size(), 4u);
  EXPECT_EQ(file.line_length(), 9u);
  EXPECT_EQ(file.find("02220", 5), 2u);
  EXPECT_EQ(file.line(2), "02220 c");
  EXPECT_FALSE(file.find("02221", 5).has_value());
  EXPECT_EQ(file.find_last("01", 2), 1u);
}

TEST(LookupFile, LargeFilesFindEveryKey) {
  std::string text;
  char line[16];
  for (int i = 0; i < 700000; ++i) {
    std::snprintf(line, sizeof line, "%07d\n", i);
    text += line;
  }
  auto file = core::LookupFile::from_text(std::move(text));
  for (int key : {0, 1, 349999, 699999}) {
    std::snprintf(line, sizeof line, "%07d", key);
    ASSERT_EQ(file.find(line, 7), static_cast<size_t>(key));
  }
}

TEST(LookupFile, CodeFindGivesTheLine) {
  auto file = core::LookupFile::from_text("01111\n01112\n01119\n02220\n");
  EXPECT_EQ(core::code_find(file, "01112", 5), "01112");
  EXPECT_FALSE(core::code_find(file, "01113", 5).has_value());
  EXPECT_EQ(core::code_find_last(file, "011", 3), "01119");
  EXPECT_FALSE(core::code_find_last(file, "03", 2).has_value());
  EXPECT_FALSE(core::measure_code_file("/nonexistent/nic2004").has_value());
}

// find compares short keys as integers made of the lines' first bytes; it must meet
// the same line as the byte-by-byte bisection, also over short lines, lines with a
// NUL, CR LF ends, unsorted files and keys that take the byte path (a NUL in the
// key, a key shorter than k, k above 8).
TEST(LookupFile, FindAgreesWithTheByteBisection) {
  using namespace std::string_literals;
  const std::string files[] = {
      "1091101      12\n1091102      17\n1091103      19\n2101204       5\n2101205\n",
      "01\r\n011\r\n0111\r\n01111111\r\n011111111\r\n0112\r\n02\r\n\r\n",
      "0a\0b\n0a\0c\n0b\n\xff\xfe\n"s,
      "5\n3\n9\n1\n7\n",
      "",
  };
  const std::string keys[] = {"1091102", "2101205", "1091100", "9", "01", "011", "0111",
                              "01111111", "011111111", "0112", "0a\0b"s, "0a", "\xff\xfe",
                              "3", "7", "1", "", "x"};
  for (const std::string& text : files) {
    auto file = core::LookupFile::from_text(text);
    for (const std::string& key : keys)
      for (size_t k = 0; k <= 10; ++k) {
        auto bytes = file.search([&](std::string_view line) {
          return core::compare_prefix(key, line, k);
        });
        EXPECT_EQ(file.find(key, k), bytes) << "key " << key << " k " << k << " in " << text;
      }
  }
}

TEST(LookupFile, EmptyAndMissingFiles) {
  auto empty = core::LookupFile::from_text("");
  EXPECT_FALSE(empty.find("x", 1).has_value());
  EXPECT_FALSE(core::LookupFile::open("/nonexistent/file").has_value());
}

}  // namespace

namespace {

// A code file with no text would make every code invalid: refused by name. A
// lookup file read otherwise keeps its empty lines.
TEST(LookupFile, EmptyCodeFileIsRefused) {
  test_support::WorkingFolder folder;
  for (const char* text : {"", "\n", "  \r\n \n"}) {
    folder.write("nic2004", text);
    EXPECT_FAILURE(core::measure_code_file("nic2004"), "File nic2004 is empty !\n", 1);
    EXPECT_TRUE(core::LookupFile::open("nic2004")->holds_no_text());
  }
  folder.write("nco2004", "\n110\n");
  auto file = core::measure_code_file("nco2004");
  ASSERT_TRUE(file.has_value());
  EXPECT_FALSE(file->holds_no_text());
  EXPECT_EQ(core::code_find(*file, "110", 3), "110");
}

}  // namespace
