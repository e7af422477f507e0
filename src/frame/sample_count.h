// samplecount and samplecount2: per group of FSUs (the group key of "smlt66.fmt",
// a stratum), per sub-sample and per SSS, the FSUs that count as surveyed; one
// line of the sample-count file (directory name + ".ns") per FSU record, holding
// the frame figures, the households found by the coverage check, the counts m and
// blank slots for the stratum size and the multipliers.
//
// The directory is read as a hierarchical record file through the record layout
// core: "smlt66.fmt" (core::FormatTables) gives the group key (#IDN/#BRK) and the
// level field (#LEV, 46(2)); a group's records are held in core::Ssu lists by
// directory level 0 to 10.
//
// The two programs are one source; a SampleCountBuild says how they differ:
//
//                        samplecount               samplecount2
//   schedule records     schedule 10 (level 04)    schedule 1.0, type 1 (02) and
//                                                  type 2 (03), in one longer line
//   m lowered            in every group            only in groups with a surveyed
//                                                  FSU (code 1 to 6)
//   usage                "Usage: samplecount       "Usage: samplecount2 dirfile."
//                        dirfile. output=dirfile.ns"
//   not sorted           "Directory File not       "Directory File not sorted.
//                        sortd"                    Sorting key is kyns. "
//
// Choices where the layout leaves room:
//   - A record absent for some segment and SSS leaves blanks in every field taken
//     from it, the columns 79-80 slots included (never another FSU's value).
//   - A sub-sample code (column 24) other than "1" or "2" on a record whose
//     sub-sample is used (schedule records, FSU records with survey code 1 to 7),
//     and an FSU record whose sub-sample is not known, stop the run with a message
//     that shows the record.
//   - A directory level above 10 stops the run with a message that shows the record.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace frame {

struct SampleCountBuild {
  std::vector<int> schedule_levels;  // {4} for schedule 10; {2, 3} for schedule 1.0
  const char* usage;
  const char* not_sorted;
  // samplecount2 lowers m only in groups with a surveyed FSU (code 1 to 6).
  bool lower_only_with_surveyed;
};

extern const SampleCountBuild kSampleCount10;
extern const SampleCountBuild kSampleCount1;

// The program: samplecount dirfile (reads "smlt66.fmt" from the working folder).
int run_samplecount(const SampleCountBuild& build, int argc, char** argv);

}  // namespace frame
