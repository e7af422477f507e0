/*
 * Builds code sets from comma-separated lists of three-digit item codes and defines the two
 * schedule types. Type 2's unit-priced list is type 1's with 366 added.
 */
#include "prices/price_types.h"

#include "core/fixed_width.h"

namespace prices {

CodeSet::CodeSet(std::string_view list) {
  size_t from = 0;
  // Looping up to and including list.size() reads the entry after the last comma. An empty list or
  // a trailing comma gives an empty entry, which is ignored.
  while (from <= list.size()) {
    size_t end = list.find(',', from);
    if (end == std::string_view::npos) end = list.size();
    std::string_view entry = list.substr(from, end - from);
    // Only entries of exactly three digits count, so "12" and " 200" add nothing.
    if (entry.size() == 3 && entry.find_first_not_of("0123456789") == std::string_view::npos)
      member_[static_cast<size_t>(core::parse_int(entry))] = true;
    from = end + 1;
  }
}

namespace {
#define UNIT_PRICED_TO_365                                                                   \
  "200,241,250,253,254,255,258,280,281,282,283,284,285,286,287,288,289,290,291,292,293,302," \
  "303,305,306,307,310,311,312,320,321,322,323,324,325,326,330,342,346,351,360,361,364,365"
#define UNIT_PRICED_FROM_367 "367,368,370,371,372,380,381,382,384,385,386"
}  // namespace

const ScheduleType kType1{
    .number = 1,
    .round_value = "66010",
    .unit_priced = UNIT_PRICED_TO_365 "," UNIT_PRICED_FROM_367,
};

const ScheduleType kType2{
    .number = 2,
    .round_value = "66020",
    .unit_priced = UNIT_PRICED_TO_365 ",366," UNIT_PRICED_FROM_367,
};

const char* const kSubTotalItems =
    "129,159,166,167,169,179,199,209,249,268,269,279,289,297,298,301,308,309,319,327,329,335,"
    "339,343,352,355,359,373,374,379,387,389,399";

}  // namespace prices
