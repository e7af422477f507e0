// The first-pass program, one body for every build (builds.h):
//
//   crossrun DEF-FILE WRKFILE PRINTFILE [EXTERNAL-FILE (No.of brkvar in Ex-file)]
//
//   1. argument count (usage, status -1); "%s Running....\n" with the DEF file name;
//   2. the DEF file ("Defnition-file open error !\n", status 1) and its definitions;
//   3. set-up: "NVAR=%d\n" without variables; the reserved variables; 1 to 6 break
//      variables, each with a name of at most 10 characters and a length of at most
//      9; at least one table item; one line "Not a variable, taken as 0 : NAME\n"
//      for each name that reads as 0 (names_taken_as_zero); then "baseinfo";
//   4. the work file ("Work-file open error !\n", status 1) and "acum" ("Out-file open
//      error !\n", status 1); the record loop (first_pass.h); when a break
//      combination came back after another, "Work file not sorted on the break
//      variables: N break combinations repeat\n" (the run goes on);
//   5. the key files and "dtab2.bat" (chain_files.h), then the batch is run with the
//      suite's batch runner. Status 0 when every step of the batch succeeded; when a
//      step fails the runner names it and the first pass ends with status 1.
#pragma once

#include "tabulate/builds.h"

namespace tabulate {

int run_first_pass(int argc, char** argv, const Build& build);

}  // namespace tabulate
