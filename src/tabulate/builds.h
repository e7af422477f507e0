// The three builds of the first pass, crossrun, crossrun-b and crossrun-a, as one
// description each of what differs. One program (first_pass_program.h) runs them all.
//
//                     crossrun            crossrun-b          crossrun-a
//   arguments         3 or 5              3 or 5              exactly 3
//   usage text        four lines          four lines          one "USAGE : ..." line
//   "%s Running...."  yes                 yes                 no
//   "SSC" divisor     yes                 no                  no
//   names             exact               exact               by prefix
//   classes           at most 90          at most 90          at most 100; codes of
//                                                             "b" only; lower <= x; no "n"
//   once-per-change   every table item    every table item    scalars only
//   batch             as below            short printer line  "@echo off", keyorder-a,
//                                                             no "del" in the steps,
//                                                             short printer line, dels at end
//
// Two more builds widen the first pass (pass_variants.h):
//   crosspool   crossrun-b that first asks for the matching ratio of two pooled samples
//               and the field "POOLSS" (inserted after "MULT"), which weight the records;
//   spread1     the first pass of the standard-error chain: asks for the break count and
//               the fields "STRA" and "SS" (inserted after the DEF file's break variables,
//               "MULTC" after "MULT"), makes two passes and writes "baseinf" and its own
//               batch (keyorder, spread2, spread3, spread4, spread5); exactly three
//               arguments, the one-line usage text, no "%s Running...." line.
#pragma once

#include "tabulate/expression.h"

namespace tabulate {

// What a build asks before it reads the DEF file, and how it runs.
enum class PassKind {
  kTables,          // one pass, the tables batch
  kPooled,          // crosspool
  kStandardErrors,  // spread1
};

struct Build {
  const char* name;      // the program's name, as the messages show it
  bool five_args;        // three or five arguments (else exactly three)
  const char* usage;     // printed on a wrong argument count (status -1)
  bool running_line;     // prints "%s Running....\n" with the DEF file name
  bool ssc;              // "SSC" divides "MULT" in pooled mode
  NameRule names;        // how names in expressions, classes and targets are found
  int max_classes;       // classes of one frequency class
  bool oldest_class_rules;
  bool once_scalars_only;  // once-per-change operands act on scalars only

  // The batch. Formats take the program-name prefix first (empty: programs are found
  // by the batch runner, first beside the running program, then on PATH).
  const char* first_line;      // "" or "@echo off\n"
  const char* roll_sort;       // prefix, record length, output, input, key file
  const char* final_sort;      // prefix, record length, input, key file
  bool del_in_steps;           // "del acum" and "del P.s" after each roll-up step
  bool printer_external;       // five arguments give the printer the external file
  const char* last_lines;      // written after the printer line
  PassKind kind = PassKind::kTables;
};

extern const Build kCrossrun;
extern const Build kCrossrunB;
extern const Build kCrossrunA;
extern const Build kCrosspool;
extern const Build kSpread1;

}  // namespace tabulate
