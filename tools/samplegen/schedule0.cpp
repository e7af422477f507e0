/*
 * Writes one FSU's schedule-0.0 records: the FSU record, then, unless it is a casualty FSU,
 * records of levels 02, 03 and 04 for every segment and each of the three SSS. The return value
 * counts every record, the FSU record included.
 */
#include "tools/samplegen/schedule0.h"

namespace samplegen {

long write_schedule0(core::OutputFile& out, const Frame& frame, const FsuPlan& fsu, Random& rng) {
  Record line;
  line.start(kRecordLength);
  frame.put_fsu_front(line, fsu, "000");
  line.text(dir::kLevel, "0100000");
  line.ch(dir::kSurveyCode, digit(fsu.survey_code));
  line.ch(54, digit(fsu.segments));
  line.write(out, kLf);
  long records = 1;
  if (fsu.survey_code == 7) return records;
  int partners = rng.below(10);  // 0-3: both present, 4: level 3 only, else none
  static constexpr const char* kLevels[3][2] = {{"02", "101"}, {"03", "102"}, {"04", "100"}};
  for (int k = 0; k < 3; ++k) {
    // Level 3 is written for partners 0 to 4 and level 4 only for 0 to 3, so a draw of 4 gives
    // levels 2 and 3.
    if (k == 1 && partners > 4) break;
    if (k == 2 && partners > 3) break;
    for (int s = 0; s < fsu.segments; ++s) {
      for (int t = 0; t < 3; ++t) {
        line.start(kRecordLength);
        frame.put_fsu_front(line, fsu, "000");
        line.text(dir::kLevel, kLevels[k][0]);
        line.text(48, kLevels[k][1]);
        line.ch(dir::kCell, digit(s + 1));
        line.ch(dir::kCell + 1, digit(t + 1));
        Frame::put_listing(line, fsu, s, t);
        line.write(out, kLf);
        ++records;
      }
    }
  }
  return records;
}

}  // namespace samplegen
