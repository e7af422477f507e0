// covermatch: the coverage check (phase II) of one schedule's data file against
// the directory of the sample.
//
// The data file (sorted by FSU number, 31(11) and for schedule-10 level-07 records
// 45(1)) and the directory (sorted by 4(5) 46(7)) are read side by side in groups
// of one FSU. For every FSU in both, the households of the data (level-01 records)
// are counted per segment and SSS, compared with the directory's h, posted into
// the directory's schedule records (columns 95-96 the count, 100-101 "OK" when the
// FSU matched) and every mismatch is listed. Data records in error go to the error
// file (base + ".e"); the listing is written to "errprn" and, at the end, copied
// under page headers into the print file (base + ".p").
//
// The updated directory is written to "dirupd" (which stays), then copied into a
// new file beside the directory and renamed over it: a run that stops before its
// end leaves the directory as it was, and a finished run never leaves it
// half-written.
//
// Records are kept with their content only; a record printed "as read" is its
// content followed by one line end (CR LF and a missing last line end alike).
//
// Choices where the layout leaves room:
//   - A directory record of a level other than 01 to 05 is carried into the
//     updated directory unchanged, in its place; one outside 01 to 06 is also
//     listed ("DIR-RECORD OF UNKNOWN LEVEL").
//   - The FSU-number list grows as needed (no capacity).
//   - "No. of Error records in datafile" counts the data records written to the
//     error file (each writing; the 45-character prefixes are not counted), "No.
//     of Dir.records missing for some Level" the FSUs reported as "Directory
//     records completely missing".
//   - A level-01 record is one with "01" in 35(2), in every step.
//   - Before the first level-01 record gives the schedule, level 12 is the highest
//     valid record level.
//   - A record that ends a re-matched FSU's records is processed like any record
//     read (household, order and duplicate tests; it opens the next group when it
//     is a level-01 record), so a record of another level never counts as a
//     household.
#pragma once

#include <cstdio>
#include <string>

namespace frame {

// The program: covermatch datafile dirfile.
int run_covermatch(int argc, char** argv);

}  // namespace frame
