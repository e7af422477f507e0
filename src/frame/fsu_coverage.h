// The verdict on one FSU of the coverage check, and its posting into the directory.
//
// Pure functions of the figures of one FSU: covermatch gathers the figures while
// it merges data and directory (coverage.h), asks classify_fsu for the verdict,
// lists it (coverage_listing.h) and posts it with post_fsu_count.
#pragma once

#include <string>

namespace frame {

constexpr int kMaxSurveyed = 8;  // surveyed households of an FSU, all segments and SSS

// The figures of one FSU by segment s (0, 1) and SSS t (0..2).
struct FsuCounts {
  int H[2][3] = {};        // frame households (directory, 68(3))
  int h[2][3] = {};        // households surveyed (directory, 77(2))
  int counted[2][3] = {};  // households found in the data (level-01 records)
  char survey = 0;         // survey code of the FSU record (53(1)); 0: no FSU record
  int total() const;       // the sum of h
};

enum class FsuState {
  kMatched = 0,            // survey code 1-6, h = data everywhere, at most 8 surveyed
  kMismatch = 1,           // survey code 1-6 and a count differs (or more than 8)
  kCasualtySurveyed = 2,   // survey code 7 (casualty) with households surveyed
  kInvalidSurveyCode = 3,  // any other survey code (or no FSU record)
};

// The verdict; a casualty with no household surveyed counts as matched.
FsuState classify_fsu(const FsuCounts& counts);

// Writes the households found (n, "%2d") into columns 95-96 of a directory schedule
// record and "OK" (matched) or blanks into 100-101; a short record is first padded
// to 101 columns.
void post_fsu_count(std::string& record, int n, bool matched);

}  // namespace frame
