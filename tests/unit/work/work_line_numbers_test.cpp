/*
 * Checks WorkLine::whole and WorkLine::integer against snprintf with "%<width>.0f" and
 * "%<width>d". It covers widths 0 to 12, edge values (ties, -0, very wide numbers, infinities,
 * NaN), and 20000 random values drawn with a fixed seed so every run sees the same numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "work/work_file.h"

namespace {

std::string by_printf(int width, double x) {
  char format[16], buf[400];
  // Builds a format such as "%9.0f" from the width, since the reference must use printf itself.
  std::snprintf(format, sizeof format, "%%%d.0f", width);
  // 400 characters hold the 301 digits of 1e300 with room to spare.
  std::snprintf(buf, sizeof buf, format, x);
  return buf;
}

std::string fast(int width, double x) {
  work::WorkLine line;
  line.whole(width, x);
  return std::string(line.view());
}

TEST(WorkLineNumbers, WholeNumbersAsPrintfWritesThem) {
  // Fractions round to the nearest, ties to the even neighbour; a negative value
  // rounding to 0 is "-0"; wide values widen the field; huge ones, infinities and
  // NaN take printf's own path.
  const double values[] = {0.0,
                           -0.0,
                           0.5,
                           1.5,
                           2.5,
                           -0.5,
                           -0.4,
                           -2.5,
                           60.5,
                           8.5,
                           12.49,
                           99999999.5,
                           1e9,
                           123456789012.5,
                           9.99e14,
                           1e15,
                           -1e15,
                           1e20,
                           1e300,
                           -123.456,
                           42857142428.57,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (int width : {0, 1, 4, 8, 9, 12})
    for (double x : values) EXPECT_EQ(fast(width, x), by_printf(width, x)) << width << " " << x;

  // A fixed seed keeps the random cases the same on every run, so a failure can be repeated.
  std::mt19937_64 random(66);
  std::uniform_real_distribution<double> any(-1e7, 1e12);
  for (int i = 0; i < 20000; ++i) {
    double x = any(random);
    // floor(x) + 0.5 is exact at these magnitudes (below 1e12), so these values are true ties that
    // must round to the even neighbour.
    if (i % 4 == 0) x = std::floor(x) + 0.5;  // exact ties
    // Dividing by 7 gives fractions that are not exact in binary, testing rounding near but not at
    // a tie.
    if (i % 4 == 1) x = x * 30 / 7;
    EXPECT_EQ(fast(9, x), by_printf(9, x)) << x;
  }
}

TEST(WorkLineNumbers, IntegersAsPrintfWritesThem) {
  for (int width : {0, 1, 2})
    for (int v : {0, 7, 12, 123, -3, -45, 2147483647, -2147483647 - 1}) {
      char format[16], buf[32];
      std::snprintf(format, sizeof format, "%%%dd", width);
      std::snprintf(buf, sizeof buf, format, v);
      work::WorkLine line;
      // With zero false the output must match plain "%d" padded with blanks, including widths
      // narrower than the number.
      line.integer(width, false, v);
      EXPECT_EQ(line.view(), buf) << width << " " << v;
    }
}

}  // namespace
