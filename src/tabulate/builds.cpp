/*
 * Defines the five Build descriptions that run_first_pass takes, as constant aggregates whose
 * designated initializers follow the field order of Build. Three usage texts are shared among
 * them: the four-line text of crossrun and crossrun-b, the one-line text of crossrun-a and
 * spread1, and the crosspool text, which differs only in the program name. Builds that leave out
 * kind keep its default, PassKind::kTables.
 */
#include "tabulate/builds.h"

namespace tabulate {

namespace {

// Usage text of the builds that accept three or five arguments; it gives the external file's
// record layout of a break combination, a 2-byte count and 15-byte values.
constexpr char kUsageFive[] =
    "Usage : crossrun DEF-FILE  WRKFILE  PRINTFILE  [EXTERNAL-FILE  (No.of brkvar in Ex-file) ]\n"
    "Layout of EXTERN-file :\n brkcomb(brklen bytes), count(2 bytes), externvalu(15 bytes each)\n"
    "For example, 5th ext-value to be referred as EXVAL05 in BXP\n"
    "External file should be sorted on brkcomb\n";

// One-line usage text for builds that take exactly three arguments.
constexpr char kUsageThree[] = "USAGE : crossrun DEF-FILE  WRKFILE  PRINTFILE\n";

// Same text as kUsageFive but naming crosspool.
constexpr char kUsagePooled[] =
    "Usage : crosspool DEF-FILE  WRKFILE  PRINTFILE  [EXTERNAL-FILE  (No.of brkvar in Ex-file) ]\n"
    "Layout of EXTERN-file :\n brkcomb(brklen bytes), count(2 bytes), externvalu(15 bytes each)\n"
    "For example, 5th ext-value to be referred as EXVAL05 in BXP\n"
    "External file should be sorted on brkcomb\n";

}  // namespace

// The only build with both ssc and printer_external set, so with five arguments its printer line
// also passes the external file and its break count. In the sort formats, "%05d" pads the record
// length to five digits, e.g. 132 becomes "00132".
const Build kCrossrun = {
    .name = "crossrun",
    .five_args = true,
    .usage = kUsageFive,
    .running_line = true,
    .ssc = true,
    .names = NameRule::kExact,
    .max_classes = 90,
    .oldest_class_rules = false,
    .once_scalars_only = false,
    .first_line = "",
    .roll_sort = "%skeyorder  -r%05d -o%s %s < %s\n",
    .final_sort = "%skeyorder -r%05d -oagg %s < %s\n",
    .del_in_steps = true,
    .printer_external = true,
    .last_lines = "",
};

// Differs from crossrun only in ssc and printer_external, so its printer line is always the short
// one.
const Build kCrossrunB = {
    .name = "crossrun-b",
    .five_args = true,
    .usage = kUsageFive,
    .running_line = true,
    .ssc = false,
    .names = NameRule::kExact,
    .max_classes = 90,
    .oldest_class_rules = false,
    .once_scalars_only = false,
    .first_line = "",
    .roll_sort = "%skeyorder  -r%05d -o%s %s < %s\n",
    .final_sort = "%skeyorder -r%05d -oagg %s < %s\n",
    .del_in_steps = true,
    .printer_external = false,
    .last_lines = "",
};

// With del_in_steps false, the intermediate files of each roll-up step stay until last_lines
// deletes them after the printer line; both sorts call keyorder-a instead of keyorder.
const Build kCrossrunA = {
    .name = "crossrun-a",
    .five_args = false,
    .usage = kUsageThree,
    .running_line = false,
    .ssc = false,
    .names = NameRule::kPrefix,
    .max_classes = 100,
    .oldest_class_rules = true,
    .once_scalars_only = true,
    .first_line = "@echo off\n",
    .roll_sort = "%skeyorder-a -r%05d -o%s %s < %s\n",
    .final_sort = "%skeyorder-a -r%05d -oagg %s < %s\n",
    .del_in_steps = false,
    .printer_external = false,
    .last_lines = "del acum\ndel agg\ndel ac?.s\ndel ac?\ndel sortkey?\n",
};

// crossrun-b with the pooled-sample questions and multiplier.
const Build kCrosspool = {
    .name = "crosspool",
    .five_args = true,
    .usage = kUsagePooled,
    .running_line = true,
    .ssc = false,
    .names = NameRule::kExact,
    .max_classes = 90,
    .oldest_class_rules = false,
    .once_scalars_only = false,
    .first_line = "",
    .roll_sort = "%skeyorder  -r%05d -o%s %s < %s\n",
    .final_sort = "%skeyorder -r%05d -oagg %s < %s\n",
    .del_in_steps = true,
    .printer_external = false,
    .last_lines = "",
    .kind = PassKind::kPooled,
};

// The standard-error first pass; its usage line names crossrun, as operators' scripts
// expect it. Its batch is its own (pass_variants.h), not the fields above.
const Build kSpread1 = {
    .name = "spread1",
    .five_args = false,
    .usage = kUsageThree,
    .running_line = false,
    .ssc = false,
    .names = NameRule::kExact,
    .max_classes = 90,
    .oldest_class_rules = false,
    .once_scalars_only = false,
    .first_line = "",
    .roll_sort = "",
    .final_sort = "",
    .del_in_steps = true,
    .printer_external = false,
    .last_lines = "",
    .kind = PassKind::kStandardErrors,
};

}  // namespace tabulate
