/*
 * Generates synthetic schedule-10 households as fixed-width records, one household per call. Impl
 * first draws the members into members_: relation, age, education, attendance and principal and
 * subsidiary activity. It then writes records level by level, each starting from the
 * identification columns kept in front_, and appends them to the Household in the order they are
 * emitted. Levels 1 and 2 describe the household, level 3 appears only for rural labour
 * households, levels 4 to 11 cover the members, and level 12 holds the expenditure with its
 * totals. All draws come from one Random seeded once per writer, so each household depends on
 * every household written before it by the same writer.
 */
#include "tools/samplegen/schedule10.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "tools/samplegen/code_lists.h"
#include "tools/samplegen/prng.h"
#include "tools/samplegen/record.h"

namespace samplegen {

namespace {



// General education 48-49 and the youngest age the rules allow for it.
constexpr const char* kEducation[] = {"01", "02", "03", "04", "05", "06",
                                      "07", "08", "10", "11", "12", "13"};
// Entry k is the least age for kEducation[k]. The ages never fall, so make_education can take the
// last entry an age reaches as the highest level allowed.
constexpr int kEducationAge[] = {0, 4, 4, 4, 4, 6, 10, 12, 14, 14, 17, 19};

// Statuses 11 to 72 count as work; make_activity gives industry and occupation codes only to
// these.
bool is_worker(int status) { return status >= 11 && status <= 72; }
// The wage statuses are the ones that get a wage rate in make_activity and wages on level 7.
bool is_wage_status(int status) {
  return status == 31 || status == 41 || status == 42 || status == 51 || status == 71 ||
         status == 72;
}
bool is_self_employed(int status) { return status == 11 || status == 12 || status == 21; }

// Whether an industry code carries the enterprise fields (group 012, 014, 015 or a
// division above 01).
bool carries_enterprise(const char* nic) {
  // nic must hold at least three characters. Only groups 012, 014 and 015 qualify inside division
  // 01. Any code whose first two digits read 02 or more qualifies, so "451..." does and "011..."
  // does not.
  if (std::strncmp(nic, "012", 3) == 0 || std::strncmp(nic, "014", 3) == 0 ||
      std::strncmp(nic, "015", 3) == 0)
    return true;
  return (nic[0] - '0') * 10 + (nic[1] - '0') >= 2;
}

// One drawn member. Every later level reads these fields, so a member's records stay consistent
// with each other.
struct Member {
  int serial = 0;
  int relation = 0;   // 42
  int sex = 1;        // 43
  int age = 0;        // 44-46
  int marital = 1;    // 47
  // 0 through 11; make_education keeps it at or below the age limit in kEducationAge.
  int education = 0;  // index into kEducation
  const char* technical = "01";
  // Only members aged 2 to 29 get a value here; a null value leaves columns 52-53 blank.
  const char* attendance = nullptr;  // 52-53, nullptr: blank
  int status = 0;                    // principal status, 45-46 of level 5
  // Set only for worker statuses; a null value means no industry or occupation is written.
  const char* nic = nullptr;
  const char* nco = nullptr;
  int sub_status = 0;  // subsidiary status (level 6), 0: none
  const char* sub_nic = nullptr;
  const char* sub_nco = nullptr;
  // 1 to 3 when there is a subsidiary status; write_week takes these days from the end of the
  // week.
  int sub_days = 0;  // days of the week in the subsidiary activity (level 7)
  // A rate per day of the week; level 7 multiplies it by the days worked.
  int wage_rate = 0;
};

}  // namespace

// Holds the per-household working state: members_, front_ and rec_ are refilled for every
// household. frame_ is held by reference, so the Frame must outlive the writer.
class Schedule10Writer::Impl {
 public:
  Impl(const Frame& frame, uint64_t seed) : frame_(frame), rng_(seed) {}

  // Clears the output before writing, so a reused Household holds only this household's records.
  void write(const FsuPlan& fsu, int segment, int sss, int number, Household& out) {
    out_ = &out;
    out.clear();
    write_household(fsu, segment, sss, number);
  }

 private:
  // Appends the current record to the household; the order of emit calls is the order of the
  // records.
  void emit() { out_->add(rec_.view()); }

  // Every record starts from front_ (columns 1-34), so write_household must fill front_ before the
  // first call. The level goes in 35-36 and the item in 37-41; for example, member 3 on level 4
  // gives level 4 and item 3.
  void start_record(const FsuPlan& fsu, int level, int item) {
    rec_.start(kRecordLength);
    rec_.copy(1, front_, 1, 34);
    rec_.zero(35, 2, level);
    rec_.zero(37, 5, item);
  }


  void make_members(char sector) {
    Random& r = rng_;
    static constexpr int kSizeWeights[12] = {50, 100, 150, 220, 200, 120, 70, 40, 20, 15, 8, 7};
    // pick returns an index below 12, so the size runs from 1 to 12, with 4 and 5 members drawn
    // most often.
    int n = 1 + r.pick(kSizeWeights, 12);
    members_.assign(static_cast<size_t>(n), Member{});
    Member& head = members_[0];
    head.relation = 1;
    head.sex = r.chance(120) ? 2 : 1;
    head.age = r.between(22, 78);
    // The head is always member 1 and a spouse, when there is one, is always member 2; the head's
    // marital status follows from whether a spouse exists.
    bool spouse = n >= 2 && r.chance(850);
    int married_child = 0;
    for (int i = 0; i < n; ++i) {
      Member& m = members_[i];
      m.serial = i + 1;
      if (i == 0) {
        m.marital = spouse ? 2 : (r.chance(700) ? 3 : 4);
      } else if (i == 1 && spouse) {
        m.relation = 2;
        m.sex = head.sex == 1 ? 2 : 1;
        m.age = std::clamp(head.age + r.between(-8, 4), 18, 95);
        m.marital = 2;
      } else {
        int kind = r.below(100);
        // A head under 40 gets only unmarried children after the spouse. This keeps children at
        // least 18 years younger than the head.
        if (kind < 70 || head.age < 40) {
          m.relation = 5;  // unmarried child
          // The age runs from 0 to min(30, head age - 18); for example, a head of 22 gives
          // children aged 0 to 4.
          m.age = r.between(0, std::max(0, std::min(30, head.age - 18)));
          m.marital = 1;
        } else if (kind < 80 && married_child < 2) {
          // The first married child is relation 3 and the second is relation 4. The count stops at
          // two, so each household has at most one such pair.
          m.relation = married_child == 0 ? 3 : 4;  // married child and its spouse
          m.age = r.between(18, std::max(18, head.age - 18));
          m.marital = 2;
          ++married_child;
        } else if (kind < 90) {
          m.relation = 6;  // grandchild
          m.age = r.between(0, 14);
          m.marital = 1;
        } else if (kind < 96) {
          m.relation = 7;  // parent
          m.age = std::min(99, head.age + r.between(18, 30));
          m.marital = r.chance(500) ? 2 : 3;
        } else {
          m.relation = 8;  // other relative
          m.age = r.between(5, 70);
          m.marital = m.age < 18 ? 1 : r.between(1, 3);
        }
        // Relation 4 takes the opposite sex of a male relation-3 member just before it; in every
        // other case relation 4 is male. Other members get a random sex.
        m.sex = m.relation == 4
                    ? (members_[i - 1].relation == 3 && members_[i - 1].sex == 1 ? 2 : 1)
                    : r.between(1, 2);
      }
      // Education must come before activity, because make_activity reads attendance to decide
      // student status.
      make_education(m);
      make_activity(m, sector);
    }
  }

  void make_education(Member& m) {
    Random& r = rng_;
    int allowed = 0;
    for (int k = 0; k < 12; ++k)
      if (m.age >= kEducationAge[k]) allowed = k;
    // For example, at age 12 entries 0 to 7 are allowed; children under 3 always get entry 0.
    m.education = m.age < 3 ? 0 : r.below(allowed + 1);
    m.technical = "01";
    if (m.age >= 17 && m.education >= 10 && r.chance(200))
      m.technical = r.chance(500) ? "02" : "09";
    m.attendance = nullptr;
    if (m.age < 2) {
      m.attendance = "05";
    } else if (m.age <= 4) {
      // Code "05" is not attending and "23" is attending, as attending() reads the first digit.
      m.attendance = r.chance(300) ? "23" : "05";
    } else if (m.age <= 29) {
      int student = m.age <= 14 ? 900 : m.age <= 19 ? 600 : m.age <= 24 ? 300 : 50;
      if (r.chance(student)) {
        static constexpr const char* kByEducation[] = {"24", "24", "24", "24", "24", "25",
                                                       "26", "27", "28", "28", "32", "43"};
        // Codes starting with 2 to 4 mark a student and depend on the education level;
        // kNotAttending codes start with 0 or 1, so those members are not attending.
        m.attendance = kByEducation[m.education];
      } else {
        static constexpr const char* kNotAttending[] = {"01", "02", "03", "04", "11",
                                                        "12", "13", "14", "15"};
        m.attendance = one_of(r, kNotAttending);
      }
    }
  }

  bool attending(const Member& m) const {
    // An attendance code whose first digit is 2, 3 or 4 means the member attends; a null code
    // means not attending.
    return m.attendance && m.attendance[0] >= '2' && m.attendance[0] <= '4';
  }

  void make_activity(Member& m, char sector) {
    Random& r = rng_;
    m.status = 0;
    m.nic = m.nco = nullptr;
    m.sub_status = 0;
    m.sub_nic = m.sub_nco = nullptr;
    m.sub_days = 0;
    // Children aged 4 or younger get status 99 and no activity; write_week relies on this.
    if (m.age <= 4) {
      m.status = 99;
      return;
    }
    if (attending(m) && r.chance(850)) {
      m.status = 91;
    } else if (m.age <= 14) {
      m.status = r.chance(100) ? 21 : (m.sex == 2 && r.chance(300) ? 93 : 97);
    } else if (m.age >= 60) {
      static constexpr int kStatus[] = {11, 21, 51, 94, 95, 97, 93};
      static constexpr int kWeight[] = {10, 5, 3, 20, 10, 40, 10};
      m.status = kStatus[r.pick(kWeight, 7)];
      // Status 93 is kept only for women, so an older man who draws it is moved to 97.
      if (m.status == 93 && m.sex == 1) m.status = 97;
    } else if (m.sex == 1) {
      static constexpr int kStatus[] = {11, 12, 21, 31, 41, 51, 81, 94, 95, 97};
      static constexpr int kWeight[] = {25, 2, 8, 15, 2, 20, 4, 1, 1, 2};
      m.status = kStatus[r.pick(kWeight, 10)];
    } else {
      static constexpr int kStatus[] = {11, 21, 31, 41, 51, 81, 92, 93, 97};
      static constexpr int kWeight[] = {5, 15, 5, 2, 10, 2, 30, 25, 3};
      m.status = kStatus[r.pick(kWeight, 9)];
    }
    bool rural = sector == '1';
    if (is_worker(m.status)) {
      if (m.status == 41) {
        // The industry list depends on the status: public works for 41, casual lists for 51, and
        // for rural self-employed members a farm list in most draws.
        m.nic = one_of(r, kNicPublicWorks);
      } else if (m.status == 51) {
        m.nic = one_of(r, kNicCasual);
      } else if (rural && (m.status == 11 || m.status == 21) && r.chance(650)) {
        m.nic = one_of(r, kNicFarm);
      } else {
        m.nic = one_of(r, kNicOther);
      }
      // An industry code starting with '0' takes an occupation from the farm list.
      m.nco = m.nic[0] == '0' ? one_of(r, kNcoFarm) : one_of(r, kNcoOther);
      m.wage_rate = is_wage_status(m.status) ? r.between(60, 400) : 0;
    }
    // A subsidiary activity for some adults.
    bool non_worker_at_home = m.status == 92 || m.status == 93;
    if (m.age >= 15 &&
        (non_worker_at_home ? r.chance(150) : is_worker(m.status) && r.chance(100))) {
      // Another status than the principal one, so that the week's two activities
      // differ; a self-employed subsidiary activity in farming is animal farming
      // (group 012), which carries the enterprise fields.
      static constexpr int kSub[] = {11, 21, 51};
      // Only members aged 15 or more who work, or who have status 92 or 93, may draw a subsidiary
      // activity.
      m.sub_status = kSub[r.below(3)];
      // A draw equal to the principal status is replaced: 51 becomes 21 and anything else becomes
      // 51. For example, principal 11 with a drawn 11 gives 51.
      if (m.sub_status == m.status) m.sub_status = m.status == 51 ? 21 : 51;
      m.sub_nic = m.sub_status == 51       ? one_of(r, kNicCasual)
                  : rural && r.chance(600) ? one_of(r, kNicAnimal)
                                           : one_of(r, kNicOther);
      m.sub_nco = m.sub_nic[0] == '0' ? one_of(r, kNcoFarm) : one_of(r, kNcoOther);
      m.sub_days = r.between(1, 3);
      // A member without a principal wage rate gets one here, so a subsidiary wage status always
      // has a rate to multiply.
      if (m.wage_rate == 0) m.wage_rate = r.between(60, 250);
    }
  }

  // The member's worker status: the principal one, else the subsidiary one; 0 for
  // a member who does not work.
  static int worker_status(const Member& m) {
    if (is_worker(m.status)) return m.status;
    return m.sub_status;
  }

  // Household type (level 2, column 52) from the head's activity.
  int household_type(char sector) const {
    const Member& head = members_[0];
    // A head without a principal industry code counts as non-farm.
    bool farm = head.nic && head.nic[0] == '0';
    // Rural: self-employed gives 4 on a farm and 1 otherwise; status 41 or 51 gives 2 on a farm
    // and 3 otherwise. Urban: self-employed gives 1, 31 gives 2, 41 or 51 gives 3. Anything else
    // gives 9.
    if (sector == '1') {
      if (is_self_employed(head.status)) return farm ? 4 : 1;
      if (head.status == 41 || head.status == 51) return farm ? 2 : 3;
      return 9;
    }
    if (is_self_employed(head.status)) return 1;
    if (head.status == 31) return 2;
    if (head.status == 41 || head.status == 51) return 3;
    return 9;
  }

  void write_household(const FsuPlan& fsu, int segment, int sss, int number) {
    const Stratum& st = frame_.stratum_of(fsu);
    // front_ carries the household's identification into every record through start_record, so it
    // is built before any level is written.
    front_.start(kRecordLength);
    frame_.put_identification(front_, fsu, "100");
    front_.ch(31, digit(segment));
    front_.ch(32, digit(sss));
    front_.zero(33, 2, number);
    // Members must exist before level 1, which reads the household size.
    make_members(st.sector);
    const int n = static_cast<int>(members_.size());
    Random& r = rng_;

    // Level 1: informant, response, survey code, dates, canvassing time.
    start_record(fsu, 1, 0);
    // Informant code 2 is possible only when the household has at least two members.
    rec_.zero(42, 2, n >= 2 && r.chance(300) ? 2 : 1);
    rec_.ch(44, digit(r.chance(850) ? 1 : r.between(2, 4)));
    bool substitute = r.chance(50);
    rec_.ch(45, substitute ? '2' : '1');
    if (substitute) rec_.ch(46, "1239"[r.below(4)]);
    // subround '1' gives month 7 and each later subround adds three. '3' gives 13, which becomes
    // month 1 with the year field one higher, and '4' becomes month 4.
    int month = 7 + (fsu.subround - '1') * 3;
    int day = r.between(1, 28);
    rec_.zero(47, 2, day);
    rec_.zero(49, 2, (month - 1) % 12 + 1);
    rec_.zero(51, 2, month > 12 ? 10 : 9);
    // The despatch day falls 0 to 5 days after the survey day in the same month and is capped at
    // 28.
    rec_.zero(53, 2, std::min(28, day + r.between(0, 5)));
    rec_.zero(55, 2, (month - 1) % 12 + 1);
    rec_.zero(57, 2, month > 12 ? 10 : 9);
    int minutes = r.between(25, 180);
    rec_.num(59, 3, minutes);
    // minutes is at least 25, so the range 10 to minutes - 5 is never empty.
    rec_.num(62, 3, r.between(10, minutes - 5));
    rec_.ch(65, digit(r.between(1, 2)));
    rec_.ch(66, digit(r.between(1, 2)));
    emit();

    // Level 2: household characteristics.
    int type = household_type(st.sector);
    start_record(fsu, 2, 0);
    rec_.num(42, 2, n);
    if (members_[0].nic) {
      rec_.text(44, members_[0].nic);
      rec_.text(49, members_[0].nco);
    }
    rec_.ch(52, digit(type));
    static constexpr int kReligionWeight[] = {800, 130, 30, 20, 10, 5, 3, 0, 2};
    rec_.ch(53, digit(1 + r.pick(kReligionWeight, 9)));
    rec_.ch(54, "1239"[r.pick(std::array<int, 4>{9, 20, 40, 31}.data(), 4)]);
    if (st.sector == '1') {
      // Rural households only: land is 0 or 5 to 4000. The next two fields take 50-100 % and 0-60
      // % of it, with integer division.
      int land = r.chance(300) ? 0 : r.between(5, 4000);
      rec_.num(55, 9, land);
      rec_.num(64, 9, land * r.between(50, 100) / 100);
      rec_.num(73, 9, land * r.between(0, 60) / 100);
      int adults = 0;
      // Adults here are members older than 17.
      for (const Member& m : members_) adults += m.age > 17;
      if (adults > 0 && r.chance(300)) {
        rec_.ch(82, '1');
        rec_.ch(83, '1');
        // With at least one adult, the upper bound is min(100, 120 × adults) = 100, so the count
        // runs from 4 to 100.
        rec_.num(84, 3, r.between(4, std::min(100, 120 * adults)));
        rec_.ch(87, "2345679"[r.below(7)]);
      } else {
        rec_.ch(82, '2');
        rec_.ch(83, r.chance(500) ? '2' : '3');
      }
    }
    for (int k = 0; k < 4; ++k) {  // 88-99: four code and count pairs
      // The pairs start at columns 88, 91, 94 and 97. Code 1 carries a count from 1 to the
      // household size in the two columns after it.
      int col = 88 + 3 * k;
      if (r.chance(300)) {
        rec_.ch(col, '1');
        rec_.num(col + 1, 2, r.between(1, n));
      } else {
        rec_.ch(col, r.chance(900) ? '2' : '9');
      }
    }
    for (int col = 100; col <= 102; ++col) rec_.ch(col, "129"[r.below(3)]);
    emit();

    // Level 3: rural households of labour type, with their total as item 99.
    if (st.sector == '1' && (type == 2 || type == 3)) {
      // Each item's value adds to total, which item 99 then carries as their sum.
      int items = r.between(1, 3);
      long total = 0;
      for (int i = 1; i <= items; ++i) {
        start_record(fsu, 3, i);
        rec_.ch(42, digit(r.between(1, 4)));
        rec_.ch(43, "12345679"[r.below(8)]);
        rec_.ch(44, digit(r.between(1, 9)));
        long value = r.between(100, 30000);
        total += value;
        rec_.num(45, 8, value);
        emit();
      }
      start_record(fsu, 3, 99);
      rec_.num(45, 8, total);
      emit();
    }

    // Level 4: members.
    for (int i = 0; i < n; ++i) write_member(fsu, members_[i]);
    // Level 5: principal activity; level 6: subsidiary activity.
    for (int i = 0; i < n; ++i) {
      // Records go out level by level, all members in serial order within a level. A member's
      // records are therefore spread across the household.
      write_principal(fsu, members_[i]);
    }
    for (const Member& m : members_)
      if (m.sub_status) write_subsidiary(fsu, m);
    // Level 7: the week's activities, one or two sub-records per member.
    for (const Member& m : members_) write_week(fsu, m);
    // Levels 8 to 11: one record per member, level by level.
    // Level 10 is for members aged 15 and above; level 9 is for every member, with
    // the job's particulars for workers aged 15 and above.
    for (int level = 8; level <= 11; ++level) {
      for (int i = 0; i < n; ++i) {
        const Member& m = members_[i];
        // Level 10 leaves out members under 15. The other further levels still emit a record for
        // them, holding only the age.
        if (level == 10 && m.age < 15) continue;
        write_further(fsu, level, m);
      }
    }
    // Expenditure comes last, so level 12 closes the household.
    write_expenditure(fsu, n);
  }

  // Levels 6 to 11 start their member records with the age in 42-44.
  void put_person(const Member& m) { rec_.num(42, 3, m.age); }

  void write_member(const FsuPlan& fsu, const Member& m) {
    Random& r = rng_;
    start_record(fsu, 4, m.serial);
    rec_.ch(42, digit(m.relation));
    rec_.ch(43, digit(m.sex));
    rec_.num(44, 3, m.age);
    rec_.ch(47, digit(m.marital));
    rec_.text(48, kEducation[m.education]);
    rec_.text(50, m.technical);
    // The age test matches make_education, which sets attendance only for ages up to 29.
    if (m.attendance && m.age <= 29) rec_.text(52, m.attendance);
    if (attending(m)) rec_.ch(54, digit(r.between(1, 5)));
    if (m.age >= 15 && m.age <= 45) rec_.ch(55, r.chance(200) ? '1' : '2');
    if (m.age >= 15 && m.age <= 59) {
      int kind = r.below(10);
      // In one draw in ten the member gets code 1 and in another code 2, each with its three
      // detail fields; code 2 adds a fourth at 64. The rest get a code from 3 to 7 with no
      // details.
      if (kind == 0) {
        rec_.ch(56, '1');
        rec_.zero(57, 2, r.between(1, 21));
        rec_.num(59, 3, r.between(1, 260));
        rec_.zero(62, 2, r.between(1, 24));
      } else if (kind == 1) {
        rec_.ch(56, '2');
        rec_.zero(57, 2, r.between(1, 21));
        rec_.num(59, 3, r.between(1, 260));
        rec_.zero(62, 2, r.between(1, 24));
        rec_.ch(64, digit(r.between(1, 4)));
      } else {
        rec_.ch(56, digit(r.between(3, 7)));
      }
    }
    emit();
  }

  // Enterprise fields of an activity record: code (10-29) at sector_col, type at
  // type_col. Type 5 goes with the codes 16 and 26.
  void put_enterprise(int sector_col, int type_col, char sector, int status) {
    Random& r = rng_;
    // Type 5 belongs only to status 41, and then the second digit is '6'. With sector '1' or '2'
    // this gives codes 16 or 26, as the comment above requires.
    char type = status == 41 ? '5' : "123479"[r.below(6)];
    rec_.ch(type_col, type);
    rec_.ch(sector_col, sector);
    rec_.ch(sector_col + 1, type == '5' ? '6' : "0123478"[r.below(7)]);
  }

  void write_principal(const FsuPlan& fsu, const Member& m) {
    Random& r = rng_;
    const char sector = frame_.stratum_of(fsu).sector;
    start_record(fsu, 5, m.serial);
    rec_.num(42, 3, m.age);
    // Non-workers get only a status here; the industry and occupation fields stay blank.
    rec_.zero(45, 2, m.status);
    if (m.nic) {
      rec_.text(47, m.nic);
      rec_.text(52, m.nco);
    }
    // '1' tells that a level-6 record follows for this member.
    rec_.ch(55, m.sub_status ? '1' : '2');
    if (m.nic && carries_enterprise(m.nic)) {
      put_enterprise(56, 58, sector, m.status);
      rec_.ch(59, "129"[r.below(3)]);
      rec_.ch(60, "12349"[r.below(5)]);
      // Columns 61-64 are filled only for the wage statuses 31, 41 and 51. Columns 65-69 are
      // filled only for self-employed members, and 66-69 only when 65 is 1 or 2.
      if (m.status == 31 || m.status == 41 || m.status == 51) {
        rec_.ch(61, digit(r.between(1, 4)));
        rec_.ch(62, digit(r.between(1, 2)));
        rec_.ch(63, digit(r.between(1, 8)));
        rec_.ch(64, digit(r.between(1, 5)));
      }
      if (is_self_employed(m.status)) {
        char registered = "12349"[r.below(5)];
        rec_.ch(65, registered);
        if (registered == '1' || registered == '2') {
          rec_.ch(66, digit(r.between(1, 9)));
          rec_.ch(67, "1239"[r.below(4)]);
          rec_.ch(68, digit(r.between(1, 2)));
          rec_.ch(69, "129"[r.below(3)]);
        }
      }
    }
    // Status 81 gets code 3 in column 70, whether or not the industry carries enterprise fields.
    if (m.status == 81) rec_.ch(70, '3');
    emit();
  }

  void write_subsidiary(const FsuPlan& fsu, const Member& m) {
    Random& r = rng_;
    const char sector = frame_.stratum_of(fsu).sector;
    start_record(fsu, 6, m.serial);
    put_person(m);
    rec_.zero(45, 2, m.sub_status);
    // This is called only when sub_status is set, and make_activity sets sub_nic and sub_nco
    // together with it, so neither is null here.
    rec_.text(47, m.sub_nic);
    rec_.text(52, m.sub_nco);
    if (carries_enterprise(m.sub_nic)) {
      put_enterprise(55, 57, sector, m.sub_status);
      rec_.ch(58, "129"[r.below(3)]);
      rec_.ch(59, "12349"[r.below(5)]);
      // The subsidiary layout sits one column left of the principal one. Only casual status 51
      // gets the wage block 60-63; status 11 or 21 gets column 64 instead.
      if (m.sub_status == 51) {
        rec_.ch(60, digit(r.between(1, 4)));
        rec_.ch(61, digit(r.between(1, 2)));
        rec_.ch(62, digit(r.between(1, 8)));
        rec_.ch(63, digit(r.between(1, 5)));
      } else {
        rec_.ch(64, "12349"[r.below(5)]);
      }
    }
    emit();
  }

  // One sub-record of the week: status, division, days first..last (1-7) at full
  // intensity, the total in tenths of a day, wages for wage statuses, and the
  // member's current weekly status with its codes.
  void write_week_record(const FsuPlan& fsu, const Member& m, int sub, int status, const char* nic,
                         int first, int last, int cws, const char* cws_nic, const char* cws_nco) {
    start_record(fsu, 7, m.serial);
    put_person(m);
    rec_.ch(45, digit(sub));
    rec_.zero(46, 2, status);
    // Only the first two digits of the industry code, its division, go in 48-49.
    if (nic && is_worker(status)) rec_.text(48, std::string_view(nic, 2));
    // Day d of the week takes columns 52+2(d-1), so day 1 is at 52 and day 7 at 64; each day
    // worked is marked "10".
    for (int d = first; d <= last; ++d) rec_.text(52 + 2 * (d - 1), "10");
    // The total in tenths of a day; for example, days 1-5 give 50.
    rec_.num(66, 2, 10 * (last - first + 1));
    if (is_wage_status(status)) {
      // The wage is the member's daily rate times the days in this sub-record; it is written to
      // both 68 and 84.
      long wage = static_cast<long>(m.wage_rate) * (last - first + 1);
      rec_.num(68, 8, wage);
      rec_.num(84, 8, wage);
    }
    rec_.ch(94, '1');  // the sub-record that gives the weekly status
    rec_.zero(95, 2, cws);
    if (cws_nic && is_worker(cws)) {
      rec_.text(97, cws_nic);
      rec_.text(102, cws_nco);
    }
    emit();
  }

  void write_week(const FsuPlan& fsu, const Member& m) {
    if (m.age <= 4) {
      write_week_record(fsu, m, 1, 99, nullptr, 1, 7, 99, nullptr, nullptr);
      return;
    }
    if (m.sub_status == 0) {
      write_week_record(fsu, m, 1, m.status, m.nic, 1, 7, m.status, m.nic, m.nco);
      return;
    }
    // For example, sub_days 2 gives the principal activity days 1-5 and the subsidiary days 6-7.
    // Both sub-records report the principal status as the weekly status.
    int main_days = 7 - m.sub_days;
    write_week_record(fsu, m, 1, m.status, m.nic, 1, main_days, m.status, m.nic, m.nco);
    write_week_record(fsu, m, 2, m.sub_status, m.sub_nic, main_days + 1, 7, m.status, m.nic, m.nco);
  }

  // Levels 8 to 11: codes of the tested columns, valid or blank.
  void write_further(const FsuPlan& fsu, int level, const Member& m) {
    Random& r = rng_;
    bool adult = m.age >= 15;
    start_record(fsu, level, m.serial);
    put_person(m);
    switch (level) {
      case 8:
        // A worker with status 51 or lower always has nic set, so the two-character view is valid.
        if (adult && is_worker(m.status) && m.status <= 51 && r.chance(150)) {
          rec_.ch(45, digit(r.between(1, 8)));
          rec_.ch(46, '1');
          rec_.zero(48, 2, m.status);
          rec_.text(50, std::string_view(m.nic, 2));
          rec_.text(52, m.nco);
        } else {
          rec_.ch(46, '2');
        }
        break;
      case 9:
        // Children and members who neither work nor have a subsidiary activity get a record
        // holding only the age.
        if (!adult || worker_status(m) == 0) break;
        rec_.zero(45, 2, worker_status(m));
        if (r.chance(500)) {
          rec_.ch(49, digit(r.between(1, 2)));
          rec_.ch(50, digit(r.between(1, 2)));
          rec_.ch(53, digit(r.between(1, 3)));
          rec_.ch(54, digit(r.between(1, 3)));
          rec_.ch(55, digit(r.between(1, 2)));
          rec_.ch(56, digit(r.between(1, 6)));
          rec_.ch(57, digit(r.between(1, 3)));
          rec_.ch(58, "1239"[r.below(4)]);
          rec_.ch(59, digit(r.between(1, 3)));
          rec_.ch(60, "123459"[r.below(6)]);
        }
        break;
      case 10:
        if (adult && r.chance(300)) {
          // Codes that depend on an earlier one are given only where it asks for
          // them: 50-51 unless 49 is 9, 51 unless 50 is 2, the earlier status and
          // division (53-57) only after a change (52 is 1), 62 only when 61 is 1.
          char applicable = "129"[r.below(3)];
          rec_.ch(49, applicable);
          // Code 9 in 49 leaves 50-51 blank, and code 2 in 50 leaves 51 blank.
          if (applicable != '9') {
            char known = digit(r.between(1, 2));
            rec_.ch(50, known);
            if (known != '2') rec_.ch(51, digit(r.between(1, 2)));
          }
          char changed = r.chance(200) ? '1' : '2';
          rec_.ch(52, changed);
          if (changed == '1') {
            static constexpr const char* kStatus[] = {"11", "12", "21", "31", "51"};
            rec_.text(53, one_of(r, kStatus));
            rec_.ch(55, digit(r.between(1, 2)));
            // The division at 56-57 is written only when the member has a principal industry code.
            if (m.nic) rec_.text(56, std::string_view(m.nic, 2));
          }
          rec_.ch(58, digit(r.between(1, 2)));
          char reason = digit(r.between(1, 2));
          rec_.ch(61, reason);
          if (reason == '1') rec_.ch(62, digit(r.between(1, 9)));
        }
        break;
      default:
        if (adult && r.chance(400)) {
          // As on level 10, a dependent code only where its lead code asks for it.
          char lead = digit(r.between(1, 2));
          rec_.ch(45, lead);
          // Column 46 is given only when 45 is 1, and column 47 only when 46 is not 9.
          if (lead == '1') {
            char kind = "1239"[r.below(4)];
            rec_.ch(46, kind);
            if (kind != '9') rec_.ch(47, "129"[r.below(3)]);
          }
          for (int col = 48; col <= 51; ++col) rec_.ch(col, digit(r.between(1, 2)));
          char any = digit(r.between(1, 2));
          rec_.ch(57, any);
          // Columns 58-61 are filled only when 57 is 1, and column 69 only when 68 is 1.
          if (any == '1')
            for (int col = 58; col <= 61; ++col) rec_.ch(col, digit(r.between(1, 2)));
          char more = digit(r.between(1, 2));
          rec_.ch(68, more);
          if (more == '1') rec_.ch(69, "12345679"[r.below(8)]);
        }
        break;
    }
    emit();
  }

  // Level 12: consumer expenditure. Items 1-22 (last 30 days, field 2) with their
  // total as item 23; items 24-37 (last 365 days, field 3) with their total as item
  // 38; item 39 is item 38 brought to 30 days (rounded half up); item 40 = 23 + 39.
  void write_expenditure(const FsuPlan& fsu, int n) {
    Random& r = rng_;
    long monthly = 0;
    for (int item = 1; item <= 22; ++item) {
      // Item 1 is always written; each later item appears only on a chance draw, and missing items
      // add nothing to the total.
      if (item > 1 && !r.chance(550)) continue;
      // Items 1-12 give base × n + 1 and items 13-22 give base × n / 2 + 1. For example, base 300
      // with 3 members gives 901 and 451.
      long value = static_cast<long>(r.between(20, 600)) * n * (item <= 12 ? 2 : 1) / 2 + 1;
      monthly += value;
      start_record(fsu, 12, item);
      rec_.num(42, 8, value);
      emit();
    }
    start_record(fsu, 12, 23);
    rec_.num(42, 8, monthly);
    emit();
    long yearly = 0;
    for (int item = 24; item <= 37; ++item) {
      // Item 24 is always written and scaled by the household size; the other yearly items are
      // single draws.
      if (item > 24 && !r.chance(350)) continue;
      long value = static_cast<long>(r.between(100, 8000)) * (item == 24 ? n : 1);
      yearly += value;
      start_record(fsu, 12, item);
      rec_.num(50, 8, value);
      emit();
    }
    start_record(fsu, 12, 38);
    rec_.num(50, 8, yearly);
    emit();
    // Rounding half up: yearly 700 gives 21000 = 57 × 365 + 195, and 2 × 195 ≥ 365, so 58. Yearly
    // 1000 leaves remainder 70 and stays at 82.
    long whole = yearly * 30 / 365;
    long remainder = yearly * 30 % 365;
    long per_month = 2 * remainder >= 365 ? whole + 1 : whole;
    start_record(fsu, 12, 39);
    // Item 39 goes in the 30-day field at 42, not the 365-day field at 50 that item 38 uses.
    rec_.num(42, 8, per_month);
    emit();
    start_record(fsu, 12, 40);
    rec_.num(42, 8, monthly + per_month);
    emit();
  }

  const Frame& frame_;
  // Seeded once per writer, so reusing a writer continues one sequence of draws rather than
  // restarting it.
  Random rng_;
  Household* out_ = nullptr;
  std::vector<Member> members_;
  Record front_;  // identification of the current household, columns 1-34
  // Reset by every start_record and appended by emit.
  Record rec_;    // the record being built
};

Schedule10Writer::Schedule10Writer(const Frame& frame, uint64_t seed)
    : impl_(std::make_unique<Impl>(frame, seed)) {}
Schedule10Writer::~Schedule10Writer() = default;

void Schedule10Writer::write(const FsuPlan& fsu, int segment, int sss, int number,
                             Household& out) {
  impl_->write(fsu, segment, sss, number, out);
}

}  // namespace samplegen
