// The run of the table printer (crossprint): reads "baseinfo", the printing
// sections of the DEF file and the sorted accumulation file, computes the
// break-level expressions of every group and prints its table.
// Writes PRINTFILE, its "sdr" file and the tables as CSV, PRINTFILE + ".csv"
// (table_printer.h): a CSV file that cannot be created or written is reported like
// the print file ("Out-file open error !\n", "Out-file write error !\n", status 1),
// and one whose name is an input's is refused (core::refuse_overwrite). A
// "baseinfo" whose cells differ in number from the code argument's total stops
// with "Base-Info file format error !\n" (status -1).
#pragma once

#include <optional>
#include <string>

namespace tables {

struct PrintRunArgs {
  std::string def_file;
  std::string input;
  std::string print_file;
  std::string code;  // total cells (4 digits), cells per line (3), cell width (2)
  std::optional<std::string> external_file;
  std::string external_breaks;  // k, the break variables of the external file
};

// The "sdr" file of a print file: "sdr" before its name, in its folder.
std::string sdr_name(const std::string& print_file);

// Runs the printer in the current folder; throws core::Failure.
void run_crossprint(const PrintRunArgs& args);

}  // namespace tables
