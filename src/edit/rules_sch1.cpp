// The schedule-1.0 rule set (see rules_sch1.h).
//
// Map of this file:
//   Fields         the column vocabulary: every field a rule touches, once.
//   Tables         item-code ranges, item groups with their sub-total items, lists.
//   Levels 1-3     rules 1-23 (survey particulars, household, household particulars)
//   Level 4        rules 24-35 and 64-66 (members)
//   Levels 5-9     rules 36-57 and 67-73 (items), one row per level where a rule
//                  repeats over levels
//   Household      rules 58-63 (sub-totals, monthly expenditure, drops)
//   Orders         the two programs' rule orders (kVet1t1Order, kVet1t2Order)
// A new rule: a free function `void name(Sch1Rules& r, int arg)` in its level's
// section, one row (rule number, function, argument) in each order that runs it.
//
// Every rule corrects only what it finds wrong: a rule whose test is on other
// fields writes a field only when the bytes change, so a corrected file runs
// clean again. Code rules list a blank answer they require (a missing answer).
#include "edit/rules_sch1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "core/item_codes.h"
#include "core/failure.h"

namespace edit {

namespace {

// ---------------------------------------------------------------------------
// Fields.

// Level 1.
constexpr Field kResponse{1, 3, 44, 1};
constexpr Field kSurveyDate{1, 6, 47, 6};
constexpr Field kDespatchDate{1, 7, 53, 6};
constexpr Field kRemark1{1, 9, 62, 1};
constexpr Field kRemark2{1, 10, 63, 1};
// Level 2.
constexpr Field kHouseholdSize{2, 2, 42, 2};
constexpr Field kIndustry{2, 3, 44, 5};
constexpr Field kOccupation{2, 4, 49, 3};
constexpr Field kHouseholdType{2, 5, 52, 1};
constexpr Field kReligion{2, 6, 53, 1};
constexpr Field kSocialGroup{2, 7, 54, 1};
constexpr Field kLandCode{2, 8, 55, 1};
constexpr Field kLandType{2, 9, 56, 1};
constexpr Field kLandOwned{2, 10, 57, 8};
constexpr Field kLeasedIn{2, 11, 65, 8};
constexpr Field kLeasedOut{2, 12, 73, 8};
constexpr Field kIrrigated{2, 13, 81, 8};
constexpr Field kPossessed{2, 14, 89, 8};
constexpr Field kCultivated{2, 15, 97, 8};
constexpr Field kNotCultivated{2, 16, 105, 8};
// Level 3.
constexpr Field kMeals{3, 2, 42, 2};
constexpr Field kCookingFuel{3, 3, 44, 1};
constexpr Field kLighting{3, 4, 45, 1};
constexpr Field kDwelling{3, 5, 46, 1};
constexpr Field kRationCard{3, 6, 47, 1};
constexpr Field kCardType{3, 8, 52, 1};
constexpr Field kExpenditure{3, 9, 53, 8};    // monthly per head, as reported
constexpr Field kExpenditure30{3, 10, 61, 8};  // with the 365-day items at 30 days
// Level 4.
constexpr Field kSerial{4, 1, 37, 5};
constexpr Field kRelation{4, 2, 42, 1};
constexpr Field kSex{4, 3, 43, 1};
constexpr Field kAge{4, 4, 44, 3};
constexpr Field kMarital{4, 5, 47, 1};
constexpr Field kEducation{4, 6, 48, 2};
constexpr Field kDaysAway{4, 7, 50, 2};
constexpr Field kMealsADay{4, 8, 52, 1};
constexpr Field kMealsSchool{4, 9, 53, 3};
constexpr Field kMealsEmployer{4, 10, 56, 3};
constexpr Field kMealsAway{4, 11, 59, 3};
constexpr Field kMealsHome{4, 12, 62, 3};
constexpr Field kMealsAll{4, 13, 65, 3};

// Levels 5 to 7: one layout (two quantity-value pairs and a source code).
struct ItemFields {
  Field item, qty1, val1, qty2, val2, source;
};
constexpr ItemFields item_fields(int level) {
  return {{level, 1, 37, 5}, {level, 2, 42, 9}, {level, 3, 51, 8},
          {level, 4, 59, 9}, {level, 5, 68, 8}, {level, 6, 76, 1}};
}
constexpr ItemFields kL5 = item_fields(5), kL6 = item_fields(6), kL7 = item_fields(7);
// Level 8.
constexpr Field kValue8{8, 2, 42, 8};
// Level 9, durable goods: last 30 days, then last 365 days.
constexpr Field kNumber30{9, 3, 43, 3};
constexpr Field kHire{9, 4, 46, 1};
constexpr Field kFirst30{9, 5, 47, 8};
constexpr Field kSecond30{9, 6, 55, 8};
constexpr Field kRepair30{9, 7, 63, 8};
constexpr Field kTotal30{9, 8, 71, 8};
constexpr Field kNumber365{9, 9, 79, 3};
constexpr Field kCode82{9, 10, 82, 1};
constexpr Field kFirst365{9, 11, 83, 8};
constexpr Field kSecond365{9, 12, 91, 8};
constexpr Field kRepair365{9, 14, 102, 8};
constexpr Field kTotal365{9, 15, 110, 8};

constexpr Field kAllFields[] = {
    kResponse,     kSurveyDate,    kDespatchDate, kRemark1,      kRemark2,       kHouseholdSize,
    kIndustry,     kOccupation,    kHouseholdType, kReligion,    kSocialGroup,   kLandCode,
    kLandType,     kLandOwned,     kLeasedIn,     kLeasedOut,    kIrrigated,     kPossessed,
    kCultivated,   kNotCultivated, kMeals,        kCookingFuel,  kLighting,      kDwelling,
    kRationCard,   kCardType,      kExpenditure,  kExpenditure30, kSerial,       kRelation,
    kSex,          kAge,           kMarital,      kEducation,    kDaysAway,      kMealsADay,
    kMealsSchool,  kMealsEmployer, kMealsAway,    kMealsHome,    kMealsAll,      kL5.item,
    kL5.qty1,      kL5.val1,       kL5.qty2,      kL5.val2,      kL5.source,     kL6.item,
    kL6.qty1,      kL6.val1,       kL6.qty2,      kL6.val2,      kL6.source,     kL7.item,
    kL7.qty1,      kL7.val1,       kL7.qty2,      kL7.val2,      kL7.source,     kValue8,
    kNumber30,     kHire,          kFirst30,      kSecond30,     kRepair30,      kTotal30,
    kNumber365,    kCode82,        kFirst365,     kSecond365,    kRepair365,     kTotal365,
};

const ItemFields& items_of(int level) { return level == 5 ? kL5 : level == 6 ? kL6 : kL7; }

// ---------------------------------------------------------------------------
// Tables.

using Range = core::ItemRange;
using core::kItemRanges;  // the item codes a record of levels 5 to 9 may carry

using Group = core::ItemGroup;  // items first..last of the level, carried by the sub-total item
constexpr const auto& kGroups = core::kItemGroups;

// Items outside every group that enter the monthly expenditure (level 5, field 5).
constexpr int kLoneItems[] = {139, 189};
// 30 / 365: a 365-day amount as a 30-day one.
constexpr double kMonthFactor = 0.0821917808219178;

const CodeList kResponseCodes{"1,2,3,4,9"};
const CodeList kYesNo{"1,2"};
const CodeList kRuralTypes{"1,2,3,4,9"};
const CodeList kUrbanTypes{"1,2,3,9"};
const CodeList kReligions{"1,2,3,4,5,6,7,9"};
const CodeList kSocialGroups{"1,2,3,9"};
const CodeList kLandTypes{"1,2,3"};
const CodeList kMealCounts{"01,02,03,04,05,06,07,08,09,10"};
const CodeList kFuels{"1,2,3,4,5,6,9"};
const CodeList kLightings{"1,2,3,9"};
const CodeList kNonHead{"2,3,4,5,6,7,8,9"};
const CodeList kMaritals{"1,2,3,4"};
const CodeList kEducations{"01,02,03,04,05,06,07,08,10,11,12,13,14"};
const CodeList kEducation3to9{"01,02,03,04,05,06,07"};
const CodeList kEducation10to14{"01,02,03,04,05,06,07,08,10"};
const CodeList kMealsPerDay{"0,1,2,3"};
const CodeList kSources{"1,2,3,4,5,6,9"};
const CodeList kNoCodeItems{"559,569,579,582,590,591,599,609,619,629,632,639,649,659"};

}  // namespace

std::span<const Field> sch1_fields() { return kAllFields; }

namespace {

// The level whose ranges hold each item code 0..999 (0: none), read from
// kItemRanges once; screening looks a record's code up instead of trying every range.
constexpr int kItemCodes = 1000;
constexpr std::array<signed char, kItemCodes> kLevelOfItem = [] {
  std::array<signed char, kItemCodes> level{};
  for (const Range& r : kItemRanges)
    for (int item = r.first; item <= r.last; ++item) {
      // Two levels never share a code; a table that made them would not compile.
      if (level[item] != 0 && level[item] != r.level) throw "item code in two levels";
      level[item] = static_cast<signed char>(r.level);
    }
  return level;
}();

}  // namespace

bool sch1_item_in_range(int level, int item) {
  return item >= 0 && item < kItemCodes && level >= 5 && kLevelOfItem[item] == level;
}

namespace {

// ---------------------------------------------------------------------------
// Helpers of several rules.

// The record (L, item) that is not dropped made current; false when there is none.
bool at_item(Sch1Rules& r, int level, int item) { return r.at(r.node_of(level, item)); }

// Writes x into f when the field's number differs from it (a blank field reads 0).
void set_num(Sch1Rules& r, const Field& f, double x) {
  if (r.val(f) != std::floor(x)) r.put_num(f, x);
}

// Blanks f when it is not blank.
void clear(Sch1Rules& r, const Field& f) {
  if (!r.blank(f)) r.blank_out(f);
}

// Non-reporting: the answer is counted, then blanked.
void nonrep_blank(Sch1Rules& r, const Field& f) {
  r.ssu().count_nonrep();
  r.blank_out(f);
}

void code_rule(Sch1Rules& r, const Field& f, const CodeList& list, bool blanks_allowed) {
  CodeRow row{0, f, &list, blanks_allowed, true};
  run_code_row(r, row);
}

// The item code (columns 39-41) of the current record.
int item_code(const Sch1Rules& r) { return r.ival(39, 3); }

// ---------------------------------------------------------------------------
// Levels 1 to 3.

// 1: response code (44) in "1,2,3,4,9" or blank.
void rule1_response(Sch1Rules& r, int) { code_rule(r, kResponse, kResponseCodes, true); }

// A date ddmmyy of the survey period: July 2009 to June 2010 (later: up to September
// 2010, for the despatch date).
bool valid_date(std::string_view t, bool despatch) {
  if (t.size() != 6) return false;  // a record cut short
  for (char c : t)
    if (c < '0' || c > '9') return false;
  int d = (t[0] - '0') * 10 + (t[1] - '0');
  int m = (t[2] - '0') * 10 + (t[3] - '0');
  int y = (t[4] - '0') * 10 + (t[5] - '0');
  int days = 0;
  if (y == 9) {
    if (m == 7 || m == 8 || m == 10 || m == 12) days = 31;
    if (m == 9 || m == 11) days = 30;
    if (m == 2) days = 28;
  } else if (y == 10) {
    if (m == 1 || m == 3 || m == 5) days = 31;
    if (m == 4 || m == 6) days = 30;
    if (m == 2) days = 28;
    if (despatch && (m == 7 || m == 8)) days = 31;
    if (despatch && m == 9) days = 30;
  }
  return d >= 1 && d <= days;
}

// 2: the dates of survey (47-52) and despatch (53-58) valid, else blanked.
void rule2_dates(Sch1Rules& r, int) {
  if (!at_item(r, 1, 0)) return;
  if (!valid_date(r.txt(kSurveyDate), false)) nonrep_blank(r, kSurveyDate);
  if (!valid_date(r.txt(kDespatchDate), true)) nonrep_blank(r, kDespatchDate);
}

// 3: remarks codes (62, 63) in "1,2" or blank.
void rule3_remarks(Sch1Rules& r, int) {
  code_rule(r, kRemark1, kYesNo, true);
  code_rule(r, kRemark2, kYesNo, true);
}

// The members that go to the corrected file (neither dropped nor duplicates).
int members(Sch1Rules& r) {
  int n = 0;
  for (core::RecordNode& node : r.ssu().records(4))
    if (node.status != core::kDropped && node.status != core::kDup) ++n;
  return n;
}

// 4: household size (42-43) = the number of members (level-4 records).
void rule4_household_size(Sch1Rules& r, int) {
  int n = members(r);
  if (at_item(r, 2, 0)) set_num(r, kHouseholdSize, n);
}

// 5: an industry code not in NIC-2004 becomes its longest known prefix padded
// with "x" (4, 3 or 2 characters), else it is blanked.
void rule5_industry(Sch1Rules& r, int) {
  if (!at_item(r, 2, 0) || r.blank(kIndustry)) return;
  std::string code(r.txt(kIndustry));
  code.resize(5, ' ');
  if (r.nic_prefix(code, 5)) return;
  for (size_t k = 4; k >= 2; --k) {
    if (r.nic_prefix(code, k)) {
      std::string padded = code.substr(0, k) + std::string(5 - k, 'x');
      if (padded != code) r.put_text(kIndustry, padded);  // "0111x" stays as it is
      return;
    }
  }
  nonrep_blank(r, kIndustry);
}

// 6: an occupation code not in NCO-2004 becomes its first 2 characters and "x"
// when they are known, else it is blanked.
void rule6_occupation(Sch1Rules& r, int) {
  if (!at_item(r, 2, 0) || r.blank(kOccupation)) return;
  std::string code(r.txt(kOccupation));
  code.resize(3, ' ');
  if (r.nco_prefix(code, 3)) return;
  if (r.nco_prefix(code, 2)) {
    if (code[2] != 'x') r.put_text(kOccupation, code.substr(0, 2) + "x");
    return;
  }
  nonrep_blank(r, kOccupation);
}

// 7: household type (52) in the list of the sector (column 15: 1 rural
// "1,2,3,4,9", otherwise urban "1,2,3,9") or blank.
void rule7_household_type(Sch1Rules& r, int) {
  if (!at_item(r, 2, 0)) return;
  const CodeList& list = r.ch(15) == '1' ? kRuralTypes : kUrbanTypes;
  code_rule(r, kHouseholdType, list, true);
}

// 8, 9, 10: religion (53), social group (54), land code (55), blanks allowed.
void rule8_religion(Sch1Rules& r, int) { code_rule(r, kReligion, kReligions, true); }
void rule9_social_group(Sch1Rules& r, int) { code_rule(r, kSocialGroup, kSocialGroups, true); }
void rule10_land_code(Sch1Rules& r, int) { code_rule(r, kLandCode, kYesNo, true); }

// 11: land owned (57-64 above 0) says yes in column 55.
void rule11_land_code_yes(Sch1Rules& r, int) {
  if (at_item(r, 2, 0) && r.ch(55) != '1' && r.val(kLandOwned) > 0) r.put_text(kLandCode, "1");
}

// 12: no land owned (55 is 2) and no valid land type: the amount of land owned
// (57-64) is blanked.
void rule12_blank_land_owned(Sch1Rules& r, int) {
  if (at_item(r, 2, 0) && r.ch(55) == '2' && !r.in(kLandType, kLandTypes) && !r.blank(kLandOwned))
    r.blank_out(kLandOwned);
}

// 13: the land type (56) only for land owned (55 is 1) and then in "1,2,3".
void rule13_land_type(Sch1Rules& r, int) {
  if (!at_item(r, 2, 0) || r.blank(kLandType)) return;
  if (r.ch(55) != '1' || !r.in(kLandType, kLandTypes)) r.blank_out(kLandType);
}

// 14: land irrigated (81-88) not above land owned (57-64).
void rule14_irrigated(Sch1Rules& r, int) {
  if (!at_item(r, 2, 0) || r.val(kIrrigated) <= r.val(kLandOwned)) return;
  if (r.blank(kLandOwned))
    r.blank_out(kIrrigated);
  else
    r.put_num(kIrrigated, r.val(kLandOwned));
}

// 15: land possessed (89-96) = owned (57-64) + leased in (65-72) - leased out
// (73-80), when any of the three is reported and the result is not negative.
void rule15_possessed(Sch1Rules& r, int) {
  if (!at_item(r, 2, 0)) return;
  if (r.blank(kLandOwned) && r.blank(kLeasedIn) && r.blank(kLeasedOut)) return;
  double possessed = r.val(kLandOwned) + r.val(kLeasedIn) - r.val(kLeasedOut);
  if (possessed >= 0 && (r.blank(kPossessed) || r.val(kPossessed) != possessed))
    r.put_num(kPossessed, possessed);
}

// 16: land possessed and not cultivated (105-112) = possessed (89-96) - cultivated
// (97-104), 0 when more is cultivated than possessed.
void rule16_not_cultivated(Sch1Rules& r, int) {
  if (!at_item(r, 2, 0) || (r.blank(kPossessed) && r.blank(kCultivated))) return;
  double rest = std::max(0.0, r.val(kPossessed) - r.val(kCultivated));
  if (r.blank(kNotCultivated) || r.val(kNotCultivated) != rest) r.put_num(kNotCultivated, rest);
}

// 17: level 3 created when level 2 exists without it; the number of meals (42-43)
// is 01 to 10 (a blank and 1 to 9 is read as the same number) or blank.
void rule17_household_particulars(Sch1Rules& r, int) {
  if (r.node_of(2, 0) && !r.node_of(3, 0)) {
    r.at(nullptr);  // the blank record: the creation itself is not logged
    r.ssu().generate(3, 0);
  }
  if (!at_item(r, 3, 0) || r.blank(kMeals) || r.in(kMeals, kMealCounts)) return;
  std::string_view t = r.txt(kMeals);
  if (t.size() == 2 && t[0] == ' ' && t[1] >= '1' && t[1] <= '9') return;
  nonrep_blank(r, kMeals);
}

// 18, 20-23: codes of level 3 (a blank is a missing answer).
void rule18_cooking_fuel(Sch1Rules& r, int) { code_rule(r, kCookingFuel, kFuels, false); }
void rule20_lighting(Sch1Rules& r, int) { code_rule(r, kLighting, kLightings, false); }
void rule21_dwelling(Sch1Rules& r, int) { code_rule(r, kDwelling, kYesNo, false); }
void rule22_ration_card(Sch1Rules& r, int) { code_rule(r, kRationCard, kYesNo, false); }
void rule23_card_type(Sch1Rules& r, int) { code_rule(r, kCardType, kYesNo, false); }

// 19: lighting code 9 (none) while item 520 (level 8) has a positive amount.
void rule19_lighting_none(Sch1Rules& r, int) {
  double amount = at_item(r, 8, 520) ? r.val(kValue8) : 0;
  if (amount > 0 && at_item(r, 3, 0) && r.ch(45) == '9') r.blank_out(kLighting);
}

// ---------------------------------------------------------------------------
// Level 4.

// 24: members numbered 1..n in list order (a duplicate, left out of the corrected
// file, takes no number).
void rule24_renumber(Sch1Rules& r, int) {
  int k = 0;
  r.each(4, [&](core::RecordNode& node) {
    if (node.status == core::kDup) return;
    ++k;
    if (r.ival(kSerial) != k || r.bad_chars(kSerial.start, kSerial.width)) r.put_num(kSerial, k);
  });
}

// 25: member 1 is the head (42 is 1).
void rule25_head(Sch1Rules& r, int) {
  if (at_item(r, 4, 1) && r.ch(42) != '1') r.put_text(kRelation, "1");
}

// 26: the other members' relation (42) in "2,...,9" or blank (member 1 is the head
// that rule 25 set).
void rule26_relation(Sch1Rules& r, int) {
  r.each(4, [&](core::RecordNode& node) {
    if (r.ssu().item_of(node.text) == 1) return;
    if (!r.blank(kRelation) && !r.in(kRelation, kNonHead)) nonrep_blank(r, kRelation);
  });
}

// 27: sex (43) in "1,2" or blank.
void rule27_sex(Sch1Rules& r, int) { code_rule(r, kSex, kYesNo, true); }

// A member's age, or -1 when it is not reported.
int age(const Sch1Rules& r) { return r.blank(kAge) ? -1 : r.ival(kAge); }

// 28: a child below 5 is never married (47 is 1).
void rule28_child_unmarried(Sch1Rules& r, int) {
  r.each(4, [&](core::RecordNode&) {
    int a = age(r);
    if (a >= 0 && a < 5 && r.ch(47) != '1') r.put_text(kMarital, "1");
  });
}

// 29, 30: marital status (47) and education (48-49) in their lists.
void rule29_marital(Sch1Rules& r, int) { code_rule(r, kMarital, kMaritals, false); }
void rule30_education(Sch1Rules& r, int) { code_rule(r, kEducation, kEducations, false); }

// 64: up to age 8 the education level is at most 05.
void rule64_young_education(Sch1Rules& r, int) {
  r.each(4, [&](core::RecordNode&) {
    int a = age(r);
    if (a >= 0 && a <= 8 && r.val(kEducation) > 5) r.put_text(kEducation, "05");
  });
}

// 31: education against age: below 3 "01"; a reported code outside the list of
// the age (3-9, 10-14, 15 and above) is blanked.
void rule31_education_age(Sch1Rules& r, int) {
  r.each(4, [&](core::RecordNode&) {
    int a = age(r);
    if (a < 0) return;
    if (a < 3) {
      if (r.txt(kEducation) != "01") r.put_text(kEducation, "01");
      return;
    }
    const CodeList& list = a <= 9 ? kEducation3to9 : a <= 14 ? kEducation10to14 : kEducations;
    if (!r.blank(kEducation) && !r.in(kEducation, list)) nonrep_blank(r, kEducation);
  });
}

// 32: days away from home (50-51) at most 30.
void rule32_days_away(Sch1Rules& r, int) {
  r.each(4, [&](core::RecordNode&) {
    if (r.val(kDaysAway) > 30) r.put_num(kDaysAway, 30);
  });
}

// 33: meals a day (52) in "0,1,2,3", else 3.
void rule33_meals_a_day(Sch1Rules& r, int) {
  r.each(4, [&](core::RecordNode&) {
    if (!r.blank(kMealsADay) && !r.in(kMealsADay, kMealsPerDay)) r.put_text(kMealsADay, "3");
  });
}

// 34: an infant (age 0) takes no meals from school or an employer.
void rule34_infant_meals(Sch1Rules& r, int) {
  r.each(4, [&](core::RecordNode&) {
    if (age(r) != 0) return;
    if (r.val(kMealsSchool) > 0) r.put_num(kMealsSchool, 0);
    if (r.val(kMealsEmployer) > 0) r.put_num(kMealsEmployer, 0);
  });
}

// 65: meals away from home (59-61) at least those from school and employer.
void rule65_meals_away(Sch1Rules& r, int) {
  r.each(4, [&](core::RecordNode&) {
    double given = r.val(kMealsSchool) + r.val(kMealsEmployer);
    if (r.val(kMealsAway) < given) r.put_num(kMealsAway, given);
  });
}

// 66: meals at home (62-64) not reported: the total less the meals away.
void rule66_meals_home(Sch1Rules& r, int) {
  r.each(4, [&](core::RecordNode&) {
    if (r.blank(kMealsHome) && r.val(kMealsAll) > r.val(kMealsAway))
      r.put_num(kMealsHome, r.val(kMealsAll) - r.val(kMealsAway));
  });
}

// 35: meals in all (65-67) = away (59-61) + at home (62-64), when any is reported.
void rule35_meals_all(Sch1Rules& r, int) {
  r.each(4, [&](core::RecordNode&) {
    if (r.blank(kMealsAway) && r.blank(kMealsHome) && r.blank(kMealsAll)) return;
    double all = r.val(kMealsAway) + r.val(kMealsHome);
    if (r.blank(kMealsAll) || r.val(kMealsAll) != all) r.put_num(kMealsAll, all);
  });
}

// ---------------------------------------------------------------------------
// Levels 5 to 9.

// 36, 37: level 5, home produce not above the total: quantity (42-50 against
// 59-67), value (51-58 against 68-75).
void rule36_home_quantity(Sch1Rules& r, int) {
  r.each(5, [&](core::RecordNode&) {
    if (r.val(kL5.qty2) < r.val(kL5.qty1)) r.put_num(kL5.qty1, r.val(kL5.qty2));
  });
}
void rule37_home_value(Sch1Rules& r, int) {
  r.each(5, [&](core::RecordNode&) {
    if (r.val(kL5.val2) < r.val(kL5.val1)) r.put_num(kL5.val1, r.val(kL5.val2));
  });
}

// 70-73: an item bought at the price of its sister item is that item.
struct Recode {
  int from, to;
  double unit_value;  // above it (rupees a kg: value x 1000 / quantity in grams)
};
constexpr Recode kRecodes[] = {{101, 102, 18}, {107, 108, 22}, {170, 171, 24}, {344, 345, 24}};

void rule70_73_recode(Sch1Rules& r, int row) {
  const Recode& c = kRecodes[row];
  if (r.node_of(5, c.to) || !at_item(r, 5, c.from)) return;
  double qty = r.val(kL5.qty2);
  if (qty > 0 && r.val(kL5.val2) * 1000 / qty > c.unit_value) r.put_num(kL5.item, c.to);
}

// 46, 47: items bought from the public distribution (101, 107, 170; 344) have
// source 1 (purchase).
void source_is_purchase(Sch1Rules& r, std::initializer_list<int> items) {
  for (int item : items)
    if (at_item(r, 5, item) && r.ch(76) != '1') r.put_text(kL5.source, "1");
}
void rule46_ration_source(Sch1Rules& r, int) { source_is_purchase(r, {101, 107, 170}); }
void rule47_ration_source(Sch1Rules& r, int) { source_is_purchase(r, {344}); }

// 48, 67, 68 (levels 5, 6, 7): source code (76) in "1,2,3,4,5,6,9" or blank.
void rule48_source(Sch1Rules& r, int level) {
  code_rule(r, items_of(level).source, kSources, true);
}

// 69: a sub-total item (levels 5 to 7) has no source code.
void rule69_subtotal_source(Sch1Rules& r, int) {
  for (int level : {5, 6, 7})
    r.each(level, [&](core::RecordNode&) {
      if (item_code(r) % 10 == 9) clear(r, items_of(level).source);
    });
}

// 38, 40 (levels 5, 6; items below 390): home value above the total: a small
// home value (at most 0.003 of the monthly expenditure, level-3 61-68) is taken as
// the total; otherwise the home pair takes the total pair.
void retotal(Sch1Rules& r, int level);

void rule38_home_above_total(Sch1Rules& r, int level) {
  const ItemFields& f = items_of(level);
  double limit = (at_item(r, 3, 0) ? r.val(kExpenditure30) : 0) * 0.003;
  bool changed = false;
  r.each(level, [&](core::RecordNode&) {
    int code = item_code(r);  // a sub-total follows its items (rule 58)
    if (code >= 390 || code % 10 == 9 || r.val(f.val2) >= r.val(f.val1)) return;
    changed = true;
    if (r.val(f.val1) <= limit) {
      r.put_num(f.val2, r.val(f.val1));
    } else {
      r.put_num(f.val1, r.val(f.val2));
      set_num(r, f.qty1, r.val(f.qty2));
    }
  });
  // Where the sub-totals and the expenditure are already worked out (vet1t2 runs
  // this rule after 58 and 60), they follow the corrected items at once.
  if (changed && r.variant().retotal_after_rule38) retotal(r, level);
}

// 39, 41, 42 (levels 5, 6, 7): a quantity left at 0 beside a positive value is
// worked out from the other pair's unit value.
void rule39_quantity(Sch1Rules& r, int level) {
  const ItemFields& f = items_of(level);
  r.each(level, [&](core::RecordNode&) {
    if (item_code(r) % 10 == 9) return;  // a sub-total follows its items (rule 58)
    double q1 = r.val(f.qty1), v1 = r.val(f.val1), q2 = r.val(f.qty2), v2 = r.val(f.val2);
    if (q1 <= 0 && v1 > 0 && q2 > 0 && v2 > 0)
      r.put_num(f.qty1, std::floor(q2 * v1 / v2));
    else if (q2 <= 0 && v2 > 0 && q1 > 0 && v1 > 0)
      r.put_num(f.qty2, std::floor(q1 * v2 / v1));
  });
}

// 43, 44, 45 (levels 5, 6, 7): a quantity without a value gets the value 1.
void rule43_value(Sch1Rules& r, int level) {
  const ItemFields& f = items_of(level);
  r.each(level, [&](core::RecordNode&) {
    if (item_code(r) % 10 == 9) return;  // a sub-total follows its items (rule 58)
    if (r.val(f.qty1) > 0 && r.val(f.val1) == 0) r.put_num(f.val1, 1);
    if (r.val(f.qty2) > 0 && r.val(f.val2) == 0) r.put_num(f.val2, 1);
  });
}

// 49, 56: hire-purchase code (46) of a durable good in "1,2" or blank.
void rule49_hire(Sch1Rules& r, int) { code_rule(r, kHire, kYesNo, true); }

// The sum of fields, and whether any of them is reported.
double sum_of(const Sch1Rules& r, std::initializer_list<Field> fields, bool* any) {
  double s = 0;
  *any = false;
  for (const Field& f : fields) {
    s += r.val(f);
    *any = *any || !r.blank(f);
  }
  return s;
}

// 50, 57: the 30-day total (71-78) = first-hand + second-hand + repairs.
void rule50_total30(Sch1Rules& r, int) {
  r.each(9, [&](core::RecordNode&) {
    bool any;
    double s = sum_of(r, {kFirst30, kSecond30, kRepair30}, &any);
    if (any && (r.blank(kTotal30) || r.val(kTotal30) != s)) r.put_num(kTotal30, s);
  });
}

// 51: the 365-day total (110-117) = first-hand + second-hand + repairs.
void rule51_total365(Sch1Rules& r, int) {
  r.each(9, [&](core::RecordNode&) {
    bool any;
    double s = sum_of(r, {kFirst365, kSecond365, kRepair365}, &any);
    if (any && (r.blank(kTotal365) || r.val(kTotal365) != s)) r.put_num(kTotal365, s);
  });
}

// 52-55: a durable good's 30-day figure not above its 365-day one.
struct Pair {
  Field days30, days365;
};
constexpr Pair kPairs[] = {{kNumber30, kNumber365},
                           {kFirst30, kFirst365},
                           {kRepair30, kRepair365},
                           {kTotal30, kTotal365}};

void rule52_55_pair(Sch1Rules& r, int row) {
  const Pair& p = kPairs[row];
  r.each(9, [&](core::RecordNode&) {
    if (r.val(p.days30) > r.val(p.days365)) r.put_num(p.days365, r.val(p.days30));
  });
}

// 61: sub-totals and items without codes (level 9) carry no code in 46 and 82.
void rule61_no_codes(Sch1Rules& r, int) {
  r.each(9, [&](core::RecordNode&) {
    std::string code = std::to_string(item_code(r));
    if (!kNoCodeItems.has(code)) return;
    clear(r, kCode82);
    clear(r, kHire);
  });
}

// ---------------------------------------------------------------------------
// Household: sub-totals, expenditure, drops.

// Whether a record of the level that is not dropped has an item in a..b.
bool any_item(const Sch1Rules& r, int level, int first, int last) {
  for (const RuleKit::ItemEntry& e : r.items(level))
    if (e.item >= first && e.item <= last) return true;
  return false;
}

// The sum of field f over the group's items (RuleKit::items_in), in list order.
double group_sum(std::span<const RuleKit::ItemEntry> items, const Field& f) {
  double s = 0;
  for (const RuleKit::ItemEntry& e : items) s += core::num_at(e.node->text, f.start, f.width);
  return s;
}

// The sum of field f over the group's items that are not dropped.
double group_sum(const Sch1Rules& r, const Group& g, const Field& f) {
  return group_sum(r.items_in(g.level, g.first, g.last), f);
}

// The value fields rule 58 totals, the first of them with creation.
constexpr Field kTotals5[] = {kL5.val2, kL5.qty1, kL5.val1, kL5.qty2};
constexpr Field kTotals5Values[] = {kL5.val1, kL5.val2};
constexpr Field kTotals6[] = {kL6.val2, kL6.qty1, kL6.val1, kL6.qty2};
constexpr Field kTotals6Values[] = {kL6.val1, kL6.val2};
constexpr Field kTotals7[] = {kL7.qty1, kL7.val1};
constexpr Field kTotals8[] = {kValue8};
constexpr Field kTotals9[] = {kFirst30,  kSecond30,  kRepair30,  kTotal30,
                              kFirst365, kSecond365, kRepair365, kTotal365};

std::span<const Field> total_fields(const Group& g) {
  switch (g.level) {
    case 5:
      if (g.value_only) return kTotals5Values;
      return kTotals5;
    case 6:
      if (g.value_only) return kTotals6Values;
      return kTotals6;
    case 7:
      return kTotals7;
    case 8:
      return kTotals8;
    default:
      return kTotals9;
  }
}

// The sub-total's fields (total_fields) made the sums of the group's items, the
// sub-total created first when missing and may_generate (then only the first
// field creates it); nothing when no item of the group is left. A field that
// already holds the sum is left as it is: a blank one reads 0, so a sum of 0 leaves
// it blank (also in a sub-total just created). The items and the sub-total are found
// once: writing the sub-total (outside the group's range) neither adds nor drops one.
void fix_group_totals(Sch1Rules& r, const Group& g, bool may_generate) {
  std::span<const RuleKit::ItemEntry> items = r.items_in(g.level, g.first, g.last);
  if (items.empty()) return;
  core::RecordNode* total = r.node_of(g.level, g.total);
  bool first = true;
  for (const Field& f : total_fields(g)) {
    bool creates = may_generate && first;
    first = false;
    double s = group_sum(items, f);
    if (total) {
      r.at(total);
      if (r.val(f) == s) continue;
    } else {
      if (!creates) continue;
      r.at(nullptr);
      r.ssu().generate(g.level, g.total);
      total = r.node_of(g.level, g.total);
      r.at(total);
    }
    r.put_num(f, s);
  }
}

// 58: every sub-total item carries the sums of its group's items.
void rule58_subtotals(Sch1Rules& r, int) {
  for (const Group& g : kGroups) fix_group_totals(r, g, true);
}

// 59: item records with nothing in their fields (levels 5 and 6, 42-76) are
// dropped; then every sub-total without an item of its group.
void rule59_drop_empty(Sch1Rules& r, int) {
  for (int level : {5, 6})
    r.each(level, [&](core::RecordNode&) {
      if (r.blank_at(42, 35)) r.drop_current();
    });
  for (const Group& g : kGroups)
    if (!any_item(r, g.level, g.first, g.last) && at_item(r, g.level, g.total)) r.drop_current();
}

// 60: the household's monthly expenditure per head (x 100) into level 3: field 9
// the amounts as reported for the last 30 days, field 10 with the 365-day amounts
// of clothing (level 7) and durable goods (level 9) brought to 30 days.
void rule60_expenditure(Sch1Rules& r, int) {
  double reported = 0, uniform = 0;
  for (const Group& g : kGroups) {
    std::span<const RuleKit::ItemEntry> items = r.items_in(g.level, g.first, g.last);
    switch (g.level) {
      case 5:
      case 6: {
        double v = group_sum(items, items_of(g.level).val2);
        reported += v;
        uniform += v;
        break;
      }
      case 7:
        reported += group_sum(items, kL7.val2);
        uniform += group_sum(items, kL7.val1) * kMonthFactor;
        break;
      case 8: {
        double v = group_sum(items, kValue8);
        reported += v;
        uniform += v;
        break;
      }
      default:
        reported += group_sum(items, kTotal30);
        uniform += group_sum(items, kTotal365) * kMonthFactor;
    }
  }
  for (int item : kLoneItems) {
    Group lone{5, item, item, 0, false};
    double v = group_sum(r, lone, kL5.val2);
    reported += v;
    uniform += v;
  }
  double size = at_item(r, 2, 0) ? r.val(kHouseholdSize) : 0;
  if (!at_item(r, 3, 0)) return;
  char text[64];
  for (auto [f, total] : {std::pair{kExpenditure, reported}, std::pair{kExpenditure30, uniform}}) {
    double x = total * 100;
    if (size > 0) x /= size;
    std::snprintf(text, sizeof text, "%8.0f", x);
    if (r.txt(f) != text) r.put_text(f, text);
  }
}

// After rules 38 and 40 of vet1t2: the level's sub-totals (58) and the
// expenditure (60) again, under the running rule.
void retotal(Sch1Rules& r, int level) {
  for (const Group& g : kGroups)
    if (g.level == level) fix_group_totals(r, g, false);
  rule60_expenditure(r, 0);
}

// 62: a sub-total (item ending in 9) whose value fields are all 0 is dropped.
void rule62_drop_zero_subtotal(Sch1Rules& r, int) {
  int last = r.variant().last_value_field;
  for (int level = 5; level <= 9; ++level) {
    // The value fields 2 .. last of the level, as the format file places them (a
    // record of a level's list is of that level); last is at most 15.
    core::ColumnSpan value_fields[16];
    int count = 0;
    int fields = r.ssu().format().column_count(level);
    for (int k = 2; k <= last && k <= fields && count < 16; ++k)
      value_fields[count++] = r.ssu().format().column(level, k);
    r.each(level, [&](core::RecordNode&) {
      if (r.ch(41) != '9') return;
      for (int k = 0; k < count; ++k)
        if (r.val(value_fields[k]) != 0) return;
      r.drop_current();
    });
  }
}

// 63: a household without expenditure (level 3: 53-60, and for type 1 also
// 61-68, at 0) is dropped as a whole.
void rule63_drop_household(Sch1Rules& r, int) {
  if (!at_item(r, 3, 0)) return;
  if (r.val(kExpenditure) != 0) return;
  if (r.variant().rule63_both_amounts && r.val(kExpenditure30) != 0) return;
  r.ssu().drop_all();
}

// ---------------------------------------------------------------------------
// Orders.

#define S(n, fn) Sch1Step{n, fn, 0}
#define SL(n, fn, arg) Sch1Step{n, fn, arg}

// Rules 1 to 47 in the order both programs share.
#define COMMON_HEAD                                                                               \
  S(1, rule1_response), S(2, rule2_dates), S(3, rule3_remarks), S(5, rule5_industry),            \
      S(6, rule6_occupation), S(7, rule7_household_type), S(8, rule8_religion),                   \
      S(9, rule9_social_group), S(10, rule10_land_code), S(11, rule11_land_code_yes),             \
      S(13, rule13_land_type), S(12, rule12_blank_land_owned), S(14, rule14_irrigated),          \
      S(15, rule15_possessed), S(16, rule16_not_cultivated),                                      \
      S(17, rule17_household_particulars), S(18, rule18_cooking_fuel),                            \
      S(19, rule19_lighting_none), S(20, rule20_lighting), S(21, rule21_dwelling),                \
      S(22, rule22_ration_card), S(23, rule23_card_type), S(24, rule24_renumber),                 \
      S(4, rule4_household_size), S(25, rule25_head), S(26, rule26_relation), S(27, rule27_sex), \
      S(28, rule28_child_unmarried), S(29, rule29_marital), S(30, rule30_education),              \
      S(64, rule64_young_education), S(31, rule31_education_age), S(32, rule32_days_away),       \
      S(33, rule33_meals_a_day), S(34, rule34_infant_meals), S(65, rule65_meals_away),           \
      S(66, rule66_meals_home), S(35, rule35_meals_all), S(36, rule36_home_quantity),             \
      S(37, rule37_home_value), SL(70, rule70_73_recode, 0), SL(71, rule70_73_recode, 1),         \
      SL(72, rule70_73_recode, 2), SL(73, rule70_73_recode, 3), S(46, rule46_ration_source),      \
      S(47, rule47_ration_source)

constexpr Sch1Step kVet1t1Order[] = {
    COMMON_HEAD,
    SL(38, rule38_home_above_total, 5), SL(40, rule38_home_above_total, 6),
    SL(48, rule48_source, 5), SL(67, rule48_source, 6), SL(68, rule48_source, 7),
    S(69, rule69_subtotal_source),
    SL(39, rule39_quantity, 5), SL(41, rule39_quantity, 6), SL(42, rule39_quantity, 7),
    SL(43, rule43_value, 5), SL(44, rule43_value, 6), SL(45, rule43_value, 7),
    S(49, rule49_hire),
    SL(52, rule52_55_pair, 0), SL(53, rule52_55_pair, 1), SL(54, rule52_55_pair, 2),
    SL(55, rule52_55_pair, 3),
    S(50, rule50_total30), S(51, rule51_total365), S(56, rule49_hire), S(57, rule50_total30),
    S(59, rule59_drop_empty), S(58, rule58_subtotals), S(60, rule60_expenditure),
    S(61, rule61_no_codes), S(62, rule62_drop_zero_subtotal), S(63, rule63_drop_household),
    Sch1Step{73, nullptr, 0},  // closes: the summary lists rules 1 to 73
};

constexpr Sch1Step kVet1t2Order[] = {
    COMMON_HEAD,
    SL(48, rule48_source, 5), SL(67, rule48_source, 6), SL(68, rule48_source, 7),
    S(69, rule69_subtotal_source),
    SL(39, rule39_quantity, 5), SL(41, rule39_quantity, 6), SL(42, rule39_quantity, 7),
    SL(43, rule43_value, 5), SL(44, rule43_value, 6), SL(45, rule43_value, 7),
    SL(52, rule52_55_pair, 0), SL(53, rule52_55_pair, 1), SL(54, rule52_55_pair, 2),
    SL(55, rule52_55_pair, 3), S(56, rule49_hire), S(57, rule50_total30),
    S(59, rule59_drop_empty), S(58, rule58_subtotals), S(60, rule60_expenditure),
    SL(38, rule38_home_above_total, 5), SL(40, rule38_home_above_total, 6),
    S(61, rule61_no_codes), S(62, rule62_drop_zero_subtotal), S(63, rule63_drop_household),
    Sch1Step{74, nullptr, 0},  // closes: the summary lists rules 1 to 74
};

#undef COMMON_HEAD
#undef SL
#undef S

}  // namespace

const Sch1Variant kVet1t1Rules{
    .order = kVet1t1Order,
    .last_value_field = 15,
    .rule63_both_amounts = true,
    .retotal_after_rule38 = false,
    .price_missing_first = "Price range file <price66.val> is missing !\n",
    .price_missing = "File price66.val is missing !\n",
};

const Sch1Variant kVet1t2Rules{
    .order = kVet1t2Order,
    .last_value_field = 9,
    .rule63_both_amounts = false,
    .retotal_after_rule38 = true,
    .price_missing_first = "File price66.val is missing !\n",
    .price_missing = "File price66.val is missing !\n",
};

// ---------------------------------------------------------------------------
// The rule set.

Sch1Rules::Sch1Rules(const Sch1Variant& variant) : variant_(&variant) {}

Sch1Rules::Sch1Rules(const Sch1Variant& variant, core::LookupFile nic, core::LookupFile nco)
    : variant_(&variant), nic_(std::move(nic)), nco_(std::move(nco)) {}

void Sch1Rules::open_files() {
  // The price ranges are not consulted: an empty file does not stop the run.
  price_ = core::LookupFile::open("price66.val");
  if (!price_) core::fail(1, variant_->price_missing_first);
  nic_ = core::measure_code_file("nic04010");
  if (!nic_) core::fail(1, "File nic04010 is missing !\n");
  nco_ = core::measure_code_file("nco04010");
  if (!nco_) core::fail(1, "File nco04010 is missing !\n");
}

bool Sch1Rules::nic_prefix(std::string_view code, size_t k) const {
  return nic_ && core::code_find(*nic_, code, k).has_value();
}

bool Sch1Rules::nco_prefix(std::string_view code, size_t k) const {
  return nco_ && core::code_find(*nco_, code, k).has_value();
}

bool Sch1Rules::accept(std::string_view record) {
  std::string_view level_text = core::field(record, 35, 2);
  int level = core::is_blank(level_text) ? 0 : core::parse_int(level_text);
  if (level < 5 || level > 9) return true;
  std::string_view code = core::field(record, 39, 3);
  if (core::is_blank(code) || core::is_blank(core::field(record, 42, 76))) return false;
  for (char c : code)
    if (c < '0' || c > '9') return false;
  return sch1_item_in_range(level, core::parse_int(code));
}

void Sch1Rules::run(core::Ssu& ssu) {
  attach(ssu);
  run_steps<Sch1Rules>(*this, ssu, variant_->order);
}

std::vector<int> Sch1Rules::order() const {
  std::vector<int> numbers;
  for (const Sch1Step& s : variant_->order) numbers.push_back(s.rule);
  return numbers;
}

}  // namespace edit
