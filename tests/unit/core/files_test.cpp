/*
 * Tests for core::InputFile and core::base_name. InputFile must be false for a folder or a missing
 * path and true for a file just written. base_name must drop the extension, keep at most eight
 * characters of the file-name part and leave the folder part untouched.
 */
#include "core/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace core {
namespace {

TEST(InputFile, ADirectoryIsNotAnInputFile) {
  EXPECT_FALSE(InputFile("."));
  EXPECT_FALSE(InputFile("/nonexistent/file"));
  std::string name = ::testing::TempDir() + "input_file_test.txt";
  { OutputFile out(name); out.write("x\n"); }
  EXPECT_TRUE(InputFile(name));
  std::remove(name.c_str());
}

TEST(BaseName, CutsTheFileNamePartAndKeepsTheFolder) {
  struct Case { const char* input; const char* base; } cases[] = {
      {"s10data.txt", "s10data"},  {"household", "househol"},   {"s10.txt", "s10"},
      {"sub/s10.txt", "sub/s10"},  {"../r1/s10.txt", "../r1/s10"},
      {"../r1/household.dat", "../r1/househol"}, {"/a.b/c", "/a.b/c"}, {"../d.x/file", "../d.x/file"}, {"a.b.c", "a"},
  };
  // For example, "a.b.c" is cut at its first dot to "a", while the dot in the folder of "/a.b/c"
  // is kept whole.
  for (const Case& c : cases) EXPECT_EQ(base_name(c.input), c.base) << c.input;
}

}  // namespace
}  // namespace core
