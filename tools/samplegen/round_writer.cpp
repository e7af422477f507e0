#include "tools/samplegen/round_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/files.h"
#include "tools/samplegen/prng.h"
#include "tools/samplegen/record.h"

namespace samplegen {

namespace {

constexpr int kRecordLength = 126;
constexpr std::string_view kLf = "\n";
constexpr std::string_view kCrLf = "\r\n";

// ---------------------------------------------------------------------------
// The strata of the sample, in the order of their identification columns 14-23
// (sample, sector, state, region, district, stratum, sub-stratum), which is also
// the order of their FSU numbers: FSUs are numbered stratum by stratum.
struct Stratum {
  const char* state;  // 16-17
  char region;        // 18
  char district[3];   // 19-20
  char code[3];       // 21-22, the stratum
  char sector;        // 15: '1' rural, '2' urban
  char centre;        // 3: the processing centre of the state
  int weight;         // share of the FSUs
  int town_class;     // urban: class of the stratum's towns (0: drawn per FSU)
};

constexpr Stratum kStrata[] = {
    {"09", '1', "14", "14", '1', 'N', 10, 0}, {"09", '2', "25", "25", '1', 'N', 9, 0},
    {"19", '1', "05", "05", '1', 'E', 8, 0},  {"19", '2', "11", "11", '1', 'E', 7, 0},
    {"27", '1', "21", "21", '1', 'W', 9, 0},  {"27", '2', "32", "32", '1', 'W', 7, 0},
    {"33", '1', "03", "03", '1', 'S', 8, 0},  {"33", '2', "17", "17", '1', 'S', 6, 0},
    {"09", '1', "72", "72", '2', 'N', 5, 1},  {"09", '2', "33", "33", '2', 'N', 4, 0},
    {"19", '1', "20", "20", '2', 'E', 5, 1},  {"27", '1', "22", "40", '2', 'W', 6, 1},
    {"27", '2', "23", "36", '2', 'W', 4, 1},  {"33", '1', "02", "32", '2', 'S', 4, 1},
};
constexpr int kStrataCount = static_cast<int>(sizeof kStrata / sizeof kStrata[0]);
// A round whose strata above would hold more FSUs than this splits each of them
// into as many strata as it takes (see split_stratum): the sample-count file
// counts a stratum's FSUs in 3 columns, and real strata are of that size.
constexpr long kMaxStratumFsus = 300;
constexpr int kMaxParts = 50;
constexpr int kFirstFsu = 10001;
constexpr long kMaxHouseholds = 500000;

// Households per SSS when an FSU has one segment, and per SSS of each segment when
// it has two: at most 8 households per FSU.
constexpr int kTargetOneSegment[3] = {2, 4, 2};
constexpr int kTargetTwoSegments[3] = {1, 2, 1};

struct Cell {
  int H = 0;  // households in the frame of the segment and SSS
  int h = 0;  // households surveyed
};

struct FsuPlan {
  int number = 0;
  int stratum = 0;
  char subsample = '1';
  char subround = '1';
  int survey_code = 1;  // 7: casualty, not surveyed
  int segments = 1;
  int A = 0;           // 43-45: hamlet groups formed; segment-2 factor A - 1
  int z = 0;           // 31-36: size of the FSU
  int town_class = 0;  // urban FSUs; 0: not in the town-class file
  bool coverage_error = false;
  Cell cell[2][3];
};

// ---------------------------------------------------------------------------
// Code lists the members' records draw from: codes of the NIC-2004 and NCO-2004
// lists that the edit rules accept for the statuses they are given to.
constexpr const char* kNicFarm[] = {"01111", "01112", "01121", "01131", "01211", "01222"};
constexpr const char* kNicOther[] = {"15311", "15431", "17111", "18101", "20101", "26931", "36101",
                                     "45201", "45203", "52110", "52201", "55101", "60221", "60231",
                                     "65191", "80211", "85110", "93010", "93020"};
constexpr const char* kNicAnimal[] = {"01211", "01222"};
constexpr const char* kNicPublicWorks[] = {"01401", "01402", "02001", "45203", "45205"};
constexpr const char* kNicCasual[] = {"01111", "01112", "45201", "45203", "15311", "60231"};
constexpr const char* kNcoFarm[] = {"611", "613", "621", "921"};
constexpr const char* kNcoOther[] = {"233", "411", "512", "522", "712", "713", "723",
                                     "741", "743", "832", "913", "931", "932"};

template <size_t N>
const char* one_of(Random& rng, const char* const (&list)[N]) {
  return list[rng.below(static_cast<int>(N))];
}

// Digit character of a small number.
char digit(int v) { return static_cast<char>('0' + v); }

// General education 48-49 and the youngest age the rules allow for it.
constexpr const char* kEducation[] = {"01", "02", "03", "04", "05", "06",
                                      "07", "08", "10", "11", "12", "13"};
constexpr int kEducationAge[] = {0, 4, 4, 4, 4, 6, 10, 12, 14, 14, 17, 19};

bool is_worker(int status) { return status >= 11 && status <= 72; }
bool is_wage_status(int status) {
  return status == 31 || status == 41 || status == 42 || status == 51 || status == 71 ||
         status == 72;
}
bool is_self_employed(int status) { return status == 11 || status == 12 || status == 21; }

// Whether an industry code carries the enterprise fields (group 012, 014, 015 or a
// division above 01).
bool carries_enterprise(const char* nic) {
  if (std::strncmp(nic, "012", 3) == 0 || std::strncmp(nic, "014", 3) == 0 ||
      std::strncmp(nic, "015", 3) == 0)
    return true;
  return (nic[0] - '0') * 10 + (nic[1] - '0') >= 2;
}

struct Member {
  int serial = 0;
  int relation = 0;   // 42
  int sex = 1;        // 43
  int age = 0;        // 44-46
  int marital = 1;    // 47
  int education = 0;  // index into kEducation
  const char* technical = "01";
  const char* attendance = nullptr;  // 52-53, nullptr: blank
  int status = 0;                    // principal status, 45-46 of level 5
  const char* nic = nullptr;
  const char* nco = nullptr;
  int sub_status = 0;  // subsidiary status (level 6), 0: none
  const char* sub_nic = nullptr;
  const char* sub_nco = nullptr;
  int sub_days = 0;  // days of the week in the subsidiary activity (level 7)
  int wage_rate = 0;
};

// Which planted error a household carries.
enum class Plant { kNone, kBadCode, kMemberCount, kMissingActivity, kDuplicate, kAgeMismatch };

class RoundWriter {
 public:
  explicit RoundWriter(const Options& options)
      : options_(options), plan_rng_(options.seed), rng_(options.seed ^ 0x5EED5A17D0C0FFEEull) {}

  RoundSummary run() {
    plan();
    open_files();
    std::vector<long> stratum_size(strata_.size(), 0);
    for (const FsuPlan& fsu : fsus_) {
      stratum_size[fsu.stratum] += fsu.z;
      write_directory(fsu);
      write_schedule0(fsu);
      if (strata_[fsu.stratum].sector == '2' && fsu.town_class > 0) {
        line_.start(20);
        line_.zero(1, 5, fsu.number);
        line_.zero(6, 2, fsu.town_class);
        line_.text(9, "T");
        line_.zero(10, 3, fsu.stratum + 1);
        line_.write(town_, kCrLf);
      }
      if (fsu.survey_code != 7) write_households(fsu);
    }
    write_estimates(stratum_size);
    close_files();
    return summary_;
  }

 private:
  // -------------------------------------------------------------------------
  // The frame: FSUs until the households asked for are reached, then cut into
  // strata by their weights (FSU numbers run stratum by stratum).
  void plan() {
    long households = 0;
    while (households < options_.households) {
      FsuPlan fsu;
      Random& r = plan_rng_;
      // About one FSU in 20 is a casualty, also in small rounds (never the first).
      bool casualty = r.chance(20) || fsus_.size() % 29 == 7;
      fsu.survey_code = casualty && !fsus_.empty() ? 7 : (r.chance(900) ? 1 : r.between(2, 6));
      fsu.segments = r.chance(300) ? 2 : 1;
      fsu.A = fsu.segments == 2 ? r.between(2, 4) : (r.chance(500) ? 1 : 0);
      fsu.z = r.between(120, 4000);
      fsu.coverage_error = r.chance(options_.error_per_mille / 4);
      int total = 0;
      for (int s = 0; s < fsu.segments; ++s) {
        for (int t = 0; t < 3; ++t) {
          Cell& c = fsu.cell[s][t];
          c.H = t == 0   ? (r.chance(150) ? 0 : r.between(1, 30))
                : t == 1 ? r.between(2, 90)
                         : r.between(5, 160);
          int target = fsu.segments == 1 ? kTargetOneSegment[t] : kTargetTwoSegments[t];
          c.h = fsu.survey_code == 7 ? 0 : std::min(c.H, target);
          total += c.h;
        }
      }
      // The last FSU takes only the households still wanted.
      for (int s = fsu.segments - 1; s >= 0 && households + total > options_.households; --s) {
        for (int t = 2; t >= 0 && households + total > options_.households; --t) {
          Cell& c = fsu.cell[s][t];
          int cut = std::min<long>(c.h, households + total - options_.households);
          c.h -= cut;
          total -= cut;
        }
      }
      households += total;
      fsus_.push_back(fsu);
    }
    int weight_total = 0;
    for (const Stratum& s : kStrata) weight_total += s.weight;
    const long count = static_cast<long>(fsus_.size());
    std::vector<long> bound(kStrataCount + 1, 0);
    long largest = 0;
    int cumulative = 0;
    for (int k = 0; k < kStrataCount; ++k) {
      cumulative += kStrata[k].weight;
      bound[k + 1] = k + 1 == kStrataCount ? count : count * cumulative / weight_total;
      largest = std::max(largest, bound[k + 1] - bound[k]);
    }
    const int parts = static_cast<int>((largest + kMaxStratumFsus - 1) / kMaxStratumFsus);
    if (parts > kMaxParts) core::fail(2, "samplegen: too many FSUs for the strata\n");
    for (int k = 0; k < kStrataCount; ++k) {
      const Stratum& base = kStrata[k];
      const long in_base = bound[k + 1] - bound[k];
      for (int part = 0; part < parts; ++part) {
        const long first = bound[k] + in_base * part / parts;
        const long last = bound[k] + in_base * (part + 1) / parts;
        const long in_stratum = last - first;
        const int stratum = static_cast<int>(strata_.size());
        strata_.push_back(parts == 1 ? base : split_stratum(base, part));
        for (long i = first; i < last; ++i) {
          FsuPlan& fsu = fsus_[i];
          long position = i - first;
          fsu.stratum = stratum;
          fsu.number = kFirstFsu + static_cast<int>(i);
          fsu.subsample = position % 2 == 0 ? '1' : '2';
          fsu.subround = digit(1 + static_cast<int>(4 * position / in_stratum));
          if (base.sector == '2')
            fsu.town_class = plan_rng_.chance(50) ? 0
                             : base.town_class    ? base.town_class
                                                  : plan_rng_.between(2, 7);
        }
      }
    }
    summary_.fsus = count;
  }

  // Part `part` (0 to kMaxParts - 1) of a stratum of a large round. Each stratum of
  // the table is the only one of its state, sector and region, so its parts take
  // districts 10 to 14 (region 1) or 25 to 29 (region 2), ten strata a district,
  // coded part digit + sector ("01" to "91" rural, "02" to "92" urban). The parts
  // follow one another in columns 14-23 as their FSU numbers do, never read all
  // zeros, and their estimate keys (state tens digit, district units digit,
  // stratum) stay unique under the urban and the rural key alike.
  static Stratum split_stratum(const Stratum& base, int part) {
    Stratum st = base;
    const int r = base.region - '1';
    st.district[0] = digit(1 + r);
    st.district[1] = digit(5 * r + part / 10);
    st.code[0] = digit(part % 10);
    st.code[1] = base.sector;
    return st;
  }

  void open_files() {
    auto open = [this](core::OutputFile& file, const char* name) {
      std::string path = options_.out_dir + "/" + name;
      file = core::OutputFile(path, "wb");
      if (!file) core::fail(1, core::format("samplegen: cannot write %s\n", path.c_str()));
    };
    open(dir_, "dir66.txt");
    open(est_, "est66.txt");
    open(town_, "twn2001cls.txt");
    open(s10_, "s10.txt");
    open(s0_, "s0.txt");
  }

  void close_files() {
    for (core::OutputFile* file : {&dir_, &est_, &town_, &s10_, &s0_})
      if (!file->close()) core::fail(1, "samplegen: writing the round failed\n");
  }

  // -------------------------------------------------------------------------
  // Identification common to the FSU's records, columns 1-30.
  void put_identification(Record& rec, const FsuPlan& fsu, std::string_view schedule) {
    const Stratum& st = strata_[fsu.stratum];
    rec.text(1, "01");
    rec.ch(3, st.centre);
    rec.zero(4, 5, fsu.number);
    rec.text(9, "66");
    rec.text(11, schedule);
    rec.ch(14, '1');
    rec.ch(15, st.sector);
    rec.text(16, st.state);
    rec.ch(18, st.region);
    rec.text(19, st.district);
    rec.text(21, st.code);
    rec.ch(23, '1');
    rec.ch(24, fsu.subsample);
    rec.ch(25, fsu.subround);
    rec.text(26, st.state);
    rec.text(28, "01");
  }

  // Columns 1-45 of the FSU's directory-style records: identification, size z,
  // hamlet groups A.
  void put_fsu_front(Record& rec, const FsuPlan& fsu, std::string_view schedule) {
    put_identification(rec, fsu, schedule);
    rec.num(31, 6, fsu.z);
    if (fsu.A > 0) rec.num(43, 3, fsu.A);
  }

  // Listing figures of segment s and SSS t, columns 53-70.
  void put_listing(Record& rec, const FsuPlan& fsu, int s, int t) {
    int seg_households = 0;
    for (const Cell& c : fsu.cell[s]) seg_households += c.H;
    rec.num(53, 5, seg_households);
    rec.num(58, 5, seg_households * 9 / 2);
    rec.num(63, 5, fsu.cell[s][t].H * 9 / 2);
    rec.num(68, 3, fsu.cell[s][t].H);
  }

  void write_directory(const FsuPlan& fsu) {
    line_.start(kRecordLength);
    put_fsu_front(line_, fsu, "   ");
    line_.text(46, "0100000");
    line_.ch(53, digit(fsu.survey_code));
    line_.ch(54, digit(fsu.segments));
    line_.write(dir_, kLf);
    if (fsu.survey_code == 7) {
      ++summary_.casualty_fsus;
      return;
    }
    // Coverage error: the directory's h of the first surveyed cell is one short.
    bool error_left = fsu.coverage_error;
    static constexpr const char* kLevels[3][2] = {{"02", "101"}, {"03", "102"}, {"04", "100"}};
    for (const auto& level : kLevels) {
      for (int s = 0; s < fsu.segments; ++s) {
        for (int t = 0; t < 3; ++t) {
          int h = fsu.cell[s][t].h;
          if (level[0][1] == '4' && error_left && h > 0) {
            --h;
            error_left = false;
          }
          line_.start(kRecordLength);
          put_fsu_front(line_, fsu, "   ");
          line_.text(46, level[0]);
          line_.text(48, level[1]);
          line_.ch(51, digit(s + 1));
          line_.ch(52, digit(t + 1));
          put_listing(line_, fsu, s, t);
          line_.num(77, 2, h);
          line_.num(79, 2, 0);
          line_.write(dir_, kLf);
        }
      }
    }
  }

  // Schedule 0.0: the FSU record, one level-2 record per segment and SSS with the
  // listing figures, and for some FSUs the level-3 and level-4 records that carry
  // the same entries (the others are left for record creation).
  void write_schedule0(const FsuPlan& fsu) {
    line_.start(kRecordLength);
    put_fsu_front(line_, fsu, "000");
    line_.text(46, "0100000");
    line_.ch(53, digit(fsu.survey_code));
    line_.ch(54, digit(fsu.segments));
    line_.write(s0_, kLf);
    ++summary_.s0_records;
    if (fsu.survey_code == 7) return;
    int partners = plan_rng_.below(10);  // 0-3: both present, 4: level 3 only, else none
    static constexpr const char* kLevels[3][2] = {{"02", "101"}, {"03", "102"}, {"04", "100"}};
    for (int k = 0; k < 3; ++k) {
      if (k == 1 && partners > 4) break;
      if (k == 2 && partners > 3) break;
      for (int s = 0; s < fsu.segments; ++s) {
        for (int t = 0; t < 3; ++t) {
          line_.start(kRecordLength);
          put_fsu_front(line_, fsu, "000");
          line_.text(46, kLevels[k][0]);
          line_.text(48, kLevels[k][1]);
          line_.ch(51, digit(s + 1));
          line_.ch(52, digit(t + 1));
          put_listing(line_, fsu, s, t);
          line_.write(s0_, kLf);
          ++summary_.s0_records;
        }
      }
    }
  }

  // One line per stratum, carrying its key in both forms: columns 1-3 are FSU
  // record columns 14-16, 36-37 its columns 20-21 (the urban key) and 56-58 its
  // columns 20-22 (the rural key); the size stands in 46-53 and in 67-74, so that
  // either build of popsize finds every stratum. The urban key is a prefix of the
  // rural key and both are unique, so the file is sorted strictly for both.
  void write_estimates(const std::vector<long>& stratum_size) {
    struct Line {
      std::string key;
      int stratum;
    };
    std::vector<Line> lines;
    for (int k = 0; k < static_cast<int>(strata_.size()); ++k) {
      const Stratum& st = strata_[k];
      lines.push_back({{'1', st.sector, st.state[0], st.district[1], st.code[0], st.code[1]}, k});
    }
    std::sort(lines.begin(), lines.end(),
              [](const Line& a, const Line& b) { return a.key < b.key; });
    for (size_t i = 1; i < lines.size(); ++i)
      if (lines[i].key.compare(0, 5, lines[i - 1].key, 0, 5) == 0)
        core::fail(2, "samplegen: two strata share an estimate key\n");
    for (const Line& l : lines) {
      const Stratum& st = strata_[l.stratum];
      // The frame is larger than the sample: the stratum size is the sampled FSUs'
      // total size times a factor drawn for the stratum, lowered where the size
      // would not fit its 8 columns.
      long sampled = std::max(1L, stratum_size[l.stratum]);
      long factor = std::min<long>(plan_rng_.between(20, 60), std::max(1L, 99999999L / sampled));
      long size = sampled * factor;
      line_.start(80);
      line_.text(1, std::string_view(l.key).substr(0, 3));
      line_.text(5, "STATE ");
      line_.text(11, st.state);
      line_.text(14, st.sector == '1' ? "RURAL" : "URBAN");
      line_.text(20, "DISTRICT ");
      line_.text(29, st.district);
      line_.text(36, std::string_view(l.key).substr(3, 2));
      line_.num(46, 8, size);
      line_.text(56, std::string_view(l.key).substr(3, 3));
      line_.num(67, 8, size);
      line_.write(est_, kCrLf);
    }
  }

  // -------------------------------------------------------------------------
  // Households of one FSU, in the data file's order: segment, SSS, household.
  void write_households(const FsuPlan& fsu) {
    int number = 0;
    for (int s = 0; s < fsu.segments; ++s)
      for (int t = 0; t < 3; ++t)
        for (int k = 0; k < fsu.cell[s][t].h; ++k) write_household(fsu, s + 1, t + 1, ++number);
  }

  void start_record(const FsuPlan& fsu, int level, int item) {
    rec_.start(kRecordLength);
    rec_.copy(1, front_, 1, 34);
    rec_.zero(35, 2, level);
    rec_.zero(37, 5, item);
  }

  void emit() {
    rec_.write(s10_, kLf);
    ++summary_.s10_records;
  }

  // Writes rec_ once, or twice when it is the record chosen for a duplicate.
  void emit_maybe_twice(int level, int item) {
    emit();
    if (plant_ == Plant::kDuplicate && plant_level_ == level && plant_item_ == item) emit();
  }

  void make_members(char sector) {
    Random& r = rng_;
    static constexpr int kSizeWeights[12] = {50, 100, 150, 220, 200, 120, 70, 40, 20, 15, 8, 7};
    int n = 1 + r.pick(kSizeWeights, 12);
    members_.assign(static_cast<size_t>(n), Member{});
    Member& head = members_[0];
    head.relation = 1;
    head.sex = r.chance(120) ? 2 : 1;
    head.age = r.between(22, 78);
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
        if (kind < 70 || head.age < 40) {
          m.relation = 5;  // unmarried child
          m.age = r.between(0, std::max(0, std::min(30, head.age - 18)));
          m.marital = 1;
        } else if (kind < 80 && married_child < 2) {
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
        m.sex = m.relation == 4
                    ? (members_[i - 1].relation == 3 && members_[i - 1].sex == 1 ? 2 : 1)
                    : r.between(1, 2);
      }
      make_education(m);
      make_activity(m, sector);
    }
  }

  void make_education(Member& m) {
    Random& r = rng_;
    int allowed = 0;
    for (int k = 0; k < 12; ++k)
      if (m.age >= kEducationAge[k]) allowed = k;
    m.education = m.age < 3 ? 0 : r.below(allowed + 1);
    m.technical = "01";
    if (m.age >= 17 && m.education >= 10 && r.chance(200))
      m.technical = r.chance(500) ? "02" : "09";
    m.attendance = nullptr;
    if (m.age < 2) {
      m.attendance = "05";
    } else if (m.age <= 4) {
      m.attendance = r.chance(300) ? "23" : "05";
    } else if (m.age <= 29) {
      int student = m.age <= 14 ? 900 : m.age <= 19 ? 600 : m.age <= 24 ? 300 : 50;
      if (r.chance(student)) {
        static constexpr const char* kByEducation[] = {"24", "24", "24", "24", "24", "25",
                                                       "26", "27", "28", "28", "32", "43"};
        m.attendance = kByEducation[m.education];
      } else {
        static constexpr const char* kNotAttending[] = {"01", "02", "03", "04", "11",
                                                        "12", "13", "14", "15"};
        m.attendance = one_of(r, kNotAttending);
      }
    }
  }

  bool attending(const Member& m) const {
    return m.attendance && m.attendance[0] >= '2' && m.attendance[0] <= '4';
  }

  void make_activity(Member& m, char sector) {
    Random& r = rng_;
    m.status = 0;
    m.nic = m.nco = nullptr;
    m.sub_status = 0;
    m.sub_nic = m.sub_nco = nullptr;
    m.sub_days = 0;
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
        m.nic = one_of(r, kNicPublicWorks);
      } else if (m.status == 51) {
        m.nic = one_of(r, kNicCasual);
      } else if (rural && (m.status == 11 || m.status == 21) && r.chance(650)) {
        m.nic = one_of(r, kNicFarm);
      } else {
        m.nic = one_of(r, kNicOther);
      }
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
      m.sub_status = kSub[r.below(3)];
      if (m.sub_status == m.status) m.sub_status = m.status == 51 ? 21 : 51;
      m.sub_nic = m.sub_status == 51       ? one_of(r, kNicCasual)
                  : rural && r.chance(600) ? one_of(r, kNicAnimal)
                                           : one_of(r, kNicOther);
      m.sub_nco = m.sub_nic[0] == '0' ? one_of(r, kNcoFarm) : one_of(r, kNcoOther);
      m.sub_days = r.between(1, 3);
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
    bool farm = head.nic && head.nic[0] == '0';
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

  void choose_plant() {
    plant_ = Plant::kNone;
    if (!rng_.chance(options_.error_per_mille)) return;
    ++summary_.planted_errors;
    int n = static_cast<int>(members_.size());
    plant_member_ = rng_.below(n);
    switch (rng_.below(5)) {
      case 0:
        plant_ = Plant::kBadCode;
        plant_variant_ = rng_.below(5);
        plant_member_ = 0;  // the head: an adult, so every variant applies
        if (plant_variant_ == 4 && (worker_status(members_[0]) == 0 || members_[0].age < 15))
          plant_variant_ = 2;
        break;
      case 1:
        plant_ = Plant::kMemberCount;
        break;
      case 2:
        plant_ = Plant::kMissingActivity;
        // A member without a subsidiary record, so that only level 5 is missing.
        for (int k = 0; k < n; ++k) {
          int i = (plant_member_ + k) % n;
          if (members_[i].sub_status == 0) {
            plant_member_ = i;
            return;
          }
        }
        plant_ = Plant::kMemberCount;
        break;
      case 3:
        plant_ = Plant::kDuplicate;
        plant_level_ = rng_.between(8, 12);
        plant_item_ = plant_level_ == 12 ? 1 : plant_member_ + 1;
        break;
      default:
        plant_ = Plant::kAgeMismatch;
        break;
    }
  }

  bool bad_code(int variant) const {
    return plant_ == Plant::kBadCode && plant_variant_ == variant;
  }

  void write_household(const FsuPlan& fsu, int segment, int sss, int number) {
    const Stratum& st = strata_[fsu.stratum];
    ++summary_.households;
    front_.start(kRecordLength);
    put_identification(front_, fsu, "100");
    front_.ch(31, digit(segment));
    front_.ch(32, digit(sss));
    front_.zero(33, 2, number);
    make_members(st.sector);
    choose_plant();
    const int n = static_cast<int>(members_.size());
    Random& r = rng_;

    // Level 1: informant, response, survey code, dates, canvassing time.
    start_record(fsu, 1, 0);
    rec_.zero(42, 2, n >= 2 && r.chance(300) ? 2 : 1);
    rec_.ch(44, bad_code(0) ? '7' : digit(r.chance(850) ? 1 : r.between(2, 4)));
    bool substitute = r.chance(50);
    rec_.ch(45, substitute ? '2' : '1');
    if (substitute) rec_.ch(46, "1239"[r.below(4)]);
    int month = 7 + (fsu.subround - '1') * 3;
    int day = r.between(1, 28);
    rec_.zero(47, 2, day);
    rec_.zero(49, 2, (month - 1) % 12 + 1);
    rec_.zero(51, 2, month > 12 ? 10 : 9);
    rec_.zero(53, 2, std::min(28, day + r.between(0, 5)));
    rec_.zero(55, 2, (month - 1) % 12 + 1);
    rec_.zero(57, 2, month > 12 ? 10 : 9);
    int minutes = r.between(25, 180);
    rec_.num(59, 3, minutes);
    rec_.num(62, 3, r.between(10, minutes - 5));
    rec_.ch(65, digit(r.between(1, 2)));
    rec_.ch(66, digit(r.between(1, 2)));
    emit();

    // Level 2: household characteristics.
    int type = household_type(st.sector);
    start_record(fsu, 2, 0);
    rec_.num(42, 2, plant_ == Plant::kMemberCount ? (n > 1 ? n - 1 : n + 1) : n);
    if (members_[0].nic) {
      rec_.text(44, members_[0].nic);
      rec_.text(49, members_[0].nco);
    }
    rec_.ch(52, digit(type));
    static constexpr int kReligionWeight[] = {800, 130, 30, 20, 10, 5, 3, 0, 2};
    rec_.ch(53, bad_code(1) ? '8' : digit(1 + r.pick(kReligionWeight, 9)));
    rec_.ch(54, "1239"[r.pick(std::array<int, 4>{9, 20, 40, 31}.data(), 4)]);
    if (st.sector == '1') {
      int land = r.chance(300) ? 0 : r.between(5, 4000);
      rec_.num(55, 9, land);
      rec_.num(64, 9, land * r.between(50, 100) / 100);
      rec_.num(73, 9, land * r.between(0, 60) / 100);
      int adults = 0;
      for (const Member& m : members_) adults += m.age > 17;
      if (adults > 0 && r.chance(300)) {
        rec_.ch(82, '1');
        rec_.ch(83, '1');
        rec_.num(84, 3, r.between(4, std::min(100, 120 * adults)));
        rec_.ch(87, "2345679"[r.below(7)]);
      } else {
        rec_.ch(82, '2');
        rec_.ch(83, r.chance(500) ? '2' : '3');
      }
    }
    for (int k = 0; k < 4; ++k) {  // 88-99: four code and count pairs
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
    for (int i = 0; i < n; ++i) write_member(fsu, members_[i], i == plant_member_);
    // Level 5: principal activity; level 6: subsidiary activity.
    for (int i = 0; i < n; ++i) {
      const Member& m = members_[i];
      bool planted = i == plant_member_;
      if (planted && plant_ == Plant::kMissingActivity && m.sub_status == 0) continue;
      write_principal(fsu, m, planted);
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
        if (level == 10 && m.age < 15) continue;
        write_further(fsu, level, m, i == plant_member_);
      }
    }
    write_expenditure(fsu, n);
  }

  void put_person(const Member& m) { rec_.num(42, 3, m.age); }

  void write_member(const FsuPlan& fsu, const Member& m, bool planted) {
    Random& r = rng_;
    start_record(fsu, 4, m.serial);
    rec_.ch(42, digit(m.relation));
    rec_.ch(43, digit(m.sex));
    rec_.num(44, 3, m.age);
    rec_.ch(47, planted && bad_code(2) ? '8' : digit(m.marital));
    rec_.text(48, kEducation[m.education]);
    rec_.text(50, m.technical);
    if (m.attendance && m.age <= 29) rec_.text(52, m.attendance);
    if (attending(m)) rec_.ch(54, digit(r.between(1, 5)));
    if (m.age >= 15 && m.age <= 45) rec_.ch(55, r.chance(200) ? '1' : '2');
    if (m.age >= 15 && m.age <= 59) {
      int kind = r.below(10);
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
    char type = status == 41 ? '5' : "123479"[r.below(6)];
    rec_.ch(type_col, type);
    rec_.ch(sector_col, sector);
    rec_.ch(sector_col + 1, type == '5' ? '6' : "0123478"[r.below(7)]);
  }

  void write_principal(const FsuPlan& fsu, const Member& m, bool planted) {
    Random& r = rng_;
    const char sector = strata_[fsu.stratum].sector;
    start_record(fsu, 5, m.serial);
    // The planted age is one off without crossing from 4 to 5 (the status rules
    // treat children up to 4 apart).
    int age = planted && plant_ == Plant::kAgeMismatch ? (m.age == 4 ? 3 : m.age + 1) : m.age;
    rec_.num(42, 3, age);
    rec_.zero(45, 2, planted && bad_code(3) && m.age > 4 ? 13 : m.status);
    if (m.nic) {
      rec_.text(47, m.nic);
      rec_.text(52, m.nco);
    }
    rec_.ch(55, m.sub_status ? '1' : '2');
    if (m.nic && carries_enterprise(m.nic)) {
      put_enterprise(56, 58, sector, m.status);
      rec_.ch(59, "129"[r.below(3)]);
      rec_.ch(60, "12349"[r.below(5)]);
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
    if (m.status == 81) rec_.ch(70, '3');
    emit();
  }

  void write_subsidiary(const FsuPlan& fsu, const Member& m) {
    Random& r = rng_;
    const char sector = strata_[fsu.stratum].sector;
    start_record(fsu, 6, m.serial);
    put_person(m);
    rec_.zero(45, 2, m.sub_status);
    rec_.text(47, m.sub_nic);
    rec_.text(52, m.sub_nco);
    if (carries_enterprise(m.sub_nic)) {
      put_enterprise(55, 57, sector, m.sub_status);
      rec_.ch(58, "129"[r.below(3)]);
      rec_.ch(59, "12349"[r.below(5)]);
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
    if (nic && is_worker(status)) rec_.text(48, std::string_view(nic, 2));
    for (int d = first; d <= last; ++d) rec_.text(52 + 2 * (d - 1), "10");
    rec_.num(66, 2, 10 * (last - first + 1));
    if (is_wage_status(status)) {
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
    int main_days = 7 - m.sub_days;
    write_week_record(fsu, m, 1, m.status, m.nic, 1, main_days, m.status, m.nic, m.nco);
    write_week_record(fsu, m, 2, m.sub_status, m.sub_nic, main_days + 1, 7, m.status, m.nic, m.nco);
  }

  // Levels 8 to 11: codes of the tested columns, valid or blank.
  void write_further(const FsuPlan& fsu, int level, const Member& m, bool planted) {
    Random& r = rng_;
    bool adult = m.age >= 15;
    start_record(fsu, level, m.serial);
    put_person(m);
    switch (level) {
      case 8:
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
        if (!adult || worker_status(m) == 0) break;
        rec_.zero(45, 2, worker_status(m));
        if (r.chance(500) || (planted && bad_code(4))) {
          rec_.ch(49, planted && bad_code(4) ? '5' : digit(r.between(1, 2)));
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
          if (lead == '1') {
            char kind = "1239"[r.below(4)];
            rec_.ch(46, kind);
            if (kind != '9') rec_.ch(47, "129"[r.below(3)]);
          }
          for (int col = 48; col <= 51; ++col) rec_.ch(col, digit(r.between(1, 2)));
          char any = digit(r.between(1, 2));
          rec_.ch(57, any);
          if (any == '1')
            for (int col = 58; col <= 61; ++col) rec_.ch(col, digit(r.between(1, 2)));
          char more = digit(r.between(1, 2));
          rec_.ch(68, more);
          if (more == '1') rec_.ch(69, "12345679"[r.below(8)]);
        }
        break;
    }
    emit_maybe_twice(level, m.serial);
  }

  // Level 12: consumer expenditure. Items 1-22 (last 30 days, field 2) with their
  // total as item 23; items 24-37 (last 365 days, field 3) with their total as item
  // 38; item 39 is item 38 brought to 30 days (rounded half up); item 40 = 23 + 39.
  void write_expenditure(const FsuPlan& fsu, int n) {
    Random& r = rng_;
    long monthly = 0;
    for (int item = 1; item <= 22; ++item) {
      if (item > 1 && !r.chance(550)) continue;
      long value = static_cast<long>(r.between(20, 600)) * n * (item <= 12 ? 2 : 1) / 2 + 1;
      monthly += value;
      start_record(fsu, 12, item);
      rec_.num(42, 8, value);
      emit_maybe_twice(12, item);
    }
    start_record(fsu, 12, 23);
    rec_.num(42, 8, monthly);
    emit();
    long yearly = 0;
    for (int item = 24; item <= 37; ++item) {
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
    long whole = yearly * 30 / 365;
    long remainder = yearly * 30 % 365;
    long per_month = 2 * remainder >= 365 ? whole + 1 : whole;
    start_record(fsu, 12, 39);
    rec_.num(42, 8, per_month);
    emit();
    start_record(fsu, 12, 40);
    rec_.num(42, 8, monthly + per_month);
    emit();
  }

  const Options& options_;
  Random plan_rng_;
  Random rng_;
  std::vector<Stratum> strata_;  // the round's strata, indexed by FsuPlan::stratum
  std::vector<FsuPlan> fsus_;
  std::vector<Member> members_;
  core::OutputFile dir_, est_, town_, s10_, s0_;
  Record line_;   // directory, schedule-0.0, estimate and town-class lines
  Record front_;  // identification of the current household, columns 1-34
  Record rec_;    // the schedule-10 record being built
  Plant plant_ = Plant::kNone;
  int plant_member_ = 0;
  int plant_variant_ = 0;
  int plant_level_ = 0;
  int plant_item_ = 0;
  RoundSummary summary_;
};

}  // namespace

RoundSummary write_round(const Options& options) {
  if (options.households < 1 || options.households > kMaxHouseholds)
    core::fail(1, core::format("samplegen: households must be 1 to %ld\n", kMaxHouseholds));
  RoundWriter writer(options);
  return writer.run();
}

}  // namespace samplegen
