/*
 * Writes the schedule-1.0 work records of one household (SSU) for a type 1 or type 2 build.
 * process fills the household values first, because household_values builds the front that start
 * copies into every record and also sets the land class, consumer units and member counts. It then
 * writes W1, a W2 per member, and W3 records from a first pass over the level-05 items, which also
 * adds up the calorie and value totals. A second pass over the stored items writes the nutrient
 * records, after which W5 and the level 06-09 records follow. Every record is built in the one
 * reused line_.
 */
#include "work/flat1_household.h"

#include <cstring>

#include "core/fixed_width.h"
#include "work/consumption_tables.h"

namespace work {

namespace {

using core::int_at;
using core::num_at;

// Returns the last record of the level, or an empty view when the level has none.
std::string_view last_record(core::Ssu& ssu, int level) {
  int n = ssu.count_of(level);
  return n > 0 ? std::string_view(ssu.node(level, n - 1).text) : std::string_view{};
}

// The daily intake per consumer unit of a calorie total (0 without consumer units).
double per_unit_day(double calories, double cu100) {
  // The sum is divided by hundredths of consumer units times 27 times 30; for example, 2,592,000
  // with cu100 400 gives 2,592,000 / 324,000 = 8.
  return cu100 > 0 ? calories / (cu100 * 27 * 30) : 0;
}

}  // namespace

Flat1Household::Flat1Household(const Flat1Build& build, WorkFiles& files)
    : build_(&build), files_(&files) {
  front_.reserve(64);
}

void Flat1Household::start(const char* type) {
  line_.clear();
  line_.text(type).text(front_);
}

bool Flat1Household::process(core::Ssu& ssu) {
  // Without a level-01 record nothing is written and false is returned.
  if (!ssu.find(1, 0)) return false;
  l01_ = ssu.current();
  l02_ = last_record(ssu, 2);
  l03_ = last_record(ssu, 3);
  household_values(ssu);
  const bool type2 = build_->type2;

  write_w1();
  for (core::RecordNode& member : ssu.records(4)) write_w2(member.text);

  // Level-05 items, first pass: W3 records and the household totals.
  k_ = d_ = v9_ = qc_ = vc_ = q302_ = 0;
  items_.clear();
  for (core::RecordNode& node : ssu.records(5)) {
    std::string_view r = node.text;
    int c = int_at(r, 39, 3), s = int_at(r, 41, 1);
    double q = num_at(r, 59, 9), v = num_at(r, 68, 8) * 100;
    double qf = num_at(r, 42, 9), vf = num_at(r, 51, 8) * 100;
    // For type 2, items 190 to 339 are scaled from 7 days to 30, so a quantity of 7 becomes 30.
    if (type2 && c > 189 && c < 340) {
      q = q * 30 / 7;
      v = v * 30 / 7;
      qf = qf * 30 / 7;
      vf = vf * 30 / 7;
    }
    // q302_ keeps the quantity after the 30/7 scaling but before the thousandths multiplication
    // below.
    if (c == 302) q302_ = q;
    if (quantity_in_thousands(c)) {
      q *= 1000;
      // Type 1 multiplies only q; type 2 also multiplies the first figure qf.
      if (type2) qf *= 1000;
    }
    items_.push_back({r, c, s, q, v});
    // u, written last in W3, is 2 for codes above 309 and 1 otherwise.
    int u = c > 309 ? 2 : 1;
    // Items 139 and 189 count toward calories whatever their s, and d_ is refreshed after each one
    // so that it ends with the full sum.
    if ((c < 339 && s != 9) || c == 139 || c == 189) {
      Nutrients n = nutritive_values(c, sector1_);
      double calories;
      if (valued_by_expenditure(c)) {
        // Items valued by expenditure use their value times this factor, while the others use
        // quantity times kcal / 10.
        double f = sector1_ ? 0.646 : 0.671;
        calories = n.kcal * v * f;
      } else {
        calories = q * n.kcal / 10;
      }
      k_ += calories;
      d_ = per_unit_day(k_, cu100_);
    }
    // v9_ sums items up to 309 with s 9, while qc_ and vc_ sum items below 129 with s other than
    // 9.
    if (c <= 309 && s == 9) v9_ += v;
    if (c < 129 && s != 9) {
      qc_ += q;
      vc_ += v;
    }
    // Type 2 writes qf as the third number, while type 1 writes r 42(9) as it stands.
    if (type2)
      write_w3(r, of(q), of(v), of(qf), of(vf), true, {}, {}, u);
    else
      write_w3(r, of(q), of(v), {}, of(vf), true, {}, {}, u, true);
  }

  // Level-05 items, second pass (over the values of the first): W6 records of the food items (".06") and, type 2,
  // of the other items (".07").
  bool wrote_food = false, wrote_other = false;
  // The second pass takes nutrients below 335 for type 2 and below 339 for type 1, so type-2 items
  // 335 to 338 have calories in k_ but zero nutrients in W6.
  const int nutrient_limit = type2 ? 335 : 339;
  for (const Item& item : items_) {
    std::string_view r = item.record;
    const int c = item.code, s = item.s;
    const double q = item.q, v = item.v;
    double nutrients[3] = {0, 0, 0};
    int group = 0;
    if ((c < nutrient_limit && s != 9) || c == 139 || c == 189) {
      group = food_group(c);
      Nutrients n = nutritive_values(c, sector1_);
      if (valued_by_expenditure(c)) {
        double f = sector1_ ? 0.646 : 0.671;
        if (type2) {
          nutrients[0] = n.kcal * v * f;
          nutrients[1] = n.protein * v * f;
          // For type 2 outside sector 1 the fat factor is 0, so the fat of expenditure-valued
          // items is 0.
          nutrients[2] = n.fat * v * (sector1_ ? 0.646 : 0);
        } else {
          // Type 1 uses the value in sector 1 and the quantity otherwise.
          double x = sector1_ ? v : q;
          nutrients[0] = n.kcal * x * f;
          nutrients[1] = n.protein * x * f;
          nutrients[2] = n.fat * x * f;
        }
      } else {
        nutrients[0] = q * n.kcal / 10;
        nutrients[1] = q * n.protein / 10;
        nutrients[2] = q * n.fat / 10;
      }
    }
    // Codes 1 to 339 go to ".06" and codes above 339 go to ".07" for type 2 only; other codes
    // write no W6 record.
    if (c > 0 && c <= 339) {
      write_w6_food(r, q, v, nutrients, group);
      wrote_food = true;
    } else if (c > 339 && type2) {
      write_w6_other(r, q, v);
      wrote_other = true;
    }
  }
  // With no food item, one W6 record with item code "338" still carries the household's d_.
  if (!wrote_food) {
    start("W6");
    if (type2) {
      line_.field(l02_, 42, 2).whole(4, cu100_).field(l02_, 52, 1).integer(1, false, land_class_);
    } else {
      line_.field(l03_, 53, 8).field(l03_, 61, 8).field(l02_, 42, 2).whole(4, cu100_);
    }
    line_.text("338").blanks(54).whole(4, d_);
    if (type2) line_.field(l02_, 53, 1).field(l02_, 54, 1).field(l03_, 53, 8);
    files_->write(6, line_);
  }
  // Likewise, a type-2 household with no other item gets one ".07" record with code "349".
  if (type2 && !wrote_other) {
    start("W6");
    line_.field(l02_, 42, 2).field(l02_, 52, 1).field(l02_, 54, 1).integer(1, false, land_class_);
    line_.field(l03_, 42, 2).field(l03_, 44, 1).field(l03_, 53, 8);
    line_.text("349").blanks(17).field(l02_, 53, 1);
    files_->write(7, line_);
  }

  // Meal adjustment and the household totals.
  double s5 = 0;
  for (double sum : member_sums_) s5 += sum;
  // s5 sums all five member counts and s2 the fourth and fifth. For example, k_ 1,000,000, s5 90,
  // p 100 and cu100 400 give ad_ = 900,000 / 324,000, about 2.78.
  double s2 = member_sums_[3] + member_sums_[4];
  double p = num_at(l03_, 48, 4) + s2 + q302_;
  ad_ = p > 0 && cu100_ > 0 ? per_unit_day(k_ * s5 / p, cu100_) : 0;
  // The division comes after d_ and ad_ are computed, so only the W5 total is in hundredths.
  k_ /= 100;
  write_w5();

  // Levels 06 to 09: one W3 record each; type 2 also the durable goods of level 09
  // in their own layout (".04").
  for (int level = 6; level <= 9; ++level)
    for (core::RecordNode& node : ssu.records(level)) write_w3_level(level, node.text);
  if (type2) {
    for (core::RecordNode& node : ssu.records(9)) write_w3_durable(node.text);
    // A type-2 household with no level-09 record gets one ".04" placeholder record with code
    // "666".
    if (ssu.count_of(9) == 0) {
      start("W3");
      line_.text("666").blanks(40).field(l02_, 53, 1).field(l02_, 54, 1).field(l03_, 53, 8);
      files_->write(4, line_);
    }
  }
  return true;
}

void Flat1Household::household_values(core::Ssu& ssu) {
  std::string_view l01 = l01_;
  sector1_ = core::field(l01, 15, 1) == "1";

  // Renumbered state code; a code outside 1 to 35 is kept as it stands.
  const char* code = renumbered_state_code(int_at(l01, 16, 2));
  // A code outside the renumbering keeps L01 16(2) as it stands, through the local kept buffer.
  std::string_view renumbered = code ? code : "";
  char kept[2] = {' ', ' '};
  if (renumbered.empty()) {
    std::string_view state = core::field(l01, 16, 2);
    std::memcpy(kept, state.data(), state.size());
    renumbered = std::string_view(kept, 2);
  }

  // line_ serves here only as scratch for the front, which front_ then copies; this must happen
  // before any start() for the SSU.
  line_.clear();
  line_.field(l01, 9, 4).field(l01, 24, 1).field(l01, 15, 1);
  if (build_->state_columns)
    line_.field(l01, 19, 2).field(l01, 18, 1);
  else
    line_.field(l01, 16, 3);
  std::string_view group = state_group(renumbered);
  // The state group is padded to two columns, so an empty group writes two blanks.
  line_.text(renumbered).text(group).blanks(2 - group.size());
  line_.field(l01, 19, 2).field(l01, 21, 2).field(l01, 23, 1).field(l01, 25, 1).field(l01, 26, 1);
  line_.field(l01, 4, 5).field(l01, 31, 1).field(l01, 32, 1).field(l01, 33, 2);
  line_.field(l01, 127, 3).field(l01, 130, 3).field(l01, 133, 10);
  line_.field(l01, 143, build_->type2 ? 4 : 8);
  front_.assign(line_.view());

  // Month block (type 2): slot m holds "m" for every code m from 1 to 12.
  std::memset(months_, ' ', sizeof months_);
  month_count_ = 0;
  for (int i = 0; i < 11; ++i) {
    // Eleven two-character codes start at column 65, and code m fills slot m; for example, 3
    // writes "03" at offsets 4-5. Codes above 12 count in month_count_ without filling a slot.
    int m = int_at(l01, 65 + 2 * i, 2);
    if (m > 0) ++month_count_;
    if (m >= 1 && m <= 12) {
      months_[2 * (m - 1)] = static_cast<char>('0' + m / 10);
      months_[2 * (m - 1) + 1] = static_cast<char>('0' + m % 10);
    }
  }

  // Land class: the last level-02 record whose figure reaches a limit sets it.
  land_class_ = 1;
  for (core::RecordNode& node : ssu.records(2)) {
    int k = land_class(num_at(node.text, 89, 8), build_->type2);
    if (k > 0) land_class_ = k;
  }

  // Consumer units and the five member counts.
  cu_ = 0;
  for (double& sum : member_sums_) sum = 0;
  for (core::RecordNode& node : ssu.records(4)) {
    std::string_view m = node.text;
    cu_ += consumer_units(int_at(m, 44, 3), int_at(m, 43, 1));
    // The five counts are the two-character fields at 53, 55, 57, 59 and 61 of each member.
    for (int i = 0; i < 5; ++i) member_sums_[i] += num_at(m, 53 + 2 * i, 2);
  }
  // cu100_ holds hundredths of consumer units; for example, 3.5 units give 350.
  cu100_ = cu_ * 100;
}

void Flat1Household::write_w1() {
  start("W1");
  line_.field(l01_, 45, 1).field(l01_, 45, 1).field(l01_, 46, 1).field(l01_, 59, 3);
  line_.field(l01_, 62, 1).field(l01_, 63, 1);
  line_.field(l02_, 42, 2).field(l02_, 44, 5).field(l02_, 49, 3);
  for (int col = 52; col <= 56; ++col) line_.field(l02_, col, 1);
  for (int col = 57; col <= 89; col += 8) line_.field(l02_, col, 8);
  line_.integer(0, false, land_class_).field(l02_, 97, 8).field(l02_, 105, 8);
  line_.field(l03_, 42, 2);
  for (int col = 44; col <= 47; ++col) line_.field(l03_, col, 1);
  line_.field(l03_, 48, 4).field(l03_, 52, 1).field(l03_, 53, 8);
  if (build_->type2) {
    line_.field(l01_, 64, 1).text(std::string_view(months_, sizeof months_));
    line_.integer(2, false, month_count_).field(l01_, 87, 1);
  } else {
    line_.field(l03_, 61, 8);
  }
  files_->write(1, line_);
}

void Flat1Household::write_w2(std::string_view m) {
  start("W2");
  if (!build_->type2) line_.field(l03_, 53, 8).field(l03_, 61, 8);
  line_.field(m, 40, 2).field(m, 42, 1).field(m, 43, 1).field(m, 44, 3).field(m, 47, 1);
  line_.field(m, 48, 2).field(m, 50, 2).field(m, 52, 1);
  for (int col = 53; col <= 61; col += 2) line_.field(m, col, 2);
  if (build_->type2) line_.field(l02_, 53, 1).field(l02_, 54, 1).field(l03_, 53, 8);
  files_->write(2, line_);
}

void Flat1Household::write_w3(std::string_view r, Value q, Value v, Value third, Value vf, bool r76,
                              std::string_view extra1, std::string_view extra2, int u,
                              bool third_is_text) {
  // Value carries a present flag, and an absent one writes blanks of the field's width.
  auto number = [this](int width, Value x) {  // "%9.0f" or "%8.0f"; blanks when absent
    if (!x.present)
      line_.blanks(static_cast<size_t>(width));
    else if (width == 9)
      line_.whole(9, x.number);
    else
      line_.whole(8, x.number);
  };
  start("W3");
  if (build_->type2) {
    line_.field(l02_, 42, 2).field(l02_, 52, 1).field(l02_, 53, 1).field(l02_, 54, 1);
    line_.integer(1, false, land_class_).field(l03_, 53, 8);
  } else {
    line_.field(l02_, 42, 2);
  }
  line_.field(r, 39, 3);
  number(9, q);
  number(8, v);
  if (third_is_text)
    line_.field(r, 42, 9);
  else
    number(9, third);
  number(8, vf);
  // r76 chooses between column 76 of the record and a blank.
  if (r76)
    line_.field(r, 76, 1);
  else
    line_.blanks(1);
  // The two extra eight-character fields appear only in type 1 and are taken from the start of
  // each view.
  if (!build_->type2) line_.field(extra1, 1, 8).field(extra2, 1, 8);
  line_.integer(1, false, u);
  if (!build_->type2) {
    line_.field(l03_, 53, 8).field(l03_, 61, 8);
    line_.field(l02_, 52, 1).field(l02_, 53, 1).field(l02_, 54, 1);
  }
  files_->write(3, line_);
}

void Flat1Household::write_w3_level(int level, std::string_view r) {
  const bool type2 = build_->type2;
  const Value none;
  // The amount is scaled to 30 days of 365 in hundredths; for example, 365 becomes 3000.
  auto per_30_days = [](double x) { return x * 3000 / 365; };
  switch (level) {
    case 6: {
      double q = type2 ? num_at(r, 42, 9) * 30 / 365 : num_at(r, 42, 9);
      // Quantities are multiplied by 1000 except for the clothing items that level6_count_item
      // lists.
      if (!level6_count_item(int_at(r, 39, 3))) q *= 1000;
      if (type2)
        write_w3(r, of(q), of(num_at(r, 51, 8) * 3000 / 365), none, none, false, {}, {}, 2);
      else
        write_w3(r, of(q), of(num_at(r, 51, 8) * 100), of(num_at(r, 59, 9) * 30 / 365),
                 of(per_30_days(num_at(r, 68, 8))), true, {}, {}, 2);
      break;
    }
    case 7:
      if (type2)
        write_w3(r, none, of(per_30_days(num_at(r, 42, 8))), none, none, false, {}, {}, 2);
      else
        write_w3(r, none, of(num_at(r, 42, 8) * 100), none, of(per_30_days(num_at(r, 50, 8))), true,
                 {}, {}, 2);
      break;
    case 8:
      // Column 76 is written only for type 1.
      write_w3(r, none, of(num_at(r, 42, 8) * 100), none, none, !type2, {}, {}, 2);
      break;
    case 9:
      if (type2)
        write_w3(r, none, of(per_30_days(num_at(r, 74, 8))), none,
                 of(per_30_days(num_at(r, 66, 8))), false, {}, {}, 2);
      else
        write_w3(r, none, of(num_at(r, 71, 8) * 100), none, of(per_30_days(num_at(r, 110, 8))),
                 true, core::field(r, 63, 8), core::field(r, 102, 8), 2);
      break;
  }
}

void Flat1Household::write_w3_durable(std::string_view r) {
  // Each of the four amounts is an eight-character field scaled to 30 days in hundredths.
  auto per_30_days = [&r](int start) { return num_at(r, start, 8) * 3000 / 365; };
  start("W3");
  line_.field(r, 39, 3).field(r, 42, 1).field(r, 43, 3).field(r, 46, 1);
  line_.whole(8, per_30_days(47)).whole(8, per_30_days(55)).field(r, 63, 3);
  line_.whole(8, per_30_days(66)).whole(8, per_30_days(74));
  line_.field(l02_, 53, 1).field(l02_, 54, 1).field(l03_, 53, 8);
  files_->write(4, line_);
}

void Flat1Household::write_w5() {
  start("W5");
  line_.field(l02_, 42, 2).whole(4, cu100_).whole(8, v9_).whole(9, qc_);
  line_.whole(8, vc_);
  if (build_->type2) {
    line_.field(l01_, 64, 1).text(std::string_view(months_, sizeof months_));
    line_.integer(2, false, month_count_).field(l01_, 87, 1);
    // Type 2 places the totals after the month block, while type 1 places them after the level-03
    // and level-02 fields.
    line_.whole(12, k_).whole(4, d_).whole(4, ad_);
    line_.field(l02_, 53, 1).field(l02_, 54, 1).field(l03_, 53, 8);
  } else {
    line_.field(l03_, 53, 8).field(l03_, 61, 8).field(l02_, 53, 1).field(l02_, 54, 1);
    line_.whole(12, k_).whole(4, d_).whole(4, ad_);
  }
  files_->write(5, line_);
}

void Flat1Household::write_w6_food(std::string_view r, double q, double v,
                                   const double nutrients[3], int group) {
  start("W6");
  if (build_->type2)
    line_.field(l02_, 42, 2).whole(4, cu100_).field(l02_, 52, 1).integer(1, false, land_class_);
  else
    line_.field(l03_, 53, 8).field(l03_, 61, 8).field(l02_, 42, 2).whole(4, cu100_);
  line_.field(r, 39, 3).whole(9, q).whole(8, v);
  for (int i = 0; i < 3; ++i) line_.whole(12, nutrients[i]);
  // group is 0 for items that were not given nutrients.
  line_.integer(0, false, group).whole(4, d_);
  if (build_->type2) line_.field(l02_, 53, 1).field(l02_, 54, 1).field(l03_, 53, 8);
  files_->write(6, line_);
}

void Flat1Household::write_w6_other(std::string_view r, double q, double v) {
  start("W6");
  line_.field(l02_, 42, 2).field(l02_, 52, 1).field(l02_, 54, 1).integer(1, false, land_class_);
  line_.field(l03_, 42, 2).field(l03_, 44, 1).field(l03_, 53, 8);
  line_.field(r, 39, 3).whole(9, q).whole(8, v).field(l02_, 53, 1);
  files_->write(7, line_);
}

}  // namespace work
