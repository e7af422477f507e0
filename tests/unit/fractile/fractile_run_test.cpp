#include "fractile/fractile_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "support/failure.h"
#include "support/scratch.h"

namespace {

using fractile::FractileBuild;
using fractile::FractileOptions;

TEST(FieldSpecification, FiveDigitsGiveStartAndWidth) {
  auto spec = fractile::parse_field_columns("05310");
  ASSERT_TRUE(spec);
  EXPECT_EQ(spec->start, 53);
  EXPECT_EQ(spec->width, 10);
  for (const char* bad : {"5310", "053100", "0531x", " 5310", ""})
    EXPECT_FALSE(fractile::parse_field_columns(bad)) << bad;
}

// A record with A, B and M of a build at its columns (and a population in 1-5).
std::string record(const FractileBuild& build, const char* a, const char* b, const char* m,
                   const char* population = "    1") {
  std::string line(120, ' ');
  line.replace(0, 5, population);
  line.replace(build.a.start - 1, 3, a);
  line.replace(build.b.start - 1, 3, b);
  line.replace(build.m.start - 1, 10, m);
  return line;
}

TEST(RecordWeight, EachBuildReadsItsColumnsAndSplitsBothSubSamples) {
  FractileOptions plain;
  struct Row {
    const FractileBuild* build;
    const char *a, *b, *m;
    double weight;
  } rows[] = {
      {&fractile::kFractile, "  1", "  1", "       400", 4},  // B = A: M / 100
      {&fractile::kFractile, "  2", "  1", "       400", 4},  // B < A: M / 100
      {&fractile::kFractile, "  1", "  4", "       400", 2},  // B > A: M / 200
      {&fractile::kFractileC, "  1", "  4", "       400", 2},
      {&fractile::kFractilePool, "  1", "  4", "       400", 1},  // (M / 100) x A / B
      {&fractile::kFractileCpool, "  3", "  4", "       400", 3},
      {&fractile::kFractileCpool, "  3", "  3", "       400", 4},
      {&fractile::kFractilePool, " -1", "  0", "       400", 4},  // B = 0: no division
  };
  for (const Row& row : rows) {
    EXPECT_DOUBLE_EQ(
        fractile::record_weight(*row.build, plain, record(*row.build, row.a, row.b, row.m)),
        row.weight)
        << row.build->name << " A=" << row.a << " B=" << row.b;
  }
}

TEST(RecordWeight, PopulationMultipliesUnlessItsSpecificationIsZero) {
  FractileOptions options;
  options.population = {1, 5};
  const std::string line = record(fractile::kFractile, "  1", "  1", "       400", "  2.5");
  EXPECT_DOUBLE_EQ(fractile::record_weight(fractile::kFractile, options, line), 10);
  options.population = {1, 0};
  EXPECT_DOUBLE_EQ(fractile::record_weight(fractile::kFractile, options, line), 4);
  options.population = {1, 5};
  // A record that ends before its weight fields weighs 0.
  EXPECT_DOUBLE_EQ(fractile::record_weight(fractile::kFractile, options, "  2.5"), 0);
}

// The plain build over lines of "value weight" at columns 1-8 and M at 92-101.
std::string line(const char* value, int m) {
  std::string text(101, ' ');
  text.replace(0, std::string(value).size(), value);
  text.replace(85, 6, "  1  1");
  std::string mult = std::to_string(m);
  text.replace(101 - mult.size(), mult.size(), mult);
  return text + "\n";
}

TEST(ComputeFractiles, OddValuesAndWeightsNeverBreakTheRun) {
  test_support::WorkingFolder folder;
  FractileOptions options;
  options.value = {1, 8};
  options.interval = 25;
  // A value that is no number (0), a value field cut short by the line's end (blanks:
  // the rejfrac lines keep one length), a negative and a huge weight.
  folder.write("hh", line("abc", 100) + line("      12", -100) + line("    1e30", 900000000) +
                         "      1\n" + line("      40", 100));
  fractile::compute_fractiles(fractile::kFractile, options, "hh", stdout);
  const std::string out = folder.read("hh.ftl");
  // Every record keeps its text and gets a two-digit class.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5);
  EXPECT_EQ(out.substr(101, 3), "01\n");
  EXPECT_EQ(folder.read("rejfrac"), "");
  EXPECT_EQ(folder.read("fr_mpce").back(), '\n');
}

TEST(ComputeFractiles, AllWeightsZeroIsOneVoidDomainWithClassZero) {
  test_support::WorkingFolder folder;
  FractileOptions options;
  options.value = {1, 8};
  folder.write("hh", line("       1", 0) + line("       2", 0));
  std::FILE* console = std::tmpfile();
  fractile::compute_fractiles(fractile::kFractile, options, "hh", console);
  std::rewind(console);
  char buf[64] = {};
  std::fgets(buf, sizeof buf, console);
  std::fclose(console);
  EXPECT_STREQ(buf, "ALL - This Break Domain is Void\n");
  EXPECT_EQ(folder.read("fr_mpce"), "\n");
  EXPECT_EQ(folder.read("brklevel_fractile"), "");
  const std::string out = folder.read("hh.ftl");
  EXPECT_EQ(out.substr(101, 3), "00\n");
  EXPECT_EQ(out.substr(205, 3), "00\n");
}

}  // namespace
