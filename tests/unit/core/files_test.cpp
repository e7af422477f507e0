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

}  // namespace
}  // namespace core
