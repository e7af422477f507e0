// extremes, extremepost1t1 and extremepost1t2.
//
// extremes reduces every line of a class file to a lookup line (prefix, class
// codes, household key, value block) in INPUT + "_minmax". The posting programs
// append to every work-file record (cut or padded to 94 or 84 characters) the
// value block of its household's lookup line and write the work file name + ".pst";
// a household missing from the lookup file ("%s - Link fails") gets blanks.
//
// The two posting builds, one ExtremePostBuild each:
//
//                        extremepost1t1               extremepost1t2
//   record length        94                           84
//   household key        column 14 of the lookup      column 10
//   value block          23(48) of the lookup line    19(24)
//   lookup file missing  "multfile is missing !"      "minmaxfile is missing !"
//   usage                "Usage: extremepost1t1       "Usage: extremepost1t2
//                        workfile2 minmaxfile schno  " workfile2 minmaxfile schno "
#pragma once

#include <cstdio>

#include "fractile/household_lookup.h"

namespace fractile {

// Where the fields of a class-file line lie for one schedule type.
struct ExtremeLayout {
  int class_start, class_width;  // class codes
  int block_start, block_width;  // value block
};

// The layout for schtype 1 or 2; nullptr for any other (prefix and key only).
const ExtremeLayout* extreme_layout(int schtype);

// Writes the lookup lines of in to out; the number of lines read.
long long reduce_to_lookup(int schtype, std::FILE* in, std::FILE* out);

// The program: extremes inputfile schtype.
int run_extremes(int argc, char** argv);

struct ExtremePostBuild {
  const char* usage;      // wrong argument count (status 1)
  const char* missing;    // the lookup file cannot be opened (status 1)
  int record_length;      // 94 or 84
  int lookup_key_column;  // the household key in the lookup line
  int block_start;        // the value block in the lookup line
  int block_width;
};

extern const ExtremePostBuild kExtremePost1t1;
extern const ExtremePostBuild kExtremePost1t2;

void post_extremes(const ExtremePostBuild& build, const HouseholdLookup& lookup, std::FILE* in,
                   std::FILE* out, std::FILE* console);

// The program: NAME workfile2 minmaxfile schno.
int run_extremepost(const ExtremePostBuild& build, int argc, char** argv);

}  // namespace fractile
