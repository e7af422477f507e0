/*
 * Turns one FSU's counts into a verdict, and posts the found count and the match mark into its
 * directory record.
 */
#include "frame/fsu_coverage.h"

#include <cstdio>

namespace frame {

int FsuCounts::total() const {
  int sum = 0;
  for (const auto& segment : h)
    for (int n : segment) sum += n;
  return sum;
}

FsuState classify_fsu(const FsuCounts& counts) {
  const int total = counts.total();
  if (counts.survey >= '1' && counts.survey <= '6') {
    // More than 8 surveyed is a mismatch even when every h equals its data count.
    if (total > kMaxSurveyed) return FsuState::kMismatch;
    for (int s = 0; s < 2; ++s)
      for (int t = 0; t < 3; ++t)
        if (counts.h[s][t] != counts.counted[s][t]) return FsuState::kMismatch;
    return FsuState::kMatched;
  }
  // For a casualty, a total of 0 gives matched and any surveyed household gives a casualty report.
  if (counts.survey == '7') return total > 0 ? FsuState::kCasualtySurveyed : FsuState::kMatched;
  return FsuState::kInvalidSurveyCode;
}

void post_fsu_count(std::string& record, int n, bool matched) {
  // Padding guarantees that indices 94-100 exist before they are written.
  if (record.size() < 101) record.resize(101, ' ');
  char count[16];
  if (n >= 0 && n < 100) {  // "%2d" of a count, done in place
    count[0] = n < 10 ? ' ' : static_cast<char>('0' + n / 10);
    count[1] = static_cast<char>('0' + n % 10);
  } else {
    std::snprintf(count, sizeof count, "%2d", n);
  }
  record[94] = count[0];
  record[95] = count[1];
  record.replace(99, 2, matched ? "OK" : "  ");
}

}  // namespace frame
