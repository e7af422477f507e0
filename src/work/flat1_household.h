// The work records of one household of schedule 1.0 (flat1t1, flat1t2 and their
// builds): W1 (household, ".01"), W2 (members, ".02"), W3 (items of levels 05 to
// 09, ".03"; type 2 also the durable goods in a second layout, ".04"), W5
// (household totals, ".05") and W6 (food items, ".06"; type 2 also the other items
// of level 05, ".07").
//
// The household's records come in an Ssu of the schedule-1.0 core, one list per
// level. L01 is its first level-01 record with item number 0; of levels 02 and 03
// the last record is used (blanks when there is none). Every record begins with
// the same identification front (55 characters in type 1, 51 in type 2).
//
// Derived values, per household: the renumbered state code and state group (a
// state code outside 1 to 35 is written as it stands, with a blank group), the
// land class, the month block (type 2), consumer units, and for the food items of
// level 05 calories, protein and fat with the daily intake per consumer unit. A
// household without members has 0 consumer units: its daily intakes are then 0,
// never a division by 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ssu.h"
#include "work/flat1_build.h"
#include "work/work_file.h"

namespace work {

class Flat1Household {
 public:
  // files: the work files ".01" to ".06" (type 1; ".04" stays empty) or ".07"
  // (type 2); they stay owned by the caller.
  Flat1Household(const Flat1Build& build, WorkFiles& files);
  Flat1Household(const Flat1Household&) = delete;
  Flat1Household& operator=(const Flat1Household&) = delete;

  // Writes the work records of the household in ssu. False (nothing written) when
  // it has no level-01 record with item number 0.
  bool process(core::Ssu& ssu);

 private:
  // A value of a W3 field: a number in its format, or blanks over the width.
  struct Value {
    bool present = false;
    double number = 0;
  };
  static Value of(double x) { return {true, x}; }

  void start(const char* type);
  void household_values(core::Ssu& ssu);
  void write_w1();
  void write_w2(std::string_view member);
  void write_w3(std::string_view r, Value q, Value v, Value third, Value vf, bool r76,
                std::string_view extra1, std::string_view extra2, int u,
                bool third_is_text = false);  // third: R 42(9) as text (type 1, level 05)
  void write_w3_level(int level, std::string_view r);
  void write_w3_durable(std::string_view r);
  void write_w5();
  void write_w6_food(std::string_view r, double q, double v, const double nutrients[3], int group);
  void write_w6_other(std::string_view r, double q, double v);

  const Flat1Build* build_;
  WorkFiles* files_;
  WorkLine line_;

  // The household.
  std::string front_;  // the front after the record type
  std::string_view l01_, l02_, l03_;
  bool sector1_ = false;
  int land_class_ = 1;
  char months_[24];
  int month_count_ = 0;
  double cu_ = 0, cu100_ = 0;
  double member_sums_[5] = {};
  double k_ = 0, d_ = 0, ad_ = 0;
  double v9_ = 0, qc_ = 0, vc_ = 0;
  double q302_ = 0;
  // The level-05 items as the first pass read them (code, 41(1), quantity and value
  // after the 30/7 factor and the thousands), for the second pass.
  struct Item {
    std::string_view record;
    int code, s;
    double q, v;
  };
  std::vector<Item> items_;
};

}  // namespace work
