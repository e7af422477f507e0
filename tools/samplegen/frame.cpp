#include "tools/samplegen/frame.h"

#include <algorithm>
#include <string>

#include "core/failure.h"

namespace samplegen {

namespace {

// The strata of the sample, in the order of their identification columns 14-23
// (sample, sector, state, region, district, stratum, sub-stratum), which is also
// the order of their FSU numbers: FSUs are numbered stratum by stratum.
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

// Households per SSS when an FSU has one segment, and per SSS of each segment when
// it has two: at most 8 households per FSU.
constexpr int kTargetOneSegment[3] = {2, 4, 2};
constexpr int kTargetTwoSegments[3] = {1, 2, 1};

}  // namespace

Frame::Frame(long wanted, Random& r) {
  long households = 0;
  while (households < wanted) {
    FsuPlan fsu;
    // About one FSU in 20 is a casualty, also in small rounds (never the first).
    bool casualty = r.chance(20) || fsus_.size() % 29 == 7;
    fsu.survey_code = casualty && !fsus_.empty() ? 7 : (r.chance(900) ? 1 : r.between(2, 6));
    fsu.segments = r.chance(300) ? 2 : 1;
    fsu.A = fsu.segments == 2 ? r.between(2, 4) : (r.chance(500) ? 1 : 0);
    fsu.z = r.between(120, 4000);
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
    for (int s = fsu.segments - 1; s >= 0 && households + total > wanted; --s) {
      for (int t = 2; t >= 0 && households + total > wanted; --t) {
        Cell& c = fsu.cell[s][t];
        int cut = std::min<long>(c.h, households + total - wanted);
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
          fsu.town_class = r.chance(50) ? 0 : base.town_class ? base.town_class : r.between(2, 7);
      }
    }
  }
}

// Part `part` (0 to kMaxParts - 1) of a stratum of a large round. Each stratum of
// the table is the only one of its state, sector and region, so its parts take
// districts 10 to 14 (region 1) or 25 to 29 (region 2), ten strata a district,
// coded part digit + sector ("01" to "91" rural, "02" to "92" urban). The parts
// follow one another in columns 14-23 as their FSU numbers do, never read all
// zeros, and their estimate keys (state tens digit, district units digit,
// stratum) stay unique under the urban and the rural key alike.
Stratum Frame::split_stratum(const Stratum& base, int part) {
  Stratum st = base;
  const int r = base.region - '1';
  st.district[0] = digit(1 + r);
  st.district[1] = digit(5 * r + part / 10);
  st.code[0] = digit(part % 10);
  st.code[1] = base.sector;
  return st;
}

void Frame::put_identification(Record& rec, const FsuPlan& fsu, std::string_view schedule) const {
  const Stratum& st = strata_[fsu.stratum];
  rec.text(1, "01");
  rec.ch(3, st.centre);
  rec.zero(id::kFsu, 5, fsu.number);
  rec.text(id::kRound, "66");
  rec.text(id::kSchedule, schedule);
  rec.ch(14, '1');
  rec.ch(id::kSector, st.sector);
  rec.text(id::kState, st.state);
  rec.ch(18, st.region);
  rec.text(19, st.district);
  rec.text(21, st.code);
  rec.ch(23, '1');
  rec.ch(id::kSubsample, fsu.subsample);
  rec.ch(25, fsu.subround);
  rec.text(26, st.state);
  rec.text(28, "01");
}

void Frame::put_fsu_front(Record& rec, const FsuPlan& fsu, std::string_view schedule) const {
  put_identification(rec, fsu, schedule);
  rec.num(dir::kSize, 6, fsu.z);
  if (fsu.A > 0) rec.num(dir::kHamlets, 3, fsu.A);
}

void Frame::put_listing(Record& rec, const FsuPlan& fsu, int s, int t) {
  int seg_households = 0;
  for (const Cell& c : fsu.cell[s]) seg_households += c.H;
  rec.num(53, 5, seg_households);
  rec.num(58, 5, seg_households * 9 / 2);
  rec.num(63, 5, fsu.cell[s][t].H * 9 / 2);
  rec.num(dir::kFrameH, 3, fsu.cell[s][t].H);
}

void Frame::write_directory(core::OutputFile& out, const FsuPlan& fsu,
                            const std::vector<DirectoryLevel>& levels,
                            const std::vector<ShortCell>& short_cells) const {
  Record line;
  line.start(kRecordLength);
  put_fsu_front(line, fsu, "   ");
  line.text(dir::kLevel, "0100000");
  line.ch(dir::kSurveyCode, digit(fsu.survey_code));
  line.ch(54, digit(fsu.segments));
  line.write(out, kLf);
  if (fsu.survey_code == 7) return;
  for (const DirectoryLevel& level : levels) {
    for (int s = 0; s < fsu.segments; ++s) {
      for (int t = 0; t < 3; ++t) {
        int h = fsu.cell[s][t].h;
        for (const ShortCell& c : short_cells)
          if (c.fsu == fsu.number && std::string_view(c.level) == level.level &&
              c.segment == s + 1 && c.sss == t + 1)
            --h;
        line.start(kRecordLength);
        put_fsu_front(line, fsu, "   ");
        line.text(dir::kLevel, level.level);
        line.text(48, level.item);
        line.ch(dir::kCell, digit(s + 1));
        line.ch(dir::kCell + 1, digit(t + 1));
        put_listing(line, fsu, s, t);
        line.num(dir::kSurveyedH, 2, h);
        line.num(79, 2, 0);
        line.write(out, kLf);
      }
    }
  }
}

void Frame::write_town_class(core::OutputFile& out, const FsuPlan& fsu) const {
  if (strata_[fsu.stratum].sector != '2' || fsu.town_class == 0) return;
  Record line;
  line.start(20);
  line.zero(1, 5, fsu.number);
  line.zero(6, 2, fsu.town_class);
  line.text(9, "T");
  line.zero(10, 3, fsu.stratum + 1);
  line.write(out, kCrLf);
}

// One line per stratum, carrying its key in both forms: columns 1-3 are FSU
// record columns 14-16, 36-37 its columns 20-21 (the urban key) and 56-58 its
// columns 20-22 (the rural key); the size stands in 46-53 and in 67-74, so that
// either build of popsize finds every stratum. The urban key is a prefix of the
// rural key and both are unique, so the file is sorted strictly for both.
void Frame::write_estimates(core::OutputFile& out, Random& rng) const {
  std::vector<long> stratum_size(strata_.size(), 0);
  for (const FsuPlan& fsu : fsus_) stratum_size[fsu.stratum] += fsu.z;
  struct Key {
    std::string key;
    int stratum;
  };
  std::vector<Key> lines;
  for (int k = 0; k < static_cast<int>(strata_.size()); ++k) {
    const Stratum& st = strata_[k];
    lines.push_back({{'1', st.sector, st.state[0], st.district[1], st.code[0], st.code[1]}, k});
  }
  std::sort(lines.begin(), lines.end(), [](const Key& a, const Key& b) { return a.key < b.key; });
  for (size_t i = 1; i < lines.size(); ++i)
    if (lines[i].key.compare(0, 5, lines[i - 1].key, 0, 5) == 0)
      core::fail(2, "samplegen: two strata share an estimate key\n");
  Record line;
  for (const Key& l : lines) {
    const Stratum& st = strata_[l.stratum];
    // The frame is larger than the sample: the stratum size is the sampled FSUs'
    // total size times a factor drawn for the stratum, lowered where the size
    // would not fit its 8 columns.
    long sampled = std::max(1L, stratum_size[l.stratum]);
    long factor = std::min<long>(rng.between(20, 60), std::max(1L, 99999999L / sampled));
    long size = sampled * factor;
    line.start(80);
    line.text(1, std::string_view(l.key).substr(0, 3));
    line.text(5, "STATE ");
    line.text(11, st.state);
    line.text(14, st.sector == '1' ? "RURAL" : "URBAN");
    line.text(20, "DISTRICT ");
    line.text(29, st.district);
    line.text(36, std::string_view(l.key).substr(3, 2));
    line.num(46, 8, size);
    line.text(56, std::string_view(l.key).substr(3, 3));
    line.num(67, 8, size);
    line.write(out, kCrLf);
  }
}

}  // namespace samplegen
