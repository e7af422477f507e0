/*
 * Tests segment2_factor and compute_multipliers, using worked figures whose results follow from
 * the expected values.
 */
#include "frame/multiplier.h"

#include <gtest/gtest.h>

namespace {

TEST(Multiplier, SegmentTwoFactor) {
  struct Case {
    float A, p;
  } cases[] = {{0, 1}, {1, 1}, {3, 2}, {2.5f, 1.5f}, {0.5f, 0}, {-1, 0}};
  // The table pins the factor at several points: 0 and 1 give 1, 3 gives 2, 2.5 gives 1.5, and 0.5
  // and -1 give 0.
  for (const Case& c : cases) EXPECT_EQ(frame::segment2_factor(c.A), c.p) << "A=" << c.A;
}

TEST(Multiplier, TransfersFrameHouseholdsToTheSegmentWithHouseholds) {
  frame::MultiplierFigures f;
  f.A = 3;  // p = 2
  f.N = 500;
  f.z = 4;
  // t=1: none found in segment 1 -> X2 = 2 x 6 + 10; t=2: none in segment 2 -> X1 = 2 x 5 + 7
  f.H1[0] = 10, f.h1[0] = 0, f.H2[0] = 6, f.h2[0] = 3, f.m[0] = 1;
  f.H1[1] = 7, f.h1[1] = 1, f.H2[1] = 5, f.h2[1] = 0, f.m[1] = 2;
  // t=3: m = 0 -> nothing
  f.H1[2] = 7, f.h1[2] = 1, f.H2[2] = 5, f.h2[2] = 1, f.m[2] = 0;
  double mult[2][3];
  frame::compute_multipliers(f, mult);
  EXPECT_EQ(mult[0][0], 0);
  // For t=1, X2 = p*H2 + H1 = 2*6 + 10 = 22, and the multiplier is N*X2 / (z*m*h2) = 500*22 /
  // (4*1*3).
  EXPECT_DOUBLE_EQ(mult[1][0], 500.0 * 22 / (4 * 1 * 3));
  // For t=2, X1 = 2*5 + 7 = 17, divided by z*m*h1 = 4*2*1.
  EXPECT_DOUBLE_EQ(mult[0][1], 500.0 * 17 / (4 * 2 * 1));
  EXPECT_EQ(mult[1][1], 0);
  EXPECT_EQ(mult[0][2], 0);
  EXPECT_EQ(mult[1][2], 0);
}

TEST(Multiplier, FiguresAreSinglePrecision) {
  frame::MultiplierFigures f;
  // With z, H1, h1 and m all 1, the result shows N's float rounding directly.
  f.N = 16777217;  // 2^24 + 1 is 2^24 in single precision
  f.z = 1;
  f.H1[0] = 1, f.h1[0] = 1, f.m[0] = 1;
  double mult[2][3];
  frame::compute_multipliers(f, mult);
  EXPECT_EQ(mult[0][0], 16777216.0);
}

}  // namespace
