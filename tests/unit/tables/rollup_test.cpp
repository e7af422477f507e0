#include "tables/rollup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/text_files.h"

namespace {

using test_support::contents;
using test_support::file_with;

TEST(RollUp, HugeValuesDoNotBreakTheRecord) {
  auto g = *tabulate::decode_geometry("0001001321", true, "02");
  std::FILE* in =
      file_with("01000" + std::string(27, ' ') + "1e308\n02000" + std::string(27, ' ') + "1e999\n");
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(tables::roll_up(in, out, g, 0), 2);
  EXPECT_EQ(contents(out), "ZZ000" + std::string(29, ' ') + "inf\n");
  std::fclose(in);
  std::fclose(out);
}

}  // namespace
