// weighpost and weighpost-b: append to every data record the two sample counts
// and the multiplier of its FSU, segment and SSS from the multiplier file (".mlt"),
// for the schedule number given; writes the data file name + ".pst".
//
// The builds differ only in the record length:
//
//                        weighpost       weighpost-b
//   record length        126             142 (a second posting behind a first)
//   posting columns      127-142         143-158
//
// The record is cut to that length, a shorter record is padded with blanks, so the
// 16 appended characters always start in the column after it. The multiplier file is held in memory and searched by FSU number
// (columns 4-8) when the FSU changes from one record to the next.
//
// A record whose segment or SSS selects no field of the table gets blank fields
// (never the previous record's). A multiplier that is not above 0 is reported on
// standard output, every time. When standard input is a terminal the program waits
// once, at the first such line: it prints "Multipliers <=0 found: press Enter to go
// on (the run will not wait again)\n" and waits for Enter; later lines do not wait.
// Without a terminal it never waits.
#pragma once

#include <cstdio>

#include "frame/keyed_lookup.h"

namespace frame {

struct PostingBuild {
  int record_length;  // 126 or 142
};

extern const PostingBuild kWeighpost;
extern const PostingBuild kWeighpostB;

struct PostingOptions {
  int schedule = 10;  // 10, 11 or 12
  // After the first "multiplier <=0" line, prompt and wait for the operator's Enter
  // on this input (standard input when it is a terminal); nullptr: go on at once.
  std::FILE* operator_input = nullptr;
};

// Writes the posted records of in to out; messages go to console.
void post_multipliers(const PostingBuild& build, const PostingOptions& options,
                      const KeyedLookup& multipliers, std::FILE* in, std::FILE* out,
                      std::FILE* console);

// The program: weighpost datafile multfile schno.
int run_weighpost(const PostingBuild& build, int argc, char** argv);

}  // namespace frame
