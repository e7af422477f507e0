// The sample round: from a seed and a number of households, the frame files, the
// data of schedules 10, 0.0 and 1.0 (types 1 and 2), the price files and the
// manifest of planted errors, consistent with each other and each sorted as the
// programs that read it require.
//
// Files written into the output folder (names fixed, other tools rely on them):
//   dir66.txt       directory: FSU records (level 01) and schedule records of levels
//                   02, 03 and 04 per segment and SSS with H and h; sorted 4(5) 46(7)
//   dir661.txt      the schedule-1.0 directory: levels 01, 02 and 03 only
//   est66.txt       estimate file: stratum sizes under the urban key (1-3, 36-37;
//                   size 46-53) and the rural key (1-3, 56-58; size 67-74); CR LF
//   est661.txt      the same strata and sizes, for the schedule-1.0 chain
//   twn2001cls.txt  town classes of the urban FSUs: FSU number, 2-digit class; CR LF
//   s10.txt         schedule-10 data, levels 1 to 12; sorted 4(5) 31(11) 45(1)
//   s0.txt          schedule-0.0 data, levels 1 to 4; sorted 4(5) 46(7)
//   s1t1.txt        schedule-1.0 type-1 data, levels 1 to 9; sorted 4(5) 31(11)
//   s1t2.txt        schedule-1.0 type-2 data, levels 1 to 9; sorted 4(5) 31(11)
//   price66.val     admissible unit prices by item (prices.h)
//   price661.imp    average prices by sector, state and region, and item
//   manifest.txt    one line per planted error (manifest.h)
// Data and directory records are 126 characters; every line ends in LF except the
// estimate and town-class files, which end in CR LF.
#pragma once

#include <cstdint>
#include <string>

namespace samplegen {

struct Options {
  std::string out_dir = ".";
  uint64_t seed = 66;
  long households = 1000;
  int error_per_mille = 50;  // households that carry one planted error, per thousand
};

// What was written, for the summary line.
struct RoundSummary {
  long fsus = 0;
  long casualty_fsus = 0;
  long households = 0;  // per schedule
  long s10_records = 0;
  long s0_records = 0;
  long s1_records[2] = {0, 0};
  long planted_errors = 0;
};

// Writes the round; throws core::Failure when a file cannot be written.
RoundSummary write_round(const Options& options);

}  // namespace samplegen
