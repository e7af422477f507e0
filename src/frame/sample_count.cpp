/*
 * Reads the sorted directory into core::Ssu lists one group key at a time, and each time the key
 * changes, and once at the end, lets GroupWriter turn the held group into lines of the ".ns" file.
 * For each group, GroupWriter counts the surveyed FSU records per sub-sample and lowers those
 * counts per SSS from the schedule records. It then indexes the schedule records by FSU number and
 * segment/SSS code, writes one fixed-layout line per FSU record and empties the lists. The build
 * chooses the directory levels of the schedule records and whether groups without a surveyed FSU
 * are lowered. The errors shown stop the run through core::fail with status 1.
 */
#include "frame/sample_count.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "core/core_build.h"
#include "core/edit_log.h"
#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/format_file.h"
#include "core/line_reader.h"
#include "core/ssu.h"
#include "core/output_policy.h"

namespace frame {

const SampleCountBuild kSampleCount10{
    .schedule_levels = {4},
    .usage = "Usage: samplecount dirfile. output=dirfile.ns",
    .not_sorted = "Directory File not sortd\n",
    .lower_only_with_surveyed = false,
};

// The order of schedule_levels matters. The first level fills the block with frame households,
// households found and counts for both segments. The second level adds households found and counts
// for segment 1, and households found only for segment 2.
const SampleCountBuild kSampleCount1{
    .schedule_levels = {2, 3},
    .usage = "Usage: samplecount2 dirfile.",
    .not_sorted = "Directory File not sorted. Sorting key is kyns. \n",
    .lower_only_with_surveyed = true,
};

namespace {

constexpr const char* kFormatName = "smlt66.fmt";

// Messages of both builds (the build gives the others) and their exit statuses.
constexpr const char* kFormatMissing = "Format File smlt66.fmt missing\n";             // 1
constexpr const char* kDirectoryOpenError = "dir File open error\n";                    // 1
constexpr const char* kPrintOpenError = "Print File open error\n";                      // 1
constexpr const char* kBadSubSample =  // 1, then the record
    "Sub-sample code \"%c\" in column 24 is not 1 or 2:\n";
constexpr const char* kSubSampleNotKnown = "Sub-sample not known for the FSU record:\n";  // 1, record
constexpr const char* kLevelAbove10 = "Directory level %d above 10:\n";                // 1, record
constexpr size_t kLineCapacity = 179;  // characters of a directory line, its line end included
constexpr int kLevels = 11;            // directory levels 0 to 10

// The directory read through the record layout core: format tables for levels 0
// to 8, record lists for directory levels 0 to 10; nothing is edited.
constexpr core::CoreBuild kDirectoryBuild{
    .levels = 9,
    .lists = kLevels,
    .max_rules = 0,
    .max_columns = 0,
    .blank_length = core::kRecordLength,
    .blank_test = 0,
    .level7_item = false,
    .find_skips_dropped = false,
    .blank32_reads_zero = false,
    .put_num = core::CoreBuild::PutNum::kRound,
    .rule_table = 0,
};

// Slot c of an index entry belongs to code kCodes[c]. Slots 0-2 are segment 1, SSS 1 to 3, and
// slots 3-5 are segment 2; close_group relies on this order.
constexpr int kCodes[6] = {11, 12, 13, 21, 22, 23};  // segment and SSS, columns 51-52

// Survey codes 1 to 6 count an FSU as surveyed. Code 7 is not counted, but close_group still reads
// the FSU record's sub-sample from it.
bool surveyed(char code) { return code >= '1' && code <= '6'; }
// Column c, counted from 1, or a blank past the record's end. A short record therefore reads as
// unsurveyed and fails the sub-sample test.
char column(std::string_view record, int c) {
  return static_cast<size_t>(c) <= record.size() ? record[c - 1] : ' ';
}

// The sample-count table m: rows sub-sample 1, sub-sample 2, both; columns SSS 1-3.
using Counts = std::array<std::array<int, 3>, 3>;
// Row of m that counts both sub-samples together; rows 0 and 1 are sub-samples 1 and 2.
constexpr int kBoth = 2;

// Writes the lines of one group from the lists held in ssu_, then resets those lists. close_group
// must be called once per group key, after every record of the group has been added.
// current_subsample_ lives across groups, so an FSU record that gives no sub-sample of its own
// takes the last one seen, possibly from an earlier group.
class GroupWriter {
 public:
  GroupWriter(const SampleCountBuild& build, core::Ssu& ssu, std::FILE* out)
      : build_(build), ssu_(ssu), out_(out) {}

  void close_group();

 private:
  // Sub-sample row (0 or 1) of record, which must hold "1" or "2" in column 24.
  static int subsample_of(std::string_view record) {
    char c = column(record, 24);
    if (c != '1' && c != '2') {
      core::fail(1, core::format(kBadSubSample, c) +
                        std::string(record) + "\n");
    }
    // '1' gives row 0 and '2' gives row 1.
    return c - '1';
  }
  // Walks the schedule records of level (the sub-sample of each becomes the
  // current one); with adjust, lowers m for every finished FSU's empty SSS.
  void lower_empty_sss(int level, Counts& m, bool adjust);
  // Maps each FSU number to six slots in kCodes order. Each slot holds the position in list level
  // of the first record with that code, or -1.
  void index_schedule_records(int level, std::unordered_map<int, std::array<int, 6>>& index);
  // Field (start, width) of record k of list level, or blanks when k < 0.
  void put(int level, int k, int start, int width);
  void put_count(int value);

  const SampleCountBuild& build_;
  core::Ssu& ssu_;
  std::FILE* out_;
  // Stays -1 until some record has given a sub-sample; it is not reset between groups.
  int current_subsample_ = -1;
  std::string line_;
  // One index per schedule level of the build; samplecount uses only index_[0].
  std::array<std::unordered_map<int, std::array<int, 6>>, 2> index_;
};

void GroupWriter::lower_empty_sss(int level, Counts& m, bool adjust) {
  // For the current FSU, H holds the frame households (columns 68-70) and found holds the
  // households found (columns 95-96), by segment row and SSS column. A later record with the same
  // code overwrites the earlier one.
  int H[2][3] = {}, found[2][3] = {};
  int fsu = 0;
  // Runs when an FSU ends. An SSS with frame households in either segment but none found in both
  // lowers that SSS in the sub-sample row and in the both row. The sub-sample used is that of the
  // FSU's last record, because the walk updates it only after closing. Example: code 12 with 5
  // frame and 0 found, code 22 with 0 and 0; SSS 2 has 5 > 0 and 0 found, so m[ss][1] and m[2][1]
  // each drop by one.
  auto close_fsu = [&] {
    for (int t = 0; adjust && t < 3; ++t) {
      if (H[0][t] + H[1][t] > 0 && found[0][t] + found[1][t] == 0) {
        --m[current_subsample_][t];
        --m[kBoth][t];
      }
    }
    for (int s = 0; s < 2; ++s)
      for (int t = 0; t < 3; ++t) H[s][t] = found[s][t] = 0;
  };
  const int count = ssu_.count_of(level);
  for (int k = 0; k < count; ++k) {
    const std::string& record = ssu_.node(level, k).text;
    const int number = core::int_at(record, 4, 5);
    // An FSU is closed when the number changes, so its records count as one FSU only while they
    // are adjacent in the list.
    if (k > 0 && number != fsu) close_fsu();
    fsu = number;
    current_subsample_ = subsample_of(record);
    const int code = core::int_at(record, 51, 2);
    const int s = code / 10, t = code % 10;
    // Codes outside 11-13 and 21-23 still set the FSU and the sub-sample, but add no figures.
    if (s >= 1 && s <= 2 && t >= 1 && t <= 3) {
      H[s - 1][t - 1] = core::int_at(record, 68, 3);
      found[s - 1][t - 1] = core::int_at(record, 95, 2);
    }
  }
  // Closes the last FSU. An empty list leaves m unchanged and current_subsample_ as it was.
  if (count > 0) close_fsu();
}

void GroupWriter::index_schedule_records(int level,
                                         std::unordered_map<int, std::array<int, 6>>& index) {
  index.clear();
  const int count = ssu_.count_of(level);
  for (int k = 0; k < count; ++k) {
    const std::string& record = ssu_.node(level, k).text;
    const int code = core::int_at(record, 51, 2);
    for (int c = 0; c < 6; ++c) {
      if (kCodes[c] != code) continue;
      // The first record with a given code wins; a later duplicate for the same FSU is ignored.
      auto [it, fresh] = index.try_emplace(core::int_at(record, 4, 5));
      // A new entry starts with every slot marked absent.
      if (fresh) it->second.fill(-1);
      if (it->second[c] < 0) it->second[c] = k;
    }
  }
}

void GroupWriter::put(int level, int k, int start, int width) {
  if (k < 0) {
    line_.append(static_cast<size_t>(width), ' ');
    return;
  }
  std::string_view part = core::field(ssu_.node(level, k).text, start, width);
  line_.append(part);
  // A field shorter than width, as from a short record, is padded with blanks so every later field
  // keeps its columns.
  line_.append(static_cast<size_t>(width) - part.size(), ' ');
}

void GroupWriter::put_count(int value) {
  char text[16];
  // Right-aligned in three characters, so 7 gives "  7". The count snprintf returns is used, so a
  // wider number is written whole.
  int n = std::snprintf(text, sizeof text, "%3d", value);
  line_.append(text, static_cast<size_t>(n));
}

void GroupWriter::close_group() {
  // 1. FSU counts.
  int n = 0, n_sub[2] = {0, 0};
  // List 1 holds the group's FSU records.
  const int fsu_records = ssu_.count_of(1);
  for (int k = 0; k < fsu_records; ++k) {
    const std::string& record = ssu_.node(1, k).text;
    if (!surveyed(column(record, 53))) continue;
    ++n;
    ++n_sub[subsample_of(record)];
  }
  const size_t types = build_.schedule_levels.size();
  // The layout is m[type][row][SSS]. Every SSS column starts at the group's surveyed count: 4
  // surveyed FSUs, 3 of them in sub-sample 1, give rows 3, 1 and 4 in each column.
  std::array<Counts, 2> m;
  for (Counts& table : m) {
    for (int t = 0; t < 3; ++t) {
      table[0][t] = n_sub[0];
      table[1][t] = n_sub[1];
      table[kBoth][t] = n;
    }
  }
  // 2. SSS with frame households but none found lower the counts.
  // samplecount2 lowers only in groups with a surveyed FSU, but its walk still
  // sets the current sub-sample.
  const bool adjust = !(build_.lower_only_with_surveyed && n == 0);
  // All lowering walks finish before any line is written, so every line of the group shows the
  // final counts.
  for (size_t type = 0; type < types; ++type)
    lower_empty_sss(build_.schedule_levels[type], m[type], adjust);
  for (size_t type = 0; type < types; ++type)
    index_schedule_records(build_.schedule_levels[type], index_[type]);

  // 3. One line per FSU record.
  static const std::array<int, 6> kNone = {-1, -1, -1, -1, -1, -1};
  for (int k = 0; k < fsu_records; ++k) {
    const std::string& fsu_record = ssu_.node(1, k).text;
    const char survey = column(fsu_record, 53);
    // Survey codes 1 to 7 set the sub-sample. Any other code keeps the one left by the previous
    // FSU record or by the last schedule walk.
    if (survey >= '1' && survey <= '7') current_subsample_ = subsample_of(fsu_record);
    if (current_subsample_ < 0) {
      core::fail(1, kSubSampleNotKnown + fsu_record + "\n");
    }
    const int ss = current_subsample_;
    const int number = core::int_at(fsu_record, 4, 5);
    // An FSU without schedule records keeps kNone, so every schedule field comes out blank.
    std::array<const std::array<int, 6>*, 2> at = {&kNone, &kNone};
    for (size_t type = 0; type < types; ++type) {
      auto it = index_[type].find(number);
      if (it != index_[type].end()) at[type] = &it->second;
    }
    const int level1 = build_.schedule_levels[0];
    const std::array<int, 6>& r = *at[0];
    auto first_of = [](const std::array<int, 6>& rec, int from) {
      for (int c = from; c < from + 3; ++c)
        if (rec[c] >= 0) return rec[c];
      return -1;
    };
    line_.clear();
    // Columns 1-45 of the FSU record come first, padded. Its columns 53-69 then fill 46-62, and
    // eight blanks fill 63-70, the slot where popsize writes the stratum size.
    line_.append(core::field(fsu_record, 1, 45));
    line_.resize(45, ' ');
    put(1, k, 53, 17);
    line_.append(8, ' ');
    // Columns 53-57 of the first segment-1 record present, in SSS order, or blanks if there is
    // none.
    put(level1, first_of(r, 0), 53, 5);
    for (int t = 0; t < 3; ++t) {
      put(level1, r[t], 68, 3);
      put(level1, r[t], 95, 2);
      // Count of the FSU's own sub-sample, then of both sub-samples; the ten blanks after them are
      // a blank slot.
      put_count(m[0][ss][t]);
      put_count(m[0][kBoth][t]);
      line_.append(10, ' ');
    }
    put(level1, first_of(r, 3), 53, 5);
    for (int t = 0; t < 3; ++t) {
      put(level1, r[3 + t], 68, 3);
      put(level1, r[3 + t], 95, 2);
      line_.append(10, ' ');
    }
    if (types == 2) {
      const int level2 = build_.schedule_levels[1];
      const std::array<int, 6>& r2 = *at[1];
      for (int t = 0; t < 3; ++t) {
        put(level2, r2[t], 95, 2);
        put_count(m[1][ss][t]);
        put_count(m[1][kBoth][t]);
        line_.append(10, ' ');
      }
      for (int t = 0; t < 3; ++t) {
        put(level2, r2[3 + t], 95, 2);
        line_.append(10, ' ');
      }
    }
    // Columns 79-80 of each of the six records per type end the line, which makes 12 slots in
    // samplecount2.
    for (size_t type = 0; type < types; ++type)
      for (int c = 0; c < 6; ++c) put(build_.schedule_levels[type], (*at[type])[c], 79, 2);
    line_.push_back('\n');
    std::fwrite(line_.data(), 1, line_.size(), out_);
  }
  // 4. Empty the lists for the next group.
  ssu_.reset();
}

}  // namespace

// Checks the format file, the directory and the output before reading, and refuses to write over
// the directory or the format file.
int run_samplecount(const SampleCountBuild& build, int argc, char** argv) {
  if (argc != 2) core::fail(1, build.usage);
  const std::string directory_name = argv[1];
  const std::string output_name = directory_name + ".ns";
  core::InputFile format_file(kFormatName);
  if (!format_file) core::fail(1, kFormatMissing);
  core::FormatTables format(kDirectoryBuild);
  format.load(format_file.get(), kFormatName);
  core::InputFile directory(directory_name);
  if (!directory) core::fail(1, kDirectoryOpenError);
  core::refuse_overwrite(output_name, {directory_name, kFormatName});
  core::OutputFile out(output_name);
  if (!out) core::fail(1, kPrintOpenError);

  core::EditLog log;
  core::Ssu ssu(format, log);
  GroupWriter writer(build, ssu, out.get());
  core::LineReader reader(directory.get());
  std::string_view line;
  bool ended;
  std::string record, key, current_key;
  bool first = true;
  while (reader.next(line, ended, kLineCapacity)) {
    // Only the first core::kRecordLength characters form the record used for the key, the level
    // and the fields.
    record.assign(line.substr(0, core::kRecordLength));
    format.ssu_key(record, key);
    // Keys must never decrease. An equal key joins the current group, and a higher key closes that
    // group first: keys A, A, B close the A group when B is read.
    if (first) {
      current_key = key;
      first = false;
    } else if (key < current_key) {
      core::fail(1, build.not_sorted);
    } else if (key != current_key) {
      writer.close_group();
      current_key = key;
    }
    const int level = format.level_of(record);
    if (level < 0 || level >= kLevels) {
      core::fail(1, core::format(kLevelAbove10, level) + record + "\n");
    }
    ssu.add_record(level, record);
  }
  // Closes the last group; an empty directory leaves the output file empty.
  if (!first) writer.close_group();
  // A failed close, such as on a full disk, is reported with the print-file message.
  if (!out.close()) core::fail(1, kPrintOpenError);
  return 0;
}

}  // namespace frame
