// cutpoints: the decile limits of each sector and state ("fr_mpce" of a fractile
// run whose domain key is sector (1 character) and state (2)) as four external-value
// files for the table printer.
//
// Input line: sector (column 1; "1" is sector r, anything else sector u), state
// (2-3), 20 limit values of 8 characters (4-163). Output line: state, "10", then
// ten values each as 7 blanks and the value's 8 characters; values 1-10 go to the
// sector's first-half file, 11-20 to its second-half file. Fields past the end of
// a short line read as blanks.
#pragma once

#include <cstdio>

namespace fractile {

// The four outputs in the order of the command line.
struct LimitOutputs {
  std::FILE* first_r;
  std::FILE* first_u;
  std::FILE* second_r;
  std::FILE* second_u;
};

void split_limits(std::FILE* in, const LimitOutputs& out);

// The program: cutpoints dec_sec_st EXT$_1r EXT$_1u EXT$_2r EXT$_2u.
int run_cutpoints(int argc, char** argv);

}  // namespace fractile
