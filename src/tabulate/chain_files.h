// What the first pass hands on to the rest of the chain: the record geometry and
// its code and lengths arguments, "baseinfo", the sort-key files and "dtab2.bat".
//
//   - Geometry (acum_record.h): total cells (at most 9999), cells per line (the
//     total, at most 250), break length B (sum of the break lengths), record length
//     B + 4 + 32 x cells per line (the line end counted as one byte); the code and
//     lengths arguments that carry it (the printer gets the first nine characters
//     of the code argument).
//   - "baseinfo": eight lines (counts; break names "%-10s"; break lengths "%5d";
//     item names "%-10s"; identifiers 100, 101, ...; first dimensions; second
//     dimensions; decimals, all "%5d"), written before the record loop.
//   - Sort keys start(length), 1-based in the accumulation record: "sortkey<r>" for
//     r from n-2 down to 1 orders by the variables before r, those after r, r, then the
//     line number; "sortkey0" by the variables after 0, variable 0, the line number;
//     "sortkey" by 1(B+3).
//   - "dtab2.bat": roll-up of the last break variable from "acum", then for each
//     earlier variable a sort with its key file, a roll-up, "type" and "del" steps;
//     the final sort into "agg"; the printer line. Builds differ as builds.h says.
// File failures: "Base-Info open error !\n", "Sortkey-file open error !\n",
// "Batch-file open error\n", all with status 1.
#pragma once

#include <string>
#include <vector>

#include "tabulate/acum_record.h"
#include "tabulate/builds.h"
#include "tabulate/definition.h"

namespace tabulate {

// The geometry of the records of def: its total cells and its break lengths.
Geometry geometry_of(const Definition& def);

// The one line of key file "sortkey<r>" (r from 0 to n-2), and of "sortkey".
std::string sortkey_line(const Geometry& g, int r);
std::string final_sortkey_line(const Geometry& g);

// The text of "baseinfo".
std::string baseinfo_text(const Definition& def);
void write_baseinfo(const Definition& def, const std::string& path = "baseinfo");

struct BatchRequest {
  std::string def_file;
  std::string print_file;
  bool external = false;  // five arguments were given
  std::string external_file;
  std::string external_breaks;
};

// The text of "dtab2.bat".
std::string batch_text(const Geometry& g, const BatchRequest& request, const Build& build);

// Writes "dtab2.bat" and the key files in the current directory.
void write_batch_and_keys(const Geometry& g, const BatchRequest& request, const Build& build);

}  // namespace tabulate
