// The program body of flat1t1, flat1t2 and their builds (flat1_build.h):
//   flat1t1 datafile workfile
// reads the format file from the working folder and the posted data file, and writes
// the work files named from workfile (base + ".01" to ".06", type 2 to ".07").
#pragma once

#include "work/flat1_build.h"

namespace work {

int run_flat1(const Flat1Build& build, int argc, char** argv);

}  // namespace work
