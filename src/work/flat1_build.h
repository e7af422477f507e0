// The builds of the schedule-1.0 work-file programs, one description each of what
// differs; one household writer (flat1_household.h) and one program body
// (flat1_program.h) serve them all.
//
//                      flat1t1        flat1t1-s      flat1t2        flat1t2-e
//   round, schedule    66010, '1'     66010, '1'     66020, '2'     66020, '2'
//   format file        s660101.fmt    s660101.fmt    s660102.fmt    s660102.fmt
//   front              55 (143(8))    55             51 (143(4))    51
//   work files         .01 - .06      .01 - .06      .01 - .07      .01 - .07
//   columns 9-11       L01 16(3)      19(2), 18(1)   L01 16(3)      19(2), 18(1)
#pragma once

namespace work {

struct Flat1Build {
  const char* name;            // the program's name
  bool type2;                  // schedule 1.0 type 2 (30/7 factor, month block, ".04", ".07")
  const char* round_schedule;  // columns 9-13 of every record
  char schedule_type;          // column 24 of every record
  const char* format_file;     // the format file, read from the working folder
  int work_files;              // ".01" to ".06" or ".07"
  int record_capacity;         // characters of a data line kept (the rest is not read)
  bool state_columns;          // columns 9-11 hold L01 19(2) and 18(1) instead of 16(3)
};

extern const Flat1Build kFlat1t1;
extern const Flat1Build kFlat1t1State;
extern const Flat1Build kFlat1t2;
extern const Flat1Build kFlat1t2Earlier;

}  // namespace work
