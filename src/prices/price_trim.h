// pricetrim1t1 / pricetrim1t2 DATAFILE: the item records of a schedule-1.0 data
// file whose unit price lies inside its admissible range, written to base + ".pri".
//
// The data file is read line by line (LF or CR LF); a line that is not 126
// characters long is still read by its columns, the part past its end as blanks.
// The first line's 9(5) must be the type's round and schedule. Records of level
// 35(2) "05" or "06" whose quantity 59(9) and value 68(8) are both non-zero get a
// unit price u: value x 100 / quantity for a unit-priced item, value x 100000 /
// quantity for another item below 390, value x 100 / quantity from 390 on. The
// range of the item is the line of the price-range file whose first four characters
// are the item code and "p" (searched in memory, core/lookup_file.h):
//
//   characters  1-3 item code, 4 "p"
//               5-14 lower and 15-24 upper limit of sector 1 (and of items above 359)
//              26-35 lower and 36-45 upper limit of sector 2
//
// A record is culled when u lies below the lower or above the upper limit of its
// range: sector 15(1) '1' or '2' with an item below 355 takes its sector's limits,
// an item above 359 those of sector 1. Items 355-359, other sectors and items
// without a range line are kept; a unit price equal to a limit is kept. A kept
// record gives one ".pri" line of 24 characters: 15(4) sector and state-region,
// 39(3) item code, then quantity and value as they stand in the record.
//
// The two builds, one TrimProgram each:
//
//                        pricetrim1t1          pricetrim1t2
//   schedule type        1 ("66010")           2 ("66020")
//   usage                "Usage :pricetrim1t1 datafile"
//                                              "Usage :pricetrim1t2 datafile"
//   range file missing   "Price range file <price66.val> is missing !"
//                                              "File price66.val is missing !"
#pragma once

#include "prices/price_types.h"

namespace prices {

struct TrimProgram {
  const ScheduleType* type;
  // Messages, each ending the run with status 1.
  const char* usage;
  const char* range_missing;  // "price66.val" cannot be opened
};

// Messages common to both builds.
inline constexpr const char* kRangeFile = "price66.val";
inline constexpr const char* kTrimDataOpenError = "Data File open error\n";
inline constexpr const char* kTrimOutputOpenError = "output File open error\n";
inline constexpr const char* kTrimOutputWriteError = "output File write error\n";
inline constexpr const char* kRoundScheduleWrong = "Round-Schedule wrong !\n";
inline constexpr const char* kPriExtension = ".pri";

extern const TrimProgram kPricetrim1t1;
extern const TrimProgram kPricetrim1t2;

// The whole run: arguments, files in the order data file, ".pri", price-range file;
// throws core::Failure with the program's message.
int run_pricetrim(const TrimProgram& program, int argc, char** argv);

}  // namespace prices
