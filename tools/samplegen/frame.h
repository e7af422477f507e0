// The sample frame of a generated round: strata, FSUs with their segments, SSS and
// households (H in the frame, h surveyed), and the files that describe it: the
// directories, the estimate files and the town classes. Every schedule's data are
// written for the households this plan lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/files.h"
#include "tools/samplegen/household.h"
#include "tools/samplegen/prng.h"
#include "tools/samplegen/record.h"

namespace samplegen {

// Identification columns common to every record of a household (directory, data).
namespace id {
constexpr int kFsu = 4;          // 4(5)
constexpr int kRound = 9;        // 9(2) "66"
constexpr int kSchedule = 11;    // 11(3)
constexpr int kSector = 15;      // 15(1) 1 rural, 2 urban
constexpr int kState = 16;       // 16(2)
constexpr int kSubsample = 24;   // 24(1)
constexpr int kSegment = 31;     // 31(1)
constexpr int kSss = 32;         // 32(1)
constexpr int kHousehold = 33;   // 33(2)
constexpr int kLevel = 35;       // 35(2), data records
constexpr int kItem = 37;        // 37(5), data records
}  // namespace id

// Directory columns (levels 01 FSU record, 02/03 schedule 1.0 type 1/2, 04 schedule 10).
namespace dir {
constexpr int kSize = 31;        // 31(6) z
constexpr int kHamlets = 43;     // 43(3) A
constexpr int kLevel = 46;       // 46(2)
constexpr int kSurveyCode = 53;  // 53(1) FSU record
constexpr int kCell = 51;        // 51(2) segment and SSS
constexpr int kFrameH = 68;      // 68(3) H
constexpr int kSurveyedH = 77;   // 77(2) h
}  // namespace dir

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
  Cell cell[2][3];
};

// The directory level of each schedule's records and the item written in 48-50.
struct DirectoryLevel {
  const char* level;
  const char* item;
};
constexpr DirectoryLevel kType1Level = {"02", "101"};
constexpr DirectoryLevel kType2Level = {"03", "102"};
constexpr DirectoryLevel kSchedule10Level = {"04", "100"};

// A directory h planted one short: which FSU, directory level and cell.
struct ShortCell {
  int fsu = 0;
  const char* level = nullptr;
  int segment = 0;  // 1 or 2
  int sss = 0;      // 1 to 3
};

class Frame {
 public:
  // Plans FSUs until `households` schedule-10 households are reached.
  Frame(long households, Random& rng);

  const std::vector<FsuPlan>& fsus() const { return fsus_; }
  const Stratum& stratum_of(const FsuPlan& fsu) const { return strata_[fsu.stratum]; }

  // Columns 1-30 of a record of the FSU with the schedule number in 11-13.
  void put_identification(Record& rec, const FsuPlan& fsu, std::string_view schedule) const;
  // Columns 1-45 of directory-style records: identification, size z, hamlet groups A.
  void put_fsu_front(Record& rec, const FsuPlan& fsu, std::string_view schedule) const;
  // Listing figures of segment s and SSS t (0-based), columns 53-70.
  static void put_listing(Record& rec, const FsuPlan& fsu, int s, int t);

  // The FSU's directory records: the FSU record and, for a surveyed FSU, one record
  // per segment and SSS for each of the given levels; cells in `short_cells` get an
  // h one short.
  void write_directory(core::OutputFile& out, const FsuPlan& fsu,
                       const std::vector<DirectoryLevel>& levels,
                       const std::vector<ShortCell>& short_cells) const;
  void write_town_class(core::OutputFile& out, const FsuPlan& fsu) const;
  // One line per stratum with its size under the urban and the rural key.
  void write_estimates(core::OutputFile& out, Random& rng) const;

 private:
  static Stratum split_stratum(const Stratum& base, int part);

  std::vector<Stratum> strata_;
  std::vector<FsuPlan> fsus_;
};

constexpr std::string_view kLf = "\n";
constexpr std::string_view kCrLf = "\r\n";

// Digit character of a small number.
inline char digit(int v) { return static_cast<char>('0' + v); }

}  // namespace samplegen
