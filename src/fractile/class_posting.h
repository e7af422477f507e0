// classpost1t1 and classpost1t2: append to every schedule-1.0 data record the
// fractile class field of its household, taken from a class file (a ".ftl" of the
// household work file, sorted by the household key in columns 8-16); writes the
// data file name + ".dcl".
//
// The record is cut (or padded with blanks) to its first 142 characters, so the
// class field always starts in column 143; the field has its full width, blanks
// where the class-file line ends before it. A household missing from the class
// file ("%s - Link fails") gets blanks as wide as the field; under a schedule number
// other than the build's every record gets 8 blanks (in classpost1t2 too, whose
// field is 4 characters).
//
// The two builds, one ClassPostBuild each:
//
//                        classpost1t1                 classpost1t2
//   schedule number      11                           12
//   class field          51(8) of the class line      43(4) of the class line
//   usage                "Usage: classpost1t1         "Usage: classpost1t2
//                        datafile decile-file schno " datafile.pst decile-file 12 "
#pragma once

#include <cstdio>

#include "fractile/household_lookup.h"

namespace fractile {

struct ClassPostBuild {
  const char* usage;  // printed on a wrong argument count (status 1)
  int schedule;       // the schedule number that posts: 11 or 12
  int class_start;    // the class field in the class-file line
  int class_width;
};

extern const ClassPostBuild kClassPost1t1;
extern const ClassPostBuild kClassPost1t2;

// Writes the posted records of in to out; link failures go to console.
void post_classes(const ClassPostBuild& build, int schedule, const HouseholdLookup& classes,
                  std::FILE* in, std::FILE* out, std::FILE* console);

// The program: NAME datafile decile-file schno.
int run_classpost(const ClassPostBuild& build, int argc, char** argv);

}  // namespace fractile
