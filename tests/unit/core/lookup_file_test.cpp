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
