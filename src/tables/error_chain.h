// The printing half of the standard-error chain: spread3, spread4 and spread5.
//
// Break variables of the chain: the DEF file's n, then "STRA" (stratum) and "SS"
// (sub-sample), found by name. Groups of "agg" are, by their "STRA" and "SS" texts:
// one sub-sample of one stratum (a code, a code); one stratum combined (a code, all
// "0"); all strata combined ("Z"s, all "0"); one sub-sample over all strata ("Z"s, a
// code: of no use).
//
// spread3 DEF-FILE INPUT SSFILE CODE
//   Reads "baseinf" (the eight lines of "baseinfo" and the "MULT" flag of every item,
//   "%5d" each), the printing sections of the DEF file, and classifies the items that
//   the layout shows in "#" fields (classify_items). Writes the sixteen-line
//   "baseinfo". Then for every group of INPUT: drops it when "STRA" is all "Z" and
//   "SS" not all "0"; computes the break-level expressions except the ratio
//   definitions (with EXVALnn from "EXTERN.VAL", searched on the DEF file's break
//   texts; a group without its record there is dropped); writes it to "estimate.val"
//   with "STRA" made all "0" when "STRA" is all "Z", else to SSFILE.
//
// spread4 DEF-FILE INPUT OUTPUT CODE
//   Over INPUT (sorted on the whole key: each stratum's combined group before its
//   sub-sample groups): a combined group ("SS" value 0) is held as the stratum's
//   estimate e; each following group of the same stratum and break texts gives a
//   deviation record (its key, cells minus e); at the next combined group and at the
//   end, a count record (the held key with "SS" made all "0", every cell the number of
//   deviation records).
//   A sub-sample group without its stratum's combined group is skipped, and no count
//   record is written for a stratum that had no combined group.
//
// spread5 DEF-FILE INPUT PRINTFILE CODE
//   Over INPUT (deviations, counts and the overall estimates of "estimate.val",
//   sorted on the whole key): a record with "STRA" value 0 holds the overall
//   estimates E of a break combination; a count record sets D = n(n-1) (1 for n <= 1);
//   a deviation record d adds, per estimated total cell, (d/E)^2 / D, per ratio cell
//   (d_a/E_a - d_b/E_b)^2 / D (a quotient with E 0 counts 0), and sets every other
//   cell, and those of items whose "MULT" flag is 0, to E. The table of the
//   combination shows 100 x the square root of each sum for totals and ratios of
//   items with "MULT" flag 1 (a ratio whose numerator never moved: 0), with 2
//   decimals in a field one wider than written; "@" fields without a description
//   show the code. The SDR file and the tables as CSV (PRINTFILE + ".csv") are written
//   as crossprint writes them; a CSV file that cannot be written is reported like the
//   print file.
//
// Messages (print_texts.h, spread_texts.h): usage (-1); "Base-Info file open error
// !\n" ("baseinf" in spread3, "baseinfo" in spread4 and spread5), "Last Base-Info
// file open error !\n" (spread3 writing "baseinfo"), "Definition-file open error
// !\n", "Input-file open error !\n", "Out-file open error !\n", "SDR-file open error
// !\n", "EXTERN.VAL file open error !\n", all status 1; outputs naming an input are
// refused (core/output_policy.h).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tables/baseinfo.h"
#include "tables/break_expressions.h"
#include "tables/table_printer.h"

namespace tables {

// What the chain knows of each table item.
struct ItemClass {
  enum Type { kNone = 0, kTotal = 1, kRatio = 4 };
  int mult = 0;  // its arithmetic uses "MULT" (or it is a ratio of such items)
  int type = kNone;
  // Numerator and denominator: item code (300 + number) and subscripts (999: the
  // printed cell's own); 0 where not set.
  int numerator = 0, num_s1 = 0, num_s2 = 0;
  int denominator = 0, den_s1 = 0, den_s2 = 0;
};

// Classifies the items (mult filled in from "baseinf"): for every item shown in a
// "#" field, in layout order, while it has no type, the break-level expressions
// from the last to the first that assign it: at each "/" the nearest operand with
// "MULT" flag 1 to the left and to the right, neither search passing a "+" or "-";
// when both are found and the field's subscripts are inside the expression's
// dimensions (a dimension of 1 takes any), the item is a ratio of the two (its
// "MULT" flag set) and the expression a ratio definition (ratio_definitions);
// otherwise an estimated total. Then every item without a type whose "MULT" flag
// is 1 is an estimated total of itself (999, 999).
void classify_items(const BaseInfo& info, const BreakExpressions& expressions,
                    const std::vector<TablePrinter::CellField>& fields,
                    std::vector<ItemClass>& items, std::vector<bool>& ratio_definitions);

// The sixteen lines of "baseinfo" of the chain.
std::string chain_baseinfo_text(const BaseInfo& info, const std::vector<ItemClass>& items);
// Reads them (a malformed file stops with "Base-Info file format error !\n", -1).
BaseInfo read_chain_baseinfo(std::FILE* file, std::vector<ItemClass>& items);

struct SpreadArgs {
  std::string def_file;
  std::string input;
  std::string output;  // SSFILE, OUTPUT or PRINTFILE
  std::string code;
};

void run_spread3(const SpreadArgs& args);
void run_spread4(const SpreadArgs& args);
void run_spread5(const SpreadArgs& args);

}  // namespace tables
