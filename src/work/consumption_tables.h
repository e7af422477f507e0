// The fixed tables of the schedule-1.0 work files (flat1t1, flat1t2, hhwork1t1,
// hhwork1t2): state groups (of the renumbered state codes of work_file.h), consumer units, food
// groups, nutritive values of the food items, the item lists that change how an item is counted,
// and the land-class limits.
//
// Every table is constant data; nothing here keeps state.
#pragma once

#include <string_view>

namespace work {

// The state group of a renumbered code: "37" for 02, 17, 18, 19, 20, 24, 26; "38"
// for 30 to 35; an empty view otherwise (also for an empty or non-numeric code).
std::string_view state_group(std::string_view renumbered);

// Consumer units of a member of age `age` (completed years) and sex code `sex`:
// the sex-2 column for a code above 1, the sex-1 column for any other code. The
// factors are single-precision values.
float consumer_units(int age, int sex);

// Food group (1 to 9) of an item code; 0 when the code is in no group.
int food_group(int item);

// Calories, protein and fat of an item, per unit of its quantity (per unit of value
// for the items valued by expenditure), for sector '1' (first) or the other sector.
struct Nutrients {
  float kcal = 0;
  float protein = 0;
  float fat = 0;
};
// The nutritive values of item code `item`; all 0 for a code not in the table.
Nutrients nutritive_values(int item, bool sector1);
// Number of item codes the nutrient table lists (147).
int nutrient_code_count();

// Items valued by expenditure: 166, 167, 242, 268, 297, 298, 301, 304, 308.
bool valued_by_expenditure(int item);

// Items whose quantity is counted in thousandths: 200, 241, 250, 253-255, 258,
// 280-293, 302, 303, 305-326, 330, 342, 346, 351.
bool quantity_in_thousands(int item);

// Clothing items whose level-06 quantity is not multiplied by 1000: 362, 363, 372, 383.
bool level6_count_item(int item);

// Land class of a level-02 land figure `land`: the first k (1-based) for which
// land <= limit k; 0 when no limit is reached. Type 1 has six limits (9, 400, 1000,
// 2000, 4000, 999999999), type 2 seven (0 first).
int land_class(double land, bool type2);

}  // namespace work
