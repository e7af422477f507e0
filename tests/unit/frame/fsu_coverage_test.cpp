/*
 * Tests classify_fsu, which judges an FSU from its survey code and its per-segment, per-SSS
 * household counts. It also tests post_fsu_count, which writes a count and an optional OK flag
 * into fixed columns and pads records that are too short.
 */
#include "frame/fsu_coverage.h"

#include <gtest/gtest.h>

namespace frame {
namespace {

// An FSU with h = data = 2 in segment 1 SSS 1 and 1 in segment 2 SSS 3.
FsuCounts matching(char survey) {
  // The arrays are indexed [segment - 1][SSS - 1]; h and counted agree in every cell, which is
  // what makes the FSU match.
  FsuCounts c;
  c.survey = survey;
  c.H[0][0] = 40;
  c.h[0][0] = c.counted[0][0] = 2;
  c.h[1][2] = c.counted[1][2] = 1;
  return c;
}

TEST(ClassifyFsu, VerdictBySurveyCodeAndCounts) {
  struct Case {
    const char* what;
    FsuCounts counts;
    FsuState state;
  };
  FsuCounts one_short = matching('1');
  one_short.counted[1][2] = 0;
  FsuCounts one_more = matching('6');
  one_more.counted[0][1] = 1;
  FsuCounts nine_surveyed = matching('3');
  // With 2 + 6 + 1 = 9 households the counts still agree, yet more than 8 surveyed makes the FSU a
  // mismatch.
  nine_surveyed.h[0][2] = nine_surveyed.counted[0][2] = 6;
  // casualty_empty keeps a default FsuCounts with only its survey code set to '7'.
  FsuCounts casualty_empty;
  casualty_empty.survey = '7';
  const Case cases[] = {
      {"counts agree, code 1", matching('1'), FsuState::kMatched},
      {"counts agree, code 6", matching('6'), FsuState::kMatched},
      {"a household missing in the data", one_short, FsuState::kMismatch},
      {"a household more in the data", one_more, FsuState::kMismatch},
      {"more than 8 surveyed, counts agreeing", nine_surveyed, FsuState::kMismatch},
      {"casualty with nobody surveyed", casualty_empty, FsuState::kMatched},
      {"casualty with households surveyed", matching('7'), FsuState::kCasualtySurveyed},
      {"survey code 8", matching('8'), FsuState::kInvalidSurveyCode},
      {"survey code 0", matching('0'), FsuState::kInvalidSurveyCode},
      {"no FSU record in the directory", matching(0), FsuState::kInvalidSurveyCode},
  };
  // Survey code 0 as a character and code 0 as a byte (no directory record) both count as invalid.
  for (const Case& c : cases) EXPECT_EQ(classify_fsu(c.counts), c.state) << c.what;
}

TEST(PostFsuCount, CountInColumns95To96AndOkIn100To101) {
  std::string record(110, 'x');
  // The count goes right-aligned into columns 95-96 and OK into 100-101, while columns 97-99 are
  // left as they were.
  post_fsu_count(record, 7, true);
  EXPECT_EQ(record.substr(94, 7), " 7xxxOK");
  // false blanks the OK columns instead of leaving the earlier OK in place.
  post_fsu_count(record, 12, false);
  EXPECT_EQ(record.substr(94, 7), "12xxx  ");
  std::string short_record = "abc";
  // A short record is padded with blanks up to column 101 before the fields are written.
  post_fsu_count(short_record, 0, true);
  EXPECT_EQ(short_record, "abc" + std::string(91, ' ') + " 0   OK");
}

}  // namespace
}  // namespace frame
