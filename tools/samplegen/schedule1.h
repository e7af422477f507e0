// Schedule 1.0 (consumer expenditure), type 1 and type 2: one clean household at a
// time, its records in the order of the data file (4(5) 31(11)).
//
// Columns (as share/round66/s660101.fmt and s660102.fmt describe them, the two types
// alike): 9-13 "66010" / "66020"; 35-36 level; 37-41 item (0 on levels 1-3, the
// member's serial on level 4, the item code on levels 5-9, so 39-41 is the code
// and 41 its last digit).
//   level 1: 42-43 informant, 44 response, 45 survey code (1, or 2 substitute),
//     46 reason of substitution, 47-52 date of survey and 53-58 date of despatch
//     (ddmmyy), 59-61 minutes, 62, 63, 64 codes; type 2: 65-86 up to four month
//     codes, 87 a code.
//   level 2: 42-43 household size, 44-48 industry (NIC-2004), 49-51 occupation
//     (NCO-2004), 52 household type, 53 religion, 54 social group, 55 land owned
//     (1 yes, 2 no), 56 its kind (only when 55 is 1); land in 0.001 hectare:
//     57-64 owned, 65-72 leased in, 73-80 leased out, 81-88 irrigated (at most
//     owned), 89-96 possessed (owned + leased in - leased out), 97-104 cultivated,
//     105-112 possessed and not cultivated.
//   level 3: 42-43 meals a day (02, 03), 44 cooking fuel, 45 lighting (9 none,
//     never with rent item 520), 46 dwelling, 47 ration card, 52 its type, 53-60 and
//     61-68 the monthly expenditure per head x 100 ("%8.0f"), as reported and with
//     the 365-day figures brought to 30 days.
//   level 4: 42 relation, 43 sex, 44-46 age, 47 marital status, 48-49 education,
//     50-51 days away, 52 meals a day, and over 30 days 53-55 meals from school,
//     56-58 from the employer, 59-61 away from home in all, 62-64 at home, 65-67 in
//     all.
//   levels 5 (items 101-359) and 6 (360-399), last 30 days: 42-50 and 51-58
//     quantity and value home-produced, 59-67 and 68-75 quantity and value in all,
//     76 source (1 bought, 2 home-produced, 3 both, 4-6 and 9 others); type 2
//     reports items 190-339 over 7 days.
//   level 7 (400-419): 51-58 value over 365 days, 68-75 over 30 days, 76 source.
//   level 8 (420-549): 42-49 value over 30 days.
//   level 9 (550-659): over 30 days 43-45 number, 46 hire purchase (1, 2), 47-54,
//     55-62, 63-70 values (first-hand, second-hand, repairs) and 71-78 their sum;
//     over 365 days 79-81 number, 82 code, 83-90, 91-98, 102-109 values and
//     110-117 their sum.
// A group's sub-total item carries the sums of its items (summed_fields); the
// quantities and values agree with the price list (prices.h).
#pragma once

#include <memory>

#include "tools/samplegen/frame.h"
#include "tools/samplegen/household.h"

namespace samplegen {

// Columns of schedule-1.0 records that more than one step uses.
namespace s1 {
constexpr int kHouseholdSize = 42;  // level 2, 42(2)
constexpr int kLandCode = 55;       // level 2, 55(1): 1 owns land, 2 none
constexpr int kLandKind = 56;       // level 2, 56(1)
constexpr int kLandOwned = 57;      // level 2, 57(8)
constexpr int kIrrigated = 81;      // level 2, 81(8)
constexpr int kLighting = 45;       // level 3, 45(1)
constexpr int kExpenditure = 53;    // level 3, 53(8) and 61(8)
constexpr int kHomeQuantity = 42;   // levels 5-7, 42(9)
constexpr int kHomeValue = 51;      // levels 5-7, 51(8)
constexpr int kQuantity = 59;       // levels 5-7, 59(9)
constexpr int kValue = 68;          // levels 5-7, 68(8)
constexpr int kSource = 76;         // levels 5-7, 76(1)
constexpr int kValue8 = 42;         // level 8, 42(8)
constexpr int kNumber30 = 43;       // level 9, 43(3)
constexpr int kHire = 46;           // level 9, 46(1)
constexpr int kTotal30 = 71;        // level 9, 71(8)
constexpr int kNumber365 = 79;      // level 9, 79(3)
constexpr int kTotal365 = 110;      // level 9, 110(8)
}  // namespace s1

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

// The fields (column, width) that the sub-total item `total` carries as the sums of
// its group's items; returns how many (at most 8).
struct Field {
  int col, width;
};
int summed_fields(int total, Field* out);

// Recomputes every sub-total record of the household from its group's items and
// the level-3 expenditure per head from the items, as a clean household has them.
void settle_totals(Household& hh, int type);

}  // namespace samplegen
