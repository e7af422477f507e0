#include "tools/samplegen/schedule1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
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

int summed_fields(int total, Field* out) {
  int n = 0;
  auto add = [&](int col, int width) { out[n++] = {col, width}; };
  switch (item_level(total)) {
    case 5:
    case 6:
      add(68, 8), add(51, 8);
      if (subtotal_carries_quantities(total)) add(42, 9), add(59, 9);
      break;
    case 7:
      add(42, 9), add(51, 8), add(59, 9), add(68, 8);
      break;
    case 8:
      add(42, 8);
      break;
    case 9:
      for (int col : {47, 55, 63, 71, 83, 91, 102, 110}) add(col, 8);
      break;
    default:
      break;
  }
  return n;
}

namespace {

// The fields the sums are kept for: (42, 9), (51, 8), (59, 9), (68, 8) of levels 5
// to 7, (42, 8) of level 8, and the eight values of level 9.
constexpr Field kSummed[] = {{42, 9}, {51, 8}, {59, 9}, {68, 8}, {42, 8},  {47, 8}, {55, 8},
                             {63, 8}, {71, 8}, {83, 8}, {91, 8}, {102, 8}, {110, 8}};
constexpr int kSummedCount = static_cast<int>(std::size(kSummed));
constexpr int kMaxGroups = 64;
constexpr int kLastCode = 999;

int summed_index(Field f) {
  for (int k = 0; k < kSummedCount; ++k)
    if (kSummed[k].col == f.col && kSummed[k].width == f.width) return k;
  return 0;
}

// The group of each item code (its index among the groups), -1 outside every group;
// a sub-total item belongs to its own group.
const int* group_of_code() {
  static const auto table = [] {
    std::array<int, kLastCode + 1> t;
    t.fill(-1);
    for (int k = 0; k < group_count() && k < kMaxGroups; ++k) {
      const ItemGroup g = group_at(k);
      for (int code = g.first; code <= g.last; ++code) t[static_cast<size_t>(code)] = k;
      t[static_cast<size_t>(g.total)] = k;
    }
    return t;
  }();
  return table.data();
}

}  // namespace

void settle_totals(Household& hh, int /*type*/) {
  // One pass: the sums of each group's items, and where its sub-total stands.
  long sums[kMaxGroups][kSummedCount] = {};
  int total_at[kMaxGroups];
  std::fill(std::begin(total_at), std::end(total_at), -1);
  long lone = 0;  // items 139 and 189, outside every group
  const int* group_of = group_of_code();
  for (int i = 0; i < hh.size(); ++i) {
    const Line& r = hh[i];
    if (r.level() < 5) continue;
    const int code = r.item();
    if (code == 139 || code == 189) lone += r.number(68, 8);
    const int g = code >= 0 && code <= kLastCode ? group_of[code] : -1;
    if (g < 0) continue;
    if (code == group_at(g).total) {
      total_at[g] = i;
      continue;
    }
    for (int k = 0; k < kSummedCount; ++k)
      sums[g][k] += r.number(kSummed[k].col, kSummed[k].width);
  }
  Field fields[8];
  const int groups = std::min(group_count(), kMaxGroups);
  for (int g = 0; g < groups; ++g) {
    if (total_at[g] < 0) continue;
    const int n = summed_fields(group_at(g).total, fields);
    for (int f = 0; f < n; ++f)
      hh[total_at[g]].put_number(fields[f].col, fields[f].width, sums[g][summed_index(fields[f])]);
  }
  // Monthly expenditure per head (x 100) over the groups' items and items 139 and
  // 189: as reported (the 30-day figures), and in 30-day terms (the 365-day figures
  // of levels 7 and 9 brought to 30 days), summed group by group.
  const double month = 0.0821917808219178;  // 30 / 365
  const int v1 = summed_index({51, 8}), v2 = summed_index({68, 8}), v8 = summed_index({42, 8});
  const int t30 = summed_index({71, 8}), t365 = summed_index({110, 8});
  double reported = 0, monthly = 0;
  for (int g = 0; g < groups; ++g) {
    const long* s = sums[g];
    switch (group_at(g).level) {
      case 5:
      case 6:
        reported += static_cast<double>(s[v2]);
        monthly += static_cast<double>(s[v2]);
        break;
      case 7:
        reported += static_cast<double>(s[v2]);
        monthly += static_cast<double>(s[v1]) * month;
        break;
      case 8:
        reported += static_cast<double>(s[v8]);
        monthly += static_cast<double>(s[v8]);
        break;
      default:
        reported += static_cast<double>(s[t30]);
        monthly += static_cast<double>(s[t365]) * month;
        break;
    }
  }
  reported += static_cast<double>(lone);
  monthly += static_cast<double>(lone);
  const int level2 = hh.find(2, 0), level3 = hh.find(3, 0);
  if (level3 < 0) return;
  const double size = level2 >= 0 ? static_cast<double>(hh[level2].number(42, 2)) : 0;
  char text[32];
  int col = 53;
  for (double total : {reported, monthly}) {
    double x = total * 100;
    if (size > 0) x /= size;
    std::snprintf(text, sizeof text, "%8.0f", x);
    hh[level3].put(col, std::string_view(text, 8));
    col += 8;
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
    // Column 24 of the consumption data is the schedule type (the directory's
    // sub-sample column): the work-file builders refuse any other.
    front_.ch(id::kSubsample, digit(type_));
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
    // Land in 0.001 hectare: owned, leased in, leased out, irrigated, possessed
    // (owned + leased in - leased out), cultivated, possessed and not cultivated.
    long owned = 0, leased_in = 0, leased_out = 0, irrigated = 0;
    if (owns) {
      rec_.ch(56, digit(r.between(1, 3)));
      owned = rural ? r.between(5, 4000) : r.between(1, 200);
      if (r.chance(200)) leased_out = owned * r.between(5, 60) / 100;
      irrigated = owned * r.between(0, 100) / 100;
      rec_.num(57, 8, owned);
      rec_.num(81, 8, irrigated);
    }
    if (rural && r.chance(200)) {
      leased_in = r.between(50, 1500);
      rec_.num(65, 8, leased_in);
    }
    if (leased_out > 0) rec_.num(73, 8, leased_out);
    if (owned + leased_in > 0) {
      long possessed = owned + leased_in - leased_out;
      long cultivated = rural ? possessed * r.between(0, 100) / 100 : 0;
      rec_.num(89, 8, possessed);
      rec_.num(97, 8, cultivated);
      rec_.num(105, 8, possessed - cultivated);
    }
    emit();
  }

  // Level 3: meals a day, cooking fuel, lighting (9: none, never with rent item
  // 520), dwelling, ration card and its type; 53-68 follow from the items.
  void write_level3() {
    Random& r = rng_;
    start(3, 0);
    rec_.zero(42, 2, r.between(2, 3));
    rec_.ch(44, "1234569"[r.below(7)]);
    rent_ = r.chance(200);
    rec_.ch(45, rent_ ? "123"[r.below(3)] : "1239"[r.below(4)]);
    rec_.ch(46, digit(r.between(1, 2)));
    rec_.ch(47, digit(r.between(1, 2)));
    rec_.ch(52, digit(r.between(1, 2)));
    emit();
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
    // Meals: a day (52), then over 30 days: from school, from the employer, away
    // from home in all (those and others), at home, and in all.
    int a_day = m.age < 1 ? r.between(0, 3) : r.between(2, 3);
    rec_.ch(52, digit(a_day));
    int school = m.age >= 5 && m.age <= 14 && r.chance(500) ? r.between(10, 22) : 0;
    int employer = m.age >= 18 && r.chance(80) ? r.between(1, 20) : 0;
    int away = school + employer + (r.chance(100) ? r.between(1, 4) : 0);
    int home = std::max(0, 30 * a_day - away);
    const int counts[5] = {school, employer, away, home, away + home};
    for (int k = 0; k < 5; ++k) rec_.num(53 + 3 * k, 3, counts[k]);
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
          wanted = code == 520 ? rent_ : rng_.chance(130);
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
          put_consumed(code, n);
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
    double value = code >= 360 ? r.between(50, 800)
                   : (code < 129   ? r.between(30, 120)
                      : code >= 340 ? r.between(15, 90)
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
    if (code % 10 != 9) rec_.ch(76, source);  // items 139 and 189 carry none, as sub-totals
  }

  // Level 7: the value over 365 days (51-58) and, for some, over 30 days (68-75),
  // bought (source 1).
  void put_values(long year) {
    rec_.num(51, 8, year);
    if (rng_.chance(400)) rec_.num(68, 8, std::max(1L, year * rng_.between(5, 20) / 100));
    rec_.ch(76, '1');
  }

  // Level 9: a durable good bought (or repaired) in the last 365 days and, for
  // some, within the last 30 days.
  void put_durable(int code) {
    Random& r = rng_;
    const bool hand = !listed(code, kNoHand);
    const char which = r.chance(850) ? '1' : '2';
    const int number = r.between(1, 2);
    const long price = r.between(200, 20000) * number;
    const long repair = r.chance(200) ? r.between(20, 800) : 0;
    const long first = which == '1' ? price : 0;
    const long second = which == '2' ? price : 0;
    rec_.num(79, 3, number);
    if (hand) rec_.ch(82, which);
    if (first) rec_.num(83, 8, first);
    if (second) rec_.num(91, 8, second);
    if (repair) rec_.num(102, 8, repair);
    rec_.num(110, 8, first + second + repair);
    // Bought within the last 30 days: all of it. Type 2 always has its 30-day
    // figures, the only ones its edit reads on a sub-total.
    if (type_ == 2 || r.chance(250)) {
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
  bool rent_ = false;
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
