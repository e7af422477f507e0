// Schedule 1.0 (consumer expenditure), type 1 and type 2: one clean household at a
// time, its records in the order of the data file (4(5) 31(11)).
//
// Columns (type 1 and type 2 alike unless said): 9-13 "66010" / "66020"; 35-36
// level; 37-41 item (0 on levels 1-3, the member's serial on level 4, the item
// code on levels 5-9, so 39-41 is the code and 41 its last digit).
//   level 1: 42-43 informant, 44 response, 45 survey code (1, or 2 substitute),
//     46 reason of substitution, 47-52 date of survey and 53-58 date of despatch
//     (ddmmyy), 59-61 minutes, 62, 63, 64 codes; type 2: 65-86 eleven month codes,
//     87 a code.
//   level 2: 42-43 household size, 44-48 industry (NIC-2004), 49-51 occupation
//     (NCO-2004), 52 household type, 53 religion, 54 social group, 55 land owned
//     (1 yes, 2 no), 56 its kind (only when 55 is 1); land in 0.001 hectare:
//     57-64 owned A, 65-72 leased in B, 73-80 otherwise possessed C, 81-88 leased
//     out D (at most A), 89-96 possessed A + B + C - D, 97-104 cultivated, 105-112
//     irrigated.
//   level 3: 42-43, 44, 45 (dwelling: 2 hired, with rent item 520), 46, 47 codes,
//     48-51 meals served to others, 52 a code, 53-60 and 61-68 monthly expenditure
//     per head (x 100, as reported and in 30-day terms).
//   level 4: 42 relation, 43 sex, 44-46 age, 47 marital status, 48-49 education,
//     50-51 days away, 52 a code 0-3, 53-62 five meal counts.
//   level 5 (items 101-359): 42-50 and 51-58 quantity and value home-produced,
//     59-67 and 68-75 quantity and value consumed, 76 source (1 purchase, 2 home,
//     3 both, 4-6 and 9 others); type 2 reports items 190-339 over 7 days.
//   level 6 (360-399): type 1 42-50 / 51-58 quantity and value over 30 days, 59-67 /
//     68-75 over 365 days; type 2 42-50 / 51-58 over 365 days.
//   level 7 (400-419): type 1 42-49 value over 30 days, 50-57 over 365 days; type 2
//     42-49 over 365 days.
//   level 8 (420-549): 42-49 value over 30 days.
//   level 9 (550-659): type 1: over 30 days 43-45 number, 46 hand (1 first, 2
//     second), 47-54, 55-62, 63-70 values and 71-78 their sum; over 365 days 79-81
//     number, 82 hand, 83-90, 91-98, 102-109 values and 110-117 their sum. Type 2:
//     43-45 number, 46 hand, 47-54, 55-62, 66-73 values and 74-81 their sum, over
//     365 days.
// A group's sub-total item carries the sums of its items' values (and quantities
// where the group's items share one kind of quantity); quantities and values agree
// with the price list (prices.h).
#pragma once

#include <memory>

#include "tools/samplegen/frame.h"
#include "tools/samplegen/household.h"

namespace samplegen {

class Schedule1Writer {
 public:
  Schedule1Writer(const Frame& frame, int type, uint64_t seed);
  ~Schedule1Writer();
  Schedule1Writer(const Schedule1Writer&) = delete;
  Schedule1Writer& operator=(const Schedule1Writer&) = delete;

  void write(const FsuPlan& fsu, int segment, int sss, int number, Household& out);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// The value fields of a level-5 to level-9 record (column, width) that a sub-total
// carries, for schedule type `type`; `with_quantities` adds the quantity fields.
struct Field {
  int col, width;
};
int summed_fields(int level, int type, bool with_quantities, Field* out);

// Recomputes every sub-total record of the household from its group's items and
// the level-3 expenditure per head from the items, as a clean household has them.
void settle_totals(Household& hh, int type);

}  // namespace samplegen
