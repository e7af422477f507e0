#include "tables/external_values.h"

#include <gtest/gtest.h>

#include <string>

#include "core/lookup_file.h"
#include "support/failure.h"

namespace {

// Records of break texts (3 characters), a 2-digit count and values whose 15
// columns start 3 + 15 x (m - 1) columns after the break texts. The values fill all
// their columns, so a window one column off reads another number.
const std::string kFile =
    "011"
    "02"
    "9"
    "123456789012.25"
    "000000000000.50"
    "777777777777777\n"
    "012"
    "01"
    " "
    "          -42.5\n"
    "ZZZ"
    "03"
    " "
    "              1"
    "              2"
    "              3\n";

TEST(ExternalValues, ValuesComeFromTheRecordOfTheGroupsFirstBreakTexts) {
  tables::ExternalValues ext(core::LookupFile::from_text(kFile), 3);
  struct Case {
    const char* key;  // the group's whole break key; only its first 3 characters count
    bool found;
    double v1, v2, v3;  // values past the record's count read 0
  } cases[] = {
      {"0115", true, 123456789012.25, 0.5, 0}, {"0121", true, -42.5, 0, 0}, {"ZZZZ", true, 1, 2, 3},
      {"0111", true, 123456789012.25, 0.5, 0}, {"013Z", false, 0, 0, 0},    {"00", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    double values[tables::ExternalValues::kMaxValues + 1];
    for (double& v : values) v = -1;
    ASSERT_EQ(ext.find(c.key, values), c.found) << c.key;
    if (!c.found) continue;
    EXPECT_EQ(values[1], c.v1) << c.key;
    EXPECT_EQ(values[2], c.v2) << c.key;
    EXPECT_EQ(values[3], c.v3) << c.key;
    EXPECT_EQ(values[tables::ExternalValues::kMaxValues], 0) << c.key;
  }
}

TEST(ExternalValues, MoreThan29ValuesAreRefused) {
  EXPECT_FAILURE(tables::ExternalValues(core::LookupFile::from_text("01130 1\n"), 3),
                 "Too many values in External-file record : 011\n", -1);
  EXPECT_NO_THROW(tables::ExternalValues(core::LookupFile::from_text("01130 1\n"), 2));
}

}  // namespace
