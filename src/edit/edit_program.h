// What differs between the edit programs vet10, vet1t1, vet1t2 and vet0: their
// texts, files, keys and the listing style of their core build. One description
// per program (edit_program.cpp); the driver (edit_run.h) is shared.
#pragma once

#include <cstddef>
#include <vector>

#include "core/core_build.h"
#include "core/format_file.h"

namespace edit {

// The listing and summary texts of a core build (schedule 10 or schedule 1.0).
struct ListingStyle {
  const char* marker_rule;     // a rule number on the marker line: "%3d" / " %2d"
  const char* generated;       // status line text of a generated record
  bool empty_line_after_dup;   // an empty line after a "  DUP " line
  int dash_line;               // width of the "-" header lines: 138 / 131
  int equals_line;             // width of the summary's "=" lines: 130 / 126
  bool schedule1_summary;      // the schedule-1.0 summary texts
  bool fl_page_breaks;         // "FL" lines start pages when their columns 4-8 change
  bool empty_line_after_summary_header;
  // The three column rulers of the header as the program prints them; nullptr: the
  // hundreds, tens and units of record columns 4-126, then " EDIT RULES".
  const char* const* rulers = nullptr;
  // The imputation runs' summary (SSUs and records in error, the total of the level
  // counts, no non-reporting row) instead of the schedule's.
  bool imputation_summary = false;
};

extern const ListingStyle kSchedule10Listing;
extern const ListingStyle kSchedule1Listing;

struct EditProgram {
  const char* usage;            // wrong number of arguments
  const char* format_file;      // in the current directory
  const char* format_missing;
  const char* data_open_error;
  const core::CoreBuild* build;
  const ListingStyle* style;
  const char* title;            // header line 2 of the print file
  // When set, header line 2 is this printf format instead, its %s the name of the
  // processing centre whose letter is the first character of the first data record
  // (core/centre_table.h; no match, or no record: the first centre).
  const char* centre_title = nullptr;

  core::ColumnSpan round_field;  // round and schedule columns and their text
  const char* round_value;
  std::vector<core::ColumnSpan> sort_key;
  const char* not_sorted;       // printf format: previous line, this line
  std::vector<core::ColumnSpan> dup_key;
  int dup_extra_level;          // records of this level also compare dup_extra (-1: none)
  core::ColumnSpan dup_extra;
  std::vector<core::ColumnSpan> same_key;  // find_same

  bool level1_test;             // SSUs without level 1, or with "3" in 45 of (1, 0), not edited
  int first_number;             // running numbers start here (0 or 1)
  bool bad_length_waits;        // wrong-length report with rules, then the operator's Enter

  // Output names: base + these extensions.
  const char* print_extension = ".p";
  const char* corrected_extension = ".a";
  // The format file opened after "errprn" instead of first (the imputation runs).
  bool format_file_last = false;
  // Characters a data line may have, its line end included: a longer line comes in
  // pieces, each taken as a record of its own. 0: a line is one record however long
  // (its part past the record is passed over).
  size_t line_capacity = 0;
};

extern const EditProgram kVet10;
extern const EditProgram kVet1t1;
extern const EditProgram kVet1t2;
extern const EditProgram kVet0;

}  // namespace edit
