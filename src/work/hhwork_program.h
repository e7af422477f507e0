// hhwork1t1, hhwork1t2 and their state builds: one household line per SSU of the
// schedule-1.0 data, for the fractile programs.
//   hhwork1t1 datafile workfile       hhwork1t2 datafile output-file
// reads the format file from the working folder and the posted data file, and writes
// base + ".01" (base: the second argument up to its first ".", at most 8 characters).
//
// The line (no record type): L01 15(1), the state (L01 16(2); state builds L01 19(2)),
// the renumbered state code and state group (two blanks each for a code outside 1 to
// 35), L01 4(5), 31(1), 32(1), 33(2), L02 42(2), L03 53(8), type 1 also L03 61(8),
// then the multiplier posting L01 127(16). L01, L02 and L03 are the first records of
// levels 1, 2 and 3 with item number 0; a missing L02 or L03 gives blanks.
//
//                 hhwork1t1       hhwork1t1-s     hhwork1t2       hhwork1t2-s
//   round, sch.   66010           66010           66020           66020
//   columns 2-3   L01 16(2)       L01 19(2)       L01 16(2)       L01 19(2)
//   L03 61(8)     yes             yes             no              no
//   sort message  "63rd round"    "66th round"    "63rd round",   "66th round",
//                 4(5) 31(11)     4(5) 31(11)     4(5) 33(11)     4(5) 33(11)
#pragma once

#include <string_view>

#include "core/ssu.h"
#include "work/work_file.h"

namespace work {

struct HhworkBuild {
  const char* name;            // the program's name
  bool type2;                  // schedule 1.0 type 2 (no L03 61(8))
  const char* round_schedule;  // columns 9-13 of every record
  const char* format_file;     // the format file, read from the working folder
  const char* format_missing;  // the format file cannot be opened (status 1)
  const char* usage;           // wrong argument count (status 1)
  const char* not_sorted;      // the two records out of order (status 1)
  bool state_columns;  // columns 2-3 hold L01 19(2) instead of 16(2)
};

extern const HhworkBuild kHhwork1t1;
extern const HhworkBuild kHhwork1t1State;
extern const HhworkBuild kHhwork1t2;
extern const HhworkBuild kHhwork1t2State;

// Builds the household line of the SSU into line; false (line untouched) when the
// SSU has no level-01 record with item number 0.
bool household_line(const HhworkBuild& build, core::Ssu& ssu, WorkLine& line);

int run_hhwork(const HhworkBuild& build, int argc, char** argv);

}  // namespace work
