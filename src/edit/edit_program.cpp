/*
 * Defines the two listing styles and the four program descriptions that the shared edit driver
 * reads. Each program points at one core build and one style: vet10 and vet0 use the schedule-10
 * ones, vet1t1 and vet1t2 the schedule-1.0 ones. Fields not set here take the header's defaults:
 * ".p" and ".a" outputs, no centre title, format file opened first, line capacity 0.
 */
#include "edit/edit_program.h"

namespace edit {

// Rule numbers as "%3d" on marker lines, 138-wide "-" and 130-wide "=" lines, and page breaks on
// "FL" lines; rulers stay unset, so the header rulers are computed from record columns 4-126.
const ListingStyle kSchedule10Listing{
    .marker_rule = "%3d",
    .generated = "GENERT\n",
    .empty_line_after_dup = false,
    .dash_line = 138,
    .equals_line = 130,
    .schedule1_summary = false,
    .fl_page_breaks = true,
    .empty_line_after_summary_header = false,
};

// Rule numbers as " %2d", with an empty line after each DUP line and after the summary header, and
// no "FL" page breaks.
const ListingStyle kSchedule1Listing{
    .marker_rule = " %2d",
    .generated = "GENRTD\n",
    .empty_line_after_dup = true,
    .dash_line = 131,
    .equals_line = 126,
    .schedule1_summary = true,
    .fl_page_breaks = false,
    .empty_line_after_summary_header = true,
};

// The duplicate key is the sort key's first two fields, so one comparison per line serves both
// tests; a level-7 record is a duplicate only if column 45 agrees too. Numbering starts at 000,
// and a wrong-length record waits for the operator.
const EditProgram kVet10{
    .usage = "Usage : vet10 datafile\n",
    .format_file = "s66100.fmt",
    .format_missing = "Format File s66100.fmt missing\n",
    .data_open_error = "Data File open error\n",
    .build = &core::kSchedule10Build,
    .style = &kSchedule10Listing,
    .title = "Round : 66th, Schedule : 10,  Subject : Auto-correction",
    .round_field = {9, 5},
    .round_value = "66100",
    .sort_key = {{4, 5}, {31, 11}, {45, 1}},
    .not_sorted = "%s\n%s\nINPUT DATA FILE NOT SORTED!!\n\nSorting Keys for 61st Round:\n\n"
                  " 4(5)  31(11) 45(1)\n",
    .dup_key = {{4, 5}, {31, 11}},
    .dup_extra_level = 7,
    .dup_extra = {45, 1},
    .same_key = {{40, 2}, {45, 2}, {47, 2}},
    .level1_test = true,
    .first_number = 0,
    .bad_length_waits = true,
};

// dup_extra_level -1 matches no level (levels start at 1), so dup_extra is never compared.
// Numbering starts at 001, and wrong-length records are reported without waiting.
const EditProgram kVet1t1{
    .usage = "Usage: vet1t1  data.imp-file\n",
    .format_file = "s660101.fmt",
    .format_missing = "Format File s660101.fmt missing\n",
    .data_open_error = "Data.imp File open error\n",
    .build = &core::kSchedule1Build,
    .style = &kSchedule1Listing,
    .title = "Round: 66th,          Schedule: 1.0, type-1           Subject: Computer Edit "
             "Programme                       ",
    .round_field = {9, 5},
    .round_value = "66010",
    .sort_key = {{4, 5}, {31, 11}},
    .not_sorted = "%s\n%s\nINPUT DATA FILE NOT SORTED!!\n\nSorting Keys for 61st Round, Sch. "
                  "1.0:\n\n 4(5)  31(11) \n",
    .dup_key = {{4, 5}, {31, 11}},
    .dup_extra_level = -1,
    .dup_extra = {1, 0},
    .same_key = {{31, 5}},
    .level1_test = true,
    .first_number = 1,
    .bad_length_waits = false,
};

// Identical to kVet1t1 apart from its texts, format file and round value.
const EditProgram kVet1t2{
    .usage = "Usage: vet1t2  data.imp-file\n",
    .format_file = "s660102.fmt",
    .format_missing = "Format File s660102.fmt missing\n",
    .data_open_error = "Data.imp File open error\n",
    .build = &core::kSchedule1Build,
    .style = &kSchedule1Listing,
    .title = "Round: 66th, Schedule: 1.0,  Subject: Computer Edit Programme                       ",
    .round_field = {9, 5},
    .round_value = "66020",
    .sort_key = {{4, 5}, {31, 11}},
    .not_sorted = "%s\n%s\nINPUT DATA FILE NOT SORTED!!\n\nSorting Keys for 61st Round, Sch. "
                  "1.0:\n\n 4(5)  31(11) \n",
    .dup_key = {{4, 5}, {31, 11}},
    .dup_extra_level = -1,
    .dup_extra = {1, 0},
    .same_key = {{31, 5}},
    .level1_test = true,
    .first_number = 1,
    .bad_length_waits = false,
};

// The round field is four columns wide here, and with level1_test off every SSU goes to the rule
// set, even one without a level-1 record.
const EditProgram kVet0{
    .usage = "Usage : vet0 datafile\n",
    .format_file = "s66000.fmt",
    .format_missing = "Format File s66000.fmt missing\n",
    .data_open_error = "Data File open error\n",
    .build = &core::kSchedule10Build,
    .style = &kSchedule10Listing,
    .title = "Round : 66th, Schedule : 0.0,  Subject : record-creation",
    .round_field = {9, 4},
    .round_value = "6600",
    .sort_key = {{4, 5}, {46, 7}},
    .not_sorted = "%s\n%s\nINPUT DATA FILE NOT SORTED!!\n\nSorting Keys for 66th Round:\n\n"
                  " 4(5)  46(7) \n",
    .dup_key = {{4, 5}, {46, 7}},
    .dup_extra_level = -1,
    .dup_extra = {1, 0},
    .same_key = {{48, 5}},
    .level1_test = false,
    .first_number = 0,
    .bad_length_waits = true,
};

}  // namespace edit
