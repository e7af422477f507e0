#include "tools/samplegen/schedule1.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/samplegen/code_lists.h"
#include "tools/samplegen/prices.h"
#include "tools/samplegen/prng.h"
#include "tools/samplegen/record.h"

namespace samplegen {

namespace {

// Items of level 9 that carry no first-hand or second-hand code (46 and 82 blank).
constexpr int kNoHand[] = {559, 569, 579, 582, 590, 591, 599, 609, 619, 629, 632, 639, 649, 659};
// Public-distribution items: bought only, never home-produced.
constexpr int kRationed[] = {101, 107, 170, 344};

template <size_t N>
bool listed(int code, const int (&list)[N]) {
  return std::find(std::begin(list), std::end(list), code) != std::end(list);
}

// Education codes in the order of level, and the youngest age each suits.
constexpr const char* kEducation[] = {"01", "02", "03", "04", "05", "06", "07",
                                      "08", "10", "11", "12", "13", "14"};
constexpr int kEducationAge[] = {0, 3, 3, 4, 5, 9, 9, 10, 14, 15, 17, 19, 21};

struct Member {
  int relation = 1, sex = 1, age = 0, marital = 1, education = 0;
};

// Chance per thousand that a household reports an item, by item code.
int item_chance(int code) {
  if (code == 101 || code == 102 || code == 107 || code == 108) return 450;
  if (code < 129) return 80;
  if (code < 160) return 180;
  if (code < 166) return 250;
  if (code < 180) return 220;
  if (code < 200) return 220;
  if (code < 210) return 150;
  if (code < 250) return 200;
  if (code < 270) return 100;
  if (code < 280) return 200;
  if (code < 340) return 90;
  if (code == 344) return 300;
  return 150;
}

long round_half_up(double v) { return static_cast<long>(std::floor(v + 0.5)); }

}  // namespace

int summed_fields(int level, int type, bool with_quantities, Field* out) {
  int n = 0;
  auto add = [&](int col, int width) { out[n++] = {col, width}; };
  switch (level) {
    case 5:
      if (with_quantities) add(42, 9), add(59, 9);
      add(51, 8), add(68, 8);
      break;
    case 6:
      if (with_quantities) add(42, 9);
      add(51, 8);
      if (type == 1) {
        if (with_quantities) add(59, 9);
        add(68, 8);
      }
      break;
    case 7:
      add(42, 8);
      if (type == 1) add(50, 8);
      break;
    case 8:
      add(42, 8);
      break;
    case 9:
      if (type == 1) {
        for (int col : {47, 55, 63, 71, 83, 91, 102, 110}) add(col, 8);
      } else {
        for (int col : {47, 55, 66, 74}) add(col, 8);
      }
      break;
    default:
      break;
  }
  return n;
}

void settle_totals(Household& hh, int type) {
  Field fields[8];
  for (int i = 0; i < hh.size(); ++i) {
    Line& total = hh[i];
    const int level = total.level();
    const int code = total.item();
    if (level < 5 || !is_subtotal(code)) continue;
    int n = summed_fields(level, type, level <= 6 && one_kind_of_quantity(code, type), fields);
    for (int f = 0; f < n; ++f) {
      long sum = 0;
      for (int j = 0; j < hh.size(); ++j)
        if (hh[j].level() == level && subtotal_of(hh[j].item()) == code)
          sum += hh[j].number(fields[f].col, fields[f].width);
      if (sum > 0)
        total.put_number(fields[f].col, fields[f].width, sum);
      else
        total.blank(fields[f].col, fields[f].width);
    }
  }
  // Monthly expenditure per head (x 100): as reported (30-day figures where the
  // schedule has them) and in 30-day terms (365-day figures brought to 30 days).
  double reported = 0, monthly = 0;
  const double year = 30.0 / 365.0;
  int members = 0;
  int level3 = -1;
  for (int i = 0; i < hh.size(); ++i) {
    const Line& r = hh[i];
    const int level = r.level();
    if (level == 3) level3 = i;
    if (level == 4) ++members;
    if (level < 5 || is_subtotal(r.item())) continue;
    const int code = r.item();
    switch (level) {
      case 5: {
        double v = static_cast<double>(r.number(68, 8));
        if (type == 2 && code >= 190 && code < 340) v = v * 30 / 7;
        reported += v;
        monthly += v;
        break;
      }
      case 6:
        if (type == 1) {
          reported += static_cast<double>(r.number(51, 8));
          monthly += static_cast<double>(r.number(68, 8)) * year;
        } else {
          reported += static_cast<double>(r.number(51, 8)) * year;
          monthly += static_cast<double>(r.number(51, 8)) * year;
        }
        break;
      case 7:
        if (type == 1) {
          reported += static_cast<double>(r.number(42, 8));
          monthly += static_cast<double>(r.number(50, 8)) * year;
        } else {
          reported += static_cast<double>(r.number(42, 8)) * year;
          monthly += static_cast<double>(r.number(42, 8)) * year;
        }
        break;
      case 8:
        reported += static_cast<double>(r.number(42, 8));
        monthly += static_cast<double>(r.number(42, 8));
        break;
      default:
        if (type == 1) {
          reported += static_cast<double>(r.number(71, 8));
          monthly += static_cast<double>(r.number(110, 8)) * year;
        } else {
          reported += static_cast<double>(r.number(74, 8)) * year;
          monthly += static_cast<double>(r.number(74, 8)) * year;
        }
        break;
    }
  }
  if (level3 >= 0 && members > 0) {
    hh[level3].put_number(53, 8, round_half_up(reported * 100 / members));
    hh[level3].put_number(61, 8, round_half_up(monthly * 100 / members));
  }
}

class Schedule1Writer::Impl {
 public:
  Impl(const Frame& frame, int type, uint64_t seed) : frame_(frame), type_(type), rng_(seed) {}

  void write(const FsuPlan& fsu, int segment, int sss, int number, Household& out) {
    out_ = &out;
    out.clear();
    sector_ = frame_.stratum_of(fsu).sector;
    front_.start(kRecordLength);
    frame_.put_identification(front_, fsu, type_ == 1 ? "010" : "020");
    front_.ch(id::kSegment, digit(segment));
    front_.ch(id::kSss, digit(sss));
    front_.zero(id::kHousehold, 2, number);
    make_members();
    write_level1(fsu);
    write_level2();
    write_level3();
    for (size_t i = 0; i < members_.size(); ++i) write_member(static_cast<int>(i));
    write_items();
    settle_totals(out, type_);
  }

 private:
  void start(int level, int item) {
    rec_.start(kRecordLength);
    rec_.copy(1, front_, 1, 34);
    rec_.zero(id::kLevel, 2, level);
    rec_.zero(id::kItem, 5, item);
  }
  void emit() { out_->add(rec_.view()); }

  void make_members() {
    Random& r = rng_;
    static constexpr int kSizeWeights[10] = {60, 110, 160, 220, 190, 120, 70, 40, 20, 10};
    const int n = 1 + r.pick(kSizeWeights, 10);
    members_.assign(static_cast<size_t>(n), Member{});
    Member& head = members_[0];
    head.sex = r.chance(120) ? 2 : 1;
    head.age = r.between(22, 78);
    head.marital = n > 1 && r.chance(850) ? 2 : (r.chance(600) ? 3 : 4);
    bool spouse = head.marital == 2;
    for (int i = 1; i < n; ++i) {
      Member& m = members_[static_cast<size_t>(i)];
      if (i == 1 && spouse) {
        m.relation = 2;
        m.sex = head.sex == 1 ? 2 : 1;
        m.age = std::clamp(head.age + r.between(-8, 4), 18, 95);
        m.marital = 2;
      } else if (r.chance(800) || head.age < 45) {
        m.relation = 5;  // unmarried child
        m.sex = r.between(1, 2);
        m.age = r.between(0, std::max(0, std::min(30, head.age - 18)));
        m.marital = 1;
      } else if (r.chance(500)) {
        m.relation = 6;  // grandchild
        m.sex = r.between(1, 2);
        m.age = r.between(0, 12);
        m.marital = 1;
      } else {
        m.relation = 7;  // parent
        m.sex = r.between(1, 2);
        m.age = std::min(99, head.age + r.between(18, 30));
        m.marital = r.chance(500) ? 2 : 3;
      }
    }
    for (Member& m : members_) {
      int highest = 0;
      for (int k = 0; k < 13; ++k)
        if (m.age >= kEducationAge[k]) highest = k;
      m.education = m.age < 3 ? 0 : r.below(highest + 1);
    }
  }

  void write_level1(const FsuPlan& fsu) {
    Random& r = rng_;
    start(1, 0);
    rec_.zero(42, 2, 1);
    rec_.ch(44, digit(r.chance(850) ? 1 : r.between(2, 4)));
    bool substitute = r.chance(50);
    rec_.ch(45, substitute ? '2' : '1');
    if (substitute) rec_.ch(46, "1239"[r.below(4)]);
    // Sub-round 1 to 4: July-September 2009 to April-June 2010.
    const int month = 7 + (fsu.subround - '1') * 3 + r.below(3);
    const int day = r.between(1, 23);
    put_date(47, day, month);
    put_date(53, day + r.between(0, 5), month);
    rec_.num(59, 3, r.between(30, 240));
    rec_.ch(62, digit(r.between(1, 2)));
    rec_.ch(63, digit(r.between(1, 2)));
    rec_.ch(64, digit(r.between(1, 2)));
    if (type_ == 2) {
      // Months (two digits each) named by the household, the rest blank.
      int named = r.below(4);
      int first = r.between(1, 12);
      for (int k = 0; k < named; ++k) rec_.zero(65 + 2 * k, 2, (first + 3 * k - 1) % 12 + 1);
      rec_.ch(87, digit(r.between(1, 2)));
    }
    emit();
  }

  void put_date(int col, int day, int month) {
    rec_.zero(col, 2, day);
    rec_.zero(col + 2, 2, (month - 1) % 12 + 1);
    rec_.zero(col + 4, 2, month > 12 ? 10 : 9);
  }

  void write_level2() {
    Random& r = rng_;
    const int n = static_cast<int>(members_.size());
    start(2, 0);
    rec_.num(42, 2, n);
    bool rural = sector_ == '1';
    bool works = r.chance(880);
    bool farm = rural && r.chance(550);
    if (works) {
      rec_.text(44, farm ? one_of(r, kNicFarm) : one_of(r, kNicOther));
      rec_.text(49, farm ? one_of(r, kNcoFarm) : one_of(r, kNcoOther));
    }
    char type = rural ? (works ? (farm ? "42"[r.below(2)] : "13"[r.below(2)]) : '9')
                      : (works ? "123"[r.below(3)] : '9');
    rec_.ch(52, type);
    static constexpr int kReligionWeight[] = {800, 130, 30, 20, 10, 5, 3, 2};
    rec_.ch(53, "12345679"[r.pick(kReligionWeight, 8)]);
    static constexpr int kGroupWeight[] = {9, 20, 40, 31};
    rec_.ch(54, "1239"[r.pick(kGroupWeight, 4)]);
    bool owns = rural ? r.chance(700) : r.chance(150);
    rec_.ch(55, owns ? '1' : '2');
    long owned = 0, leased_in = 0, other = 0, leased_out = 0;
    if (owns) {
      rec_.ch(56, digit(r.between(1, 3)));
      owned = rural ? r.between(5, 4000) : r.between(1, 200);
      if (r.chance(200)) leased_out = owned * r.between(5, 60) / 100;
    }
    if (rural && r.chance(200)) leased_in = r.between(50, 1500);
    if (rural && r.chance(100)) other = r.between(10, 300);
    long possessed = owned + leased_in + other - leased_out;
    long cultivated = rural ? possessed * r.between(0, 100) / 100 : 0;
    long irrigated = cultivated * r.between(0, 100) / 100;
    const long amounts[7] = {owned, leased_in, other, leased_out, possessed, cultivated, irrigated};
    for (int k = 0; k < 7; ++k)
      if (amounts[k] > 0) rec_.num(57 + 8 * k, 8, amounts[k]);
    emit();
  }

  void write_level3() {
    Random& r = rng_;
    start(3, 0);
    rec_.zero(42, 2, r.between(1, 10));
    rec_.ch(44, "1234569"[r.below(7)]);
    dwelling_ = "1123"[r.below(4)];
    rec_.ch(45, dwelling_);
    rec_.ch(46, digit(r.between(1, 2)));
    rec_.ch(47, digit(r.between(1, 2)));
    if (r.chance(200)) rec_.num(48, 4, r.between(1, 60));
    rec_.ch(52, digit(r.between(1, 2)));
    emit();  // 53-68 follow from the items (settle_totals)
  }

  void write_member(int i) {
    Random& r = rng_;
    const Member& m = members_[static_cast<size_t>(i)];
    start(4, i + 1);
    rec_.ch(42, digit(m.relation));
    rec_.ch(43, digit(m.sex));
    rec_.num(44, 3, m.age);
    rec_.ch(47, digit(m.marital));
    rec_.text(48, kEducation[m.education]);
    rec_.num(50, 2, r.chance(900) ? 0 : r.between(1, 30));
    rec_.ch(52, digit(r.between(0, 3)));
    // Meals: a day (2 or 3), then over 30 days from school, from the employer,
    // from others, and at home (the rest).
    int a_day = m.age < 1 ? 2 : r.between(2, 3);
    int school = m.age >= 5 && m.age <= 14 && r.chance(500) ? r.between(10, 22) : 0;
    int employer = m.age >= 18 && r.chance(80) ? r.between(1, 20) : 0;
    int others = r.chance(100) ? r.between(1, 4) : 0;
    const int counts[5] = {a_day, school, employer, others,
                           30 * a_day - school - employer - others};
    for (int k = 0; k < 5; ++k) rec_.num(53 + 2 * k, 2, counts[k]);
    emit();
  }

  // Items of levels 5 to 9 in code order, each group closed by its sub-total item
  // (its figures come from settle_totals).
  void write_items() {
    const int n = static_cast<int>(members_.size());
    bool young = false;
    for (const Member& m : members_) young = young || (m.age >= 5 && m.age <= 24);
    int in_group = 0;
    for (int code = 101; code <= 659; ++code) {
      const int level = item_level(code);
      if (level == 0) continue;
      if (is_subtotal(code)) {
        if (in_group > 0) {
          start(level, code);
          emit();
        }
        in_group = 0;
        continue;
      }
      bool wanted = false;
      switch (level) {
        case 5:
          wanted = rng_.chance(item_chance(code));
          break;
        case 6:
          wanted = rng_.chance(180);
          break;
        case 7:
          wanted = code < 410 ? young && rng_.chance(300) : rng_.chance(80);
          break;
        case 8:
          wanted = code == 520 ? dwelling_ == '2' : rng_.chance(130);
          break;
        default:
          wanted = rng_.chance(40);
          break;
      }
      if (!wanted) continue;
      start(level, code);
      switch (level) {
        case 5:
          put_consumed(code, n);
          break;
        case 6:
          put_clothing(code);
          break;
        case 7:
          put_values(rng_.between(200, 6000));
          break;
        case 8:
          rec_.num(42, 8, code == 520 ? rng_.between(300, 3000) : rng_.between(10, 400));
          break;
        default:
          put_durable(code);
          break;
      }
      emit();
      if (subtotal_of(code) != 0) ++in_group;
    }
  }

  double household_price(int code) {
    return list_price(code) * (sector_ == '2' ? 1.1 : 1.0) * rng_.between(85, 115) / 100.0;
  }

  // Quantity and value of an item worth about `value` rupees at the household's price.
  void quantity_value(int code, double value, long& q, long& v) {
    Pricing p = pricing_of(code, type_);
    double price = p == Pricing::kValueOnly ? 0 : household_price(code);
    if (p == Pricing::kPerThousand) {
      q = std::max(10L, round_half_up(value * 1000 / price));
      v = std::max(1L, round_half_up(static_cast<double>(q) * price / 1000));
    } else if (p == Pricing::kPerUnit) {
      q = std::max(1L, round_half_up(value / price));
      v = std::max(1L, round_half_up(static_cast<double>(q) * price));
    } else {
      q = 0;
      v = std::max(1L, round_half_up(value));
    }
  }

  // Level 5: consumed quantity and value, the home-produced part and the source.
  void put_consumed(int code, int n) {
    Random& r = rng_;
    double value = (code < 129 ? r.between(30, 120) : code >= 340 ? r.between(15, 90)
                                                                  : r.between(4, 50)) *
                   static_cast<double>(n);
    if (type_ == 2 && code >= 190 && code < 340) value = value * 7 / 30;  // a week
    long q = 0, v = 0;
    quantity_value(code, value, q, v);
    if (q > 0) rec_.num(59, 9, q);
    rec_.num(68, 8, v);
    char source = '1';
    bool can_grow = sector_ == '1' && q > 0 && !listed(code, kRationed) &&
                    (code < 166 || (code >= 210 && code < 242));
    if (can_grow && r.chance(250)) {
      if (r.chance(400)) {
        source = '2';
        rec_.num(42, 9, q);
        rec_.num(51, 8, v);
      } else {
        source = '3';
        int share = r.between(20, 80);
        rec_.num(42, 9, std::max(1L, q * share / 100));
        rec_.num(51, 8, std::max(1L, v * share / 100));
      }
    } else if (!listed(code, kRationed) && r.chance(30)) {
      source = "4569"[r.below(4)];
    }
    rec_.ch(76, source);
  }

  // Level 6: over 365 days, and (type 1) the part bought in the last 30 days.
  void put_clothing(int code) {
    Random& r = rng_;
    long q = 0, v = 0;
    quantity_value(code, r.between(100, 2500), q, v);
    if (type_ == 2) {
      if (q > 0) rec_.num(42, 9, q);
      rec_.num(51, 8, v);
      return;
    }
    if (q > 0) rec_.num(59, 9, q);
    rec_.num(68, 8, v);
    if (r.chance(300)) {
      int share = r.between(10, 50);
      if (q > 0) rec_.num(42, 9, std::max(1L, q * share / 100));
      rec_.num(51, 8, std::max(1L, v * share / 100));
    }
  }

  // Level 7: over 365 days, and (type 1) the last 30 days.
  void put_values(long year) {
    if (type_ == 2) {
      rec_.num(42, 8, year);
      return;
    }
    rec_.num(50, 8, year);
    if (rng_.chance(400)) rec_.num(42, 8, year * rng_.between(5, 20) / 100);
  }

  // Level 9: a durable good bought (or repaired) in the last 365 days and, for
  // type 1, the part of the last 30 days.
  void put_durable(int code) {
    Random& r = rng_;
    const bool hand = !listed(code, kNoHand);
    const char which = r.chance(850) ? '1' : '2';
    const int number = r.between(1, 2);
    const long price = r.between(200, 20000) * number;
    const long repair = r.chance(200) ? r.between(20, 800) : 0;
    const long first = which == '1' ? price : 0;
    const long second = which == '2' ? price : 0;
    if (type_ == 2) {
      rec_.num(43, 3, number);
      if (hand) rec_.ch(46, which);
      if (first) rec_.num(47, 8, first);
      if (second) rec_.num(55, 8, second);
      if (repair) rec_.num(66, 8, repair);
      rec_.num(74, 8, first + second + repair);
      return;
    }
    rec_.num(79, 3, number);
    if (hand) rec_.ch(82, which);
    if (first) rec_.num(83, 8, first);
    if (second) rec_.num(91, 8, second);
    if (repair) rec_.num(102, 8, repair);
    rec_.num(110, 8, first + second + repair);
    if (r.chance(250)) {  // bought within the last 30 days: all of it
      rec_.num(43, 3, number);
      if (hand) rec_.ch(46, which);
      if (first) rec_.num(47, 8, first);
      if (second) rec_.num(55, 8, second);
      if (repair) rec_.num(63, 8, repair);
      rec_.num(71, 8, first + second + repair);
    }
  }

  const Frame& frame_;
  const int type_;
  Random rng_;
  Household* out_ = nullptr;
  char sector_ = '1';
  char dwelling_ = '1';
  std::vector<Member> members_;
  Record front_;
  Record rec_;
};

Schedule1Writer::Schedule1Writer(const Frame& frame, int type, uint64_t seed)
    : impl_(std::make_unique<Impl>(frame, type, seed)) {}
Schedule1Writer::~Schedule1Writer() = default;

void Schedule1Writer::write(const FsuPlan& fsu, int segment, int sss, int number,
                            Household& out) {
  impl_->write(fsu, segment, sss, number, out);
}

}  // namespace samplegen
