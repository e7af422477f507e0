/*
 * Writes the whole round in one pass over the frame's FSUs: for each FSU its directory records,
 * schedule-0.0 records and town class, then, unless it is a casualty FSU, every household of each
 * segment and SSS for schedule 10 and both schedule-1.0 types. Each household is built into one
 * reused Household, handed to that file's Planter, then written out. The estimate and price files
 * follow the loop, and the files are closed last. Every generator and planter is seeded from the
 * option seed XORed with its own stream constant, so each draws from its own stream.
 */
#include "tools/samplegen/round_writer.h"

#include <vector>

#include "core/failure.h"
#include "core/files.h"
#include "tools/samplegen/frame.h"
#include "tools/samplegen/household.h"
#include "tools/samplegen/manifest.h"
#include "tools/samplegen/planting.h"
#include "tools/samplegen/prices.h"
#include "tools/samplegen/schedule0.h"
#include "tools/samplegen/schedule1.h"
#include "tools/samplegen/schedule10.h"

namespace samplegen {

namespace {

// The upper bound write_round enforces, the same 500000 that the help text names.
constexpr long kMaxHouseholds = 500000;

// Seeds of the round's independent streams of random numbers, so that planting
// errors never changes the clean data and one schedule never changes another.
enum Stream : uint64_t {
  kFrameStream = 0,
  kSchedule0Stream = 0x0F0F1234ABCD0000ull,
  kSchedule10Stream = 0x5EED5A17D0C0FFEEull,
  kType1Stream = 0x7E1A11D0E0E0A001ull,
  kType2Stream = 0x7E1A11D0E0E0A002ull,
  kEstimateStream = 0xE57E57E57E57E570ull,
  kPlant10Stream = 0x9A1A7000000000A0ull,
  kPlantType1Stream = 0x9A1A7000000000A1ull,
  kPlantType2Stream = 0x9A1A7000000000A2ull,
  kCoverageStream = 0xC0BE4A6EC0BE4A6Eull,
};

class RoundWriter {
 public:
  // frame_rng_ is declared before frame_, so it is built first and the Frame constructor receives
  // an initialised generator; reordering those fields would break this.
  explicit RoundWriter(const Options& options)
      : options_(options), frame_rng_(options.seed ^ kFrameStream),
        frame_(options.households, frame_rng_) {}

  RoundSummary run() {
    // The files must be open before anything below writes into them.
    open_files();
    Random schedule0_rng(options_.seed ^ kSchedule0Stream);
    Random coverage_rng(options_.seed ^ kCoverageStream);
    Schedule10Writer schedule10(frame_, options_.seed ^ kSchedule10Stream);
    Schedule1Writer type1(frame_, 1, options_.seed ^ kType1Stream);
    Schedule1Writer type2(frame_, 2, options_.seed ^ kType2Stream);
    Manifest manifest(manifest_);
    const int per_mille = options_.error_per_mille;
    Planter plant10(10, "s10.txt", options_.seed ^ kPlant10Stream, per_mille, manifest);
    Planter plant1(1, "s1t1.txt", options_.seed ^ kPlantType1Stream, per_mille, manifest);
    Planter plant2(2, "s1t2.txt", options_.seed ^ kPlantType2Stream, per_mille, manifest);
    // One buffer serves all three schedules, so each household must be planted and written before
    // the next writer reuses it.
    Household hh;
    for (const FsuPlan& fsu : frame_.fsus()) {
      ++summary_.fsus;
      // A casualty FSU (survey code 7) still gets its directory, schedule-0.0 and town-class
      // records but no households, because of the continue below.
      if (fsu.survey_code == 7) ++summary_.casualty_fsus;
      write_directories(fsu, coverage_rng, manifest);
      summary_.s0_records += write_schedule0(s0_, frame_, fsu, schedule0_rng);
      frame_.write_town_class(town_, fsu);
      if (fsu.survey_code == 7) continue;
      // Households of one FSU in the data files' order: segment, SSS, household.
      int number = 0;
      for (int s = 0; s < fsu.segments; ++s) {
        for (int t = 0; t < 3; ++t) {
          for (int k = 0; k < fsu.cell[s][t].h; ++k) {
            ++number;
            ++summary_.households;
            schedule10.write(fsu, s + 1, t + 1, number, hh);
            plant10.plant(hh);
            hh.write(s10_);
            summary_.s10_records += hh.size();
            type1.write(fsu, s + 1, t + 1, number, hh);
            plant1.plant(hh);
            hh.write(s1t1_);
            summary_.s1_records[0] += hh.size();
            type2.write(fsu, s + 1, t + 1, number, hh);
            plant2.plant(hh);
            hh.write(s1t2_);
            summary_.s1_records[1] += hh.size();
          }
        }
      }
    }
    // Both estimate files from the same stream: the schedules share one frame.
    Random estimate_rng(options_.seed ^ kEstimateStream);
    // The copy is taken before either call draws, so both estimate files start from the same
    // generator state.
    Random estimate_rng_copy = estimate_rng;
    frame_.write_estimates(est_, estimate_rng);
    frame_.write_estimates(est1_, estimate_rng_copy);
    write_price_ranges(price_ranges_);
    write_average_prices(average_prices_);
    // The count includes the directory shorts added by write_directories as well as the planters'
    // errors.
    summary_.planted_errors = manifest.count();
    close_files();
    return summary_;
  }

 private:
  // The FSU's records in both directories. A quarter of the error rate of FSUs
  // get a directory h one short of the households in the data: in dir66.txt on a
  // schedule-10 record, in dir661.txt on a type-1 or type-2 record.
  void write_directories(const FsuPlan& fsu, Random& rng, Manifest& manifest) {
    std::vector<ShortCell> shorts;
    // The rate is divided with integer division: 50 per mille gives 12, and any rate below 4 gives
    // 0. The three draws happen for every FSU, casualty ones included, so the coverage stream
    // advances the same way whatever the survey code.
    const bool short10 = rng.chance(options_.error_per_mille / 4);
    const bool short1 = rng.chance(options_.error_per_mille / 4);
    const int which = rng.below(2);
    if (fsu.survey_code != 7) {
      // Only the first segment and SSS with households is shortened, then the lambda returns; an
      // FSU with no households gets no planted short.
      auto plant = [&](const char* file, const DirectoryLevel& level) {
        for (int s = 0; s < fsu.segments; ++s) {
          for (int t = 0; t < 3; ++t) {
            if (fsu.cell[s][t].h == 0) continue;
            shorts.push_back({fsu.number, level.level, s + 1, t + 1});
            PlantedError e;
            e.file = file;
            e.fsu = fsu.number;
            // Takes the second character of the two-digit level, so "03" gives 3.
            e.level = level.level[1] - '0';
            // Segment and SSS as two digits: segment 2, SSS 3 gives 23.
            e.item = 10 * (s + 1) + t + 1;
            e.directory = true;
            e.column = dir::kSurveyedH;
            char h[16];
            // With 5 households the directory reads " 4".
            std::snprintf(h, sizeof h, "%2d", fsu.cell[s][t].h - 1);
            e.text = h;
            e.program = "covermatch";
            e.rule = "coverage";
            e.what = "directory h one short of the households in the data";
            manifest.add(e);
            return;
          }
        }
      };
      if (short10) plant("dir66.txt", kSchedule10Level);
      if (short1) plant("dir661.txt", which == 0 ? kType1Level : kType2Level);
    }
    std::vector<ShortCell> none;
    std::vector<ShortCell> shorts10, shorts1;
    // A schedule-10 short goes only to dir66.txt and a type-1 or type-2 short only to dir661.txt,
    // so the other directory keeps the true h.
    for (const ShortCell& c : shorts)
      (std::string_view(c.level) == kSchedule10Level.level ? shorts10 : shorts1).push_back(c);
    frame_.write_directory(dir_, fsu, {kType1Level, kType2Level, kSchedule10Level}, shorts10);
    frame_.write_directory(dir1_, fsu, {kType1Level, kType2Level}, shorts1);
  }

  void open_files() {
    auto open = [this](core::OutputFile& file, const char* name) {
      std::string path = options_.out_dir + "/" + name;
      // Binary mode writes line ends exactly as given, LF or CR LF.
      file = core::OutputFile(path, "wb");
      if (!file) core::fail(1, core::format("samplegen: cannot write %s\n", path.c_str()));
    };
    open(dir_, "dir66.txt");
    open(dir1_, "dir661.txt");
    open(est_, "est66.txt");
    open(est1_, "est661.txt");
    open(town_, "twn2001cls.txt");
    open(s10_, "s10.txt");
    open(s0_, "s0.txt");
    open(s1t1_, "s1t1.txt");
    open(s1t2_, "s1t2.txt");
    open(price_ranges_, "price66.val");
    open(average_prices_, "price661.imp");
    open(manifest_, "manifest.txt");
  }

  // A write error that shows up only at close fails the run, at the first file whose close fails.
  void close_files() {
    for (core::OutputFile* file : {&dir_, &dir1_, &est_, &est1_, &town_, &s10_, &s0_, &s1t1_,
                                   &s1t2_, &price_ranges_, &average_prices_, &manifest_})
      if (!file->close()) core::fail(1, "samplegen: writing the round failed\n");
  }

  // A reference: the caller's Options must outlive the writer.
  const Options& options_;
  Random frame_rng_;
  Frame frame_;
  core::OutputFile dir_, dir1_, est_, est1_, town_, s10_, s0_, s1t1_, s1t2_, price_ranges_,
      average_prices_, manifest_;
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
