// pricemean1t1 / pricemean1t2 DATA.PRI-FILE: average prices from a ".pri" file
// sorted by its first seven characters, written to "price661.imp" / "price662.imp"
// in the working folder.
//
// A ".pri" line (read up to 255 characters; a longer one comes in pieces) holds the
// key in characters 1-7 (sector, state-region, item code), the quantity in 8-16 and
// the value in 17-24; missing characters read as blanks, blank numbers as 0. Each
// run of consecutive lines with the same key is a group (an unsorted file gives one
// group per run); its quantities Q and values V are summed, and a group with Q > 0
// writes one line: the key, then its average price as "%8.0f": V / Q for a
// unit-priced item (characters 5-7 of the key), V x 1000 / Q for another item below
// 390, V / Q from 390 on. A group with Q not above 0 writes nothing.
//
// The two builds, one MeanProgram each:
//
//                        pricemean1t1          pricemean1t2
//   schedule type        1 ("66010")           2 ("66020")
//   output               "price661.imp"        "price662.imp"
//   usage                "Usage : pricemean1t1 data.pri-file"
//                                              "Usage : pricemean1t2 data.pri-file"
#pragma once

#include "prices/price_types.h"

namespace prices {

struct MeanProgram {
  const ScheduleType* type;
  const char* usage;
  const char* output;  // written in the working folder
};

inline constexpr const char* kMeanDataOpenError = "Data.pri File open error\n";
inline constexpr const char* kMeanOutputOpenError = "output File open error\n";
inline constexpr const char* kMeanOutputWriteError = "output File write error\n";

extern const MeanProgram kPricemean1t1;
extern const MeanProgram kPricemean1t2;

// The whole run; throws core::Failure (status 1) with the program's message.
int run_pricemean(const MeanProgram& program, int argc, char** argv);

}  // namespace prices
