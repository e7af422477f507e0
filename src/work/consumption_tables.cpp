/*
 * Holds fixed lookup tables for consumption records and answers queries on item codes, ages,
 * states and land. The code ranges of the nutrient, food-group, thousands and expenditure tables
 * are unfolded once, on the first call to items(), into an ItemIndex with one slot per code from 0
 * to 999. Each later item query is then a bounds check and an array read. Codes outside 0..999 get
 * group 0, a default Nutrients or false. Ages, states and land are answered by searching or
 * switching on their own tables, without the index.
 */
#include "work/consumption_tables.h"

#include <array>

namespace work {

namespace {

struct UnitBand {
  // Bands are searched in order, so each band starts just above the previous band's last_age.
  int last_age;  // the band covers ages up to and including this one
  float sex1, sex2;
};
// Trace: consumer_units(14, 2) passes the bands ending at 0, 3, 6, 9 and 12 and stops at 15,
// giving 0.80.
constexpr UnitBand kUnits[] = {
    {0, 0.43f, 0.43f},  {3, 0.54f, 0.54f},  {6, 0.72f, 0.72f},  {9, 0.87f, 0.87f},
    {12, 1.03f, 0.93f}, {15, 0.97f, 0.80f}, {19, 1.02f, 0.75f}, {39, 1.00f, 0.71f},
    {49, 0.95f, 0.68f}, {59, 0.90f, 0.64f}, {69, 0.80f, 0.51f},
};
// Used for any age above 69, where no band in kUnits matches; its last_age is never read.
constexpr UnitBand kUnitsFrom70 = {0, 0.70f, 0.50f};

struct Range {
  int first, last;
};
struct GroupRange {
  int first, last, group;
};
// A code in no range has group 0. Code 184, for example, has nutrient values but no group, so
// food_group(184) is 0.
constexpr GroupRange kFoodGroups[] = {
    {101, 122, 1}, {139, 139, 2}, {210, 217, 2}, {170, 174, 3}, {140, 153, 4}, {254, 254, 4},
    {270, 271, 4}, {273, 275, 4}, {218, 253, 5}, {255, 268, 5}, {272, 272, 5}, {276, 277, 5},
    {296, 296, 5}, {200, 206, 6}, {160, 163, 7}, {167, 167, 7}, {164, 165, 8}, {190, 194, 8},
    {166, 166, 9}, {280, 295, 9}, {297, 334, 9},
};

// Nutritive values: codes first..last, sector '1' values, other-sector values
// (equal except for the items valued by expenditure).
struct NutrientRow {
  int first, last;
  Nutrients sector1, sector2;
};
// Expands to two braced initializers with the same values, filling both sector1 and sector2 of a
// row.
#define SAME(k, p, f) \
  {k, p, f}, { k, p, f }
// Codes absent here, such as 109 or 149, are not marked listed, so nutrient_code_count does not
// count them.
constexpr NutrientRow kNutrients[] = {
    {101, 102, SAME(3460, 75, 5)},
    {103, 103, SAME(3460, 66, 12)},
    {104, 105, SAME(3250, 75, 1)},
    {106, 106, SAME(3460, 75, 5)},
    {107, 108, SAME(3410, 121, 17)},
    {110, 110, SAME(3480, 110, 9)},
    {111, 111, SAME(3480, 104, 8)},
    {112, 112, SAME(3520, 87, 4)},
    {113, 113, SAME(2450, 78, 7)},
    {114, 114, SAME(3460, 118, 15)},
    {115, 115, SAME(3490, 104, 19)},
    {116, 116, SAME(3032, 97, 42)},
    {117, 117, SAME(3420, 111, 36)},
    {118, 118, SAME(3360, 115, 13)},
    {120, 120, SAME(2615, 97, 34)},
    {121, 121, SAME(3280, 73, 13)},
    {122, 122, SAME(2615, 97, 34)},
    {139, 139, SAME(2090, 28, 3)},
    {140, 140, SAME(3350, 223, 17)},
    {141, 142, SAME(3720, 208, 56)},
    {143, 143, SAME(3480, 245, 12)},
    {144, 144, SAME(3430, 251, 7)},
    {145, 145, SAME(3470, 240, 14)},
    {146, 146, SAME(3150, 197, 11)},
    {147, 147, SAME(3450, 282, 6)},
    {148, 148, SAME(3400, 220, 12)},
    {150, 150, SAME(3600, 171, 53)},
    {151, 152, SAME(3400, 220, 12)},
    {160, 160, SAME(1000, 40, 70)},
    {161, 161, SAME(3570, 380, 1)},
    {162, 162, SAME(4960, 258, 267)},
    {163, 163, SAME(600, 31, 40)},
    {164, 164, SAME(9000, 0, 1000)},
    {165, 165, SAME(7290, 0, 810)},
    {166, 166, {10.9f, 0.65f, 1.81f}, {9.8f, 0.59f, 1.63f}},
    {167, 167, {55.2f, 1.81f, 3.62f}, {49.7f, 1.63f, 3.26f}},
    {170, 171, SAME(3980, 1, 0)},
    {172, 172, SAME(3830, 4, 1)},
    {173, 173, SAME(3980, 1, 0)},
    {174, 174, SAME(3190, 3, 0)},
    {184, 184, SAME(1140, 0, 0)},
    {190, 194, SAME(9000, 0, 1000)},
    {200, 200, SAME(100, 8, 8)},
    {201, 201, SAME(1050, 140, 20)},
    {202, 202, SAME(1180, 214, 36)},
    {203, 203, SAME(1140, 226, 26)},
    {204, 204, SAME(0, 187, 44)},
    {205, 205, SAME(1090, 259, 6)},
    {206, 206, SAME(900, 180, 10)},
    {210, 210, SAME(970, 16, 1)},
    {211, 211, SAME(550, 15, 1)},
    {212, 212, SAME(170, 7, 1)},
    {213, 213, SAME(480, 9, 2)},
    {214, 214, SAME(290, 5, 2)},
    {215, 215, SAME(430, 17, 1)},
    {216, 216, SAME(1200, 12, 3)},
    {217, 217, SAME(970, 30, 1)},
    {218, 218, SAME(250, 14, 1)},
    {220, 220, SAME(120, 2, 1)},
    {221, 221, SAME(400, 18, 6)},
    {222, 222, SAME(130, 4, 1)},
    {223, 223, SAME(200, 20, 3)},
    {224, 224, SAME(170, 5, 1)},
    {225, 225, SAME(180, 5, 3)},
    {226, 226, SAME(270, 7, 2)},
    {227, 227, SAME(300, 26, 4)},
    {228, 228, SAME(270, 18, 1)},
    {230, 230, SAME(240, 14, 3)},
    {231, 231, SAME(350, 19, 2)},
    {232, 232, SAME(260, 20, 7)},
    {233, 233, SAME(244, 16, 1)},
    {234, 234, SAME(200, 9, 2)},
    {235, 235, SAME(930, 72, 1)},
    {236, 236, SAME(290, 290, 6)},
    {237, 237, SAME(240, 13, 3)},
    {238, 238, SAME(640, 14, 2)},
    {240, 240, SAME(510, 26, 3)},
    {241, 241, SAME(10, 0.2f, 0.2f)},
    {242, 242, {70.6f, 1.81f, 0.36f}, {63.6f, 1.63f, 0.33f}},
    {250, 250, SAME(116, 1.2f, 0.3f)},
    {251, 251, SAME(880, 19, 1)},
    {252, 252, SAME(160, 2, 2)},
    {253, 253, SAME(460, 4, 1)},
    {254, 254, SAME(660, 6.7f, 62.4f)},
    {255, 255, SAME(60, 3.5f, 0.25f)},
    {256, 256, SAME(510, 9, 3)},
    {257, 257, SAME(1150, 47, 3)},
    {258, 258, SAME(50, 1, 1)},
    {259, 259, SAME(0, 0, 1)},
    {260, 260, SAME(320, 6, 0)},
    {261, 261, SAME(740, 6, 4)},
    {262, 262, SAME(170, 3, 2)},
    {263, 263, SAME(520, 6, 2)},
    {264, 264, SAME(530, 18, 2)},
    {265, 265, SAME(610, 11, 2)},
    {266, 266, SAME(590, 2, 5)},
    {267, 267, SAME(710, 5, 3)},
    {268, 268, {9, 0.36f, 0.09f}, {8.2f, 0.33f, 0.08f}},
    {270, 270, SAME(6620, 68, 623)},
    {271, 271, SAME(5670, 253, 401)},
    {272, 272, SAME(3170, 25, 4)},
    {273, 273, SAME(5690, 212, 469)},
    {274, 274, SAME(6870, 156, 645)},
    {275, 275, SAME(4100, 108, 300)},
    {276, 276, SAME(3080, 18, 3)},
    {277, 277, SAME(3060, 16, 7)},
    {280, 280, SAME(1.45f, 0.06f, 0)},
    {281, 281, SAME(0.67f, 0.02f, 0.1f)},
    {282, 282, SAME(3.49f, 0.06f, 0.05f)},
    {283, 283, SAME(3.04f, 0.11f, 0.07f)},
    {284, 284, SAME(2.46f, 0.16f, 0.06f)},
    {285, 285, SAME(2.83f, 0.03f, 0)},
    {286, 286, SAME(0.8f, 0.08f, 0.02f)},
    {287, 287, SAME(4.5f, 0.2f, 0.4f)},
    {288, 288, SAME(3.6f, 0.14f, 0.19f)},
    {290, 290, SAME(27, 0.3f, 0.04f)},
    {292, 292, SAME(40, 0.8f, 0.08f)},
    {295, 295, SAME(320, 2, 0)},
    {296, 296, SAME(250, 15, 4)},
    {297, 297, {19, 0.09f, 0.72f}, {17.1f, 0.08f, 0.65f}},
    {298, 298, {53.4f, 0.72f, 0.27f}, {48.1f, 0.65f, 0.24f}},
    {300, 300, SAME(5000, 65, 24)},
    {301, 301, {35.3f, 0.28f, 1.81f}, {31.8f, 0.25f, 1.63f}},
    {302, 303, SAME(1200, 25, 20)},
    {304, 304, {46.1f, 1.27f, 1.81f}, {41.6f, 1.14f, 1.63f}},
    {305, 305, SAME(4, 0.1f, 0.3f)},
    {306, 306, SAME(0.6f, 0.03f, 0)},
    {307, 307, SAME(2.5f, 0.01f, 0)},
    {308, 308, {46.1f, 1.27f, 1.81f}, {41.6f, 1.14f, 1.63f}},
    {310, 310, SAME(2.2f, 0.16f, 0.04f)},
    {311, 311, SAME(3.7f, 0.2f, 0.07f)},
    {312, 312, SAME(6.55f, 0.21f, 0.59f)},
    {331, 334, SAME(380, 1, 3)},
};
#undef SAME

// These are exactly the codes whose rows above give sector1 and sector2 different values.
constexpr int kExpenditureItems[] = {166, 167, 242, 268, 297, 298, 301, 304, 308};

constexpr Range kThousands[] = {
    {200, 200}, {241, 241}, {250, 250}, {253, 255}, {258, 258}, {280, 293}, {302, 302},
    {303, 303}, {305, 326}, {330, 330}, {342, 342}, {346, 346}, {351, 351},
};

// land_class returns the 1-based index of the first limit not below the land value. Type 2 adds a
// class 1 for land of 0 or less, which moves every other class up by one.
constexpr double kLandLimitsType1[] = {9, 400, 1000, 2000, 4000, 999999999};
constexpr double kLandLimitsType2[] = {0, 9, 400, 1000, 2000, 4000, 999999999};

// Item codes 0..999 looked up directly: the tables above, unfolded once.
struct ItemIndex {
  // Codes are used directly as indexes, so every code in the tables must stay below 1000.
  static constexpr int kCodes = 1000;
  Nutrients sector1[kCodes], sector2[kCodes];
  signed char group[kCodes] = {};
  bool listed[kCodes] = {};  // in the nutrient table
  bool thousands[kCodes] = {};
  bool expenditure[kCodes] = {};

  // Tables are applied in order, and a later range would overwrite an earlier one for the same
  // code.
  ItemIndex() {
    for (const NutrientRow& r : kNutrients)
      for (int c = r.first; c <= r.last; ++c) {
        sector1[c] = r.sector1;
        sector2[c] = r.sector2;
        listed[c] = true;
      }
    for (const GroupRange& r : kFoodGroups)
      for (int c = r.first; c <= r.last; ++c) group[c] = static_cast<signed char>(r.group);
    for (const Range& r : kThousands)
      for (int c = r.first; c <= r.last; ++c) thousands[c] = true;
    for (int c : kExpenditureItems) expenditure[c] = true;
  }
  static bool in_range(int c) { return c >= 0 && c < kCodes; }
};

// A function-local static is built on the first call, and the language guarantees a single
// initialization even with concurrent callers.
const ItemIndex& items() {
  static const ItemIndex index;
  return index;
}

}  // namespace

// Only a two-digit string maps. "02" or "26" gives "37", "30" to "35" give "38", and "5", "2a" or
// "99" give an empty view.
std::string_view state_group(std::string_view renumbered) {
  if (renumbered.size() != 2 || renumbered[0] < '0' || renumbered[0] > '9' || renumbered[1] < '0' ||
      renumbered[1] > '9')
    return {};
  int code = (renumbered[0] - '0') * 10 + (renumbered[1] - '0');
  switch (code) {
    case 2:
    case 17:
    case 18:
    case 19:
    case 20:
    case 24:
    case 26:
      return "37";
    default:
      return code >= 30 && code <= 35 ? "38" : std::string_view{};
  }
}

// The first band whose last_age is at least age wins, so negative ages fall in the first band. A
// sex above 1 takes sex2, while 1, 0 or a negative value takes sex1.
float consumer_units(int age, int sex) {
  const UnitBand* band = &kUnitsFrom70;
  for (const UnitBand& b : kUnits)
    if (age <= b.last_age) {
      band = &b;
      break;
    }
  return sex > 1 ? band->sex2 : band->sex1;
}

int food_group(int item) { return ItemIndex::in_range(item) ? items().group[item] : 0; }

// Any value other than sector '1' reads sector2, which differs only for the expenditure items.
Nutrients nutritive_values(int item, bool sector1) {
  if (!ItemIndex::in_range(item)) return {};
  return sector1 ? items().sector1[item] : items().sector2[item];
}

int nutrient_code_count() {
  int n = 0;
  // Counts each code a row covers, so the row 101..102 counts twice.
  for (int c = 0; c < ItemIndex::kCodes; ++c) n += items().listed[c];
  return n;
}

bool valued_by_expenditure(int item) {
  return ItemIndex::in_range(item) && items().expenditure[item];
}

bool quantity_in_thousands(int item) {
  return ItemIndex::in_range(item) && items().thousands[item];
}

bool level6_count_item(int item) {
  return item == 362 || item == 363 || item == 372 || item == 383;
}

// Trace: land 500 as type 1 passes 9 and 400 and stops at 1000, giving class 3; as type 2 the same
// land is class 4. Land above 999999999, or NaN, matches no limit and gives 0.
int land_class(double land, bool type2) {
  const double* limits = type2 ? kLandLimitsType2 : kLandLimitsType1;
  int n = type2 ? 7 : 6;
  for (int k = 0; k < n; ++k)
    if (land <= limits[k]) return k + 1;
  return 0;
}

}  // namespace work
