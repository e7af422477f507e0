/*
 * Checks the work lookup tables case by case: state groups by two-character code, consumer units
 * by age and sex, food groups by item code, nutritive values per item and sector, the item lists
 * for quantities and counts, and land classes. Each test walks an array of inputs and expected
 * results and puts the input into the failure message. Floats are compared exactly, so a table
 * value must equal its float literal bit for bit.
 */
#include "work/consumption_tables.h"

#include <gtest/gtest.h>

namespace {

using namespace work;

TEST(ConsumptionTables, StateGroups) {
  for (const char* code : {"02", "17", "18", "19", "20", "24", "26"})
    EXPECT_EQ(state_group(code), "37") << code;
  for (const char* code : {"30", "31", "35"}) EXPECT_EQ(state_group(code), "38") << code;
  // Codes outside both groups give an empty string, and so do blank, empty and non-digit codes
  // ("3a").
  for (const char* code : {"01", "03", "29", "36", "  ", "", "3a"})
    EXPECT_TRUE(state_group(code).empty()) << code;
}

// Each age band is tried at its lowest age with sex 1 and its highest with sex 2. Ages below 0
// fall in the first band (-3 gives 0.43, as 0 does), and 999 falls in the last.
TEST(ConsumptionTables, ConsumerUnitsByAgeBandAndSex) {
  struct Case {
    int age, sex;
    float units;
  } cases[] = {
      {-3, 1, 0.43f},
      {0, 2, 0.43f},
      {1, 1, 0.54f},
      {3, 2, 0.54f},
      {4, 1, 0.72f},
      {9, 2, 0.87f},
      {10, 1, 1.03f},
      {12, 2, 0.93f},
      {13, 1, 0.97f},
      {15, 2, 0.80f},
      {16, 1, 1.02f},
      {19, 2, 0.75f},
      {20, 1, 1.00f},
      {39, 2, 0.71f},
      {40, 1, 0.95f},
      {49, 2, 0.68f},
      {50, 1, 0.90f},
      {59, 2, 0.64f},
      {60, 1, 0.80f},
      {69, 2, 0.51f},
      {70, 1, 0.70f},
      {999, 2, 0.50f},
      // Sex codes: above 1 is the second column, anything else (blank: 0) the first.
      {30, 0, 1.00f},
      {30, 3, 0.71f},
      {30, 9, 0.71f},
  };
  // The result is compared as a float with no tolerance, so the table must hold these exact float
  // values.
  for (const Case& c : cases)
    EXPECT_EQ(consumer_units(c.age, c.sex), c.units) << c.age << " " << c.sex;
}

// Items inside another group's range take their own group: 164 gives 8 and 166 gives 9, though 160
// and 167 give 7. Gaps such as 123, 189 and 335 give group 0.
TEST(ConsumptionTables, FoodGroupsAtTheirBoundaries) {
  struct Case {
    int item, group;
  } cases[] = {{100, 0}, {101, 1}, {122, 1}, {123, 0}, {139, 2}, {210, 2}, {217, 2},
               {218, 5}, {170, 3}, {174, 3}, {140, 4}, {153, 4}, {253, 5}, {254, 4},
               {255, 5}, {270, 4}, {272, 5}, {275, 4}, {277, 5}, {296, 5}, {200, 6},
               {206, 6}, {160, 7}, {167, 7}, {164, 8}, {190, 8}, {194, 8}, {166, 9},
               {280, 9}, {295, 9}, {297, 9}, {334, 9}, {335, 0}, {189, 0}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(food_group(c.item), c.group) << c.item;
}

TEST(ConsumptionTables, NutrientTableHas147CodesInSinglePrecision) {
  EXPECT_EQ(nutrient_code_count(), 147);
  Nutrients rice = nutritive_values(102, true);
  EXPECT_EQ(rice.kcal, 3460.0f);
  EXPECT_EQ(rice.protein, 75.0f);
  EXPECT_EQ(rice.fat, 5.0f);
  // Items valued by expenditure have a value per sector.
  Nutrients urban = nutritive_values(166, false), rural = nutritive_values(166, true);
  EXPECT_EQ(rural.kcal, 10.9f);
  EXPECT_EQ(urban.kcal, 9.8f);
  EXPECT_EQ(rural.protein, 0.65f);
  EXPECT_EQ(urban.fat, 1.63f);
  EXPECT_EQ(nutritive_values(268, false).kcal, 8.2f);
  EXPECT_EQ(nutritive_values(254, true).fat, 62.4f);
  EXPECT_EQ(nutritive_values(334, false).kcal, 380.0f);
  // An item without a nutrient entry gives 0 kcal, not a failure.
  for (int missing : {109, 119, 149, 153, 289, 291, 309, 313, 335, 339})
    EXPECT_EQ(nutritive_values(missing, true).kcal, 0.0f) << missing;
  for (int item : {166, 167, 242, 268, 297, 298, 301, 304, 308})
    EXPECT_TRUE(valued_by_expenditure(item));
  // 300 lies between listed items (298, 301) but is not itself on the list.
  EXPECT_FALSE(valued_by_expenditure(300));
}

TEST(ConsumptionTables, QuantityListsAndLandClasses) {
  for (int item : {200, 241, 250, 253, 255, 258, 280, 293, 302, 303, 305, 326, 330, 342, 346, 351})
    EXPECT_TRUE(quantity_in_thousands(item)) << item;
  for (int item : {201, 252, 256, 279, 294, 304, 327, 331, 341, 350})
    EXPECT_FALSE(quantity_in_thousands(item)) << item;
  for (int item : {362, 363, 372, 383}) EXPECT_TRUE(level6_count_item(item));
  EXPECT_FALSE(level6_count_item(360));

  // Type 2 is type 1 plus one at every limit. Below 0 counts as 0. At 1e9, past the last limit,
  // both give 0, while 999999999 still gives 6 and 7.
  struct Case {
    double land;
    int type1, type2;
  } cases[] = {{-5, 1, 1},   {0, 1, 1},    {1, 1, 2},         {9, 1, 2},
               {10, 2, 3},   {400, 2, 3},  {401, 3, 4},       {2000, 4, 5},
               {4000, 5, 6}, {4001, 6, 7}, {999999999, 6, 7}, {1e9, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(land_class(c.land, false), c.type1) << c.land;
    EXPECT_EQ(land_class(c.land, true), c.type2) << c.land;
  }
}

}  // namespace
