/*
 * Matches a schedule's data file against the sample directory FSU by FSU. ScreenedData reads data
 * records with one record of put-back and screens each once. process tests each record's
 * household, order and duplicates and gathers an FSU's level-01 records into a group, while
 * read_directory_group gathers the directory records of one FSU. merge walks both sequences of
 * groups in FSU order: directory-only groups are copied, data-only FSUs are listed, and FSUs in
 * both go through match. run_covermatch then paginates errprn into the print file and replaces the
 * directory with dirupd.
 */
#include "frame/coverage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/centre_table.h"
#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"
#include "core/listing_pages.h"
#include "frame/coverage_listing.h"
#include "frame/fsu_coverage.h"
#include "core/output_policy.h"

namespace frame {

namespace {

// ---- Messages and their exit statuses ---------------------------------------
constexpr const char* kUsage = "Usage : covermatch  datafile  dirfile\n";               // 1
constexpr const char* kMemoryShortage = "Memory shortage : FLOTFSUPAIR";                // 1
constexpr const char* kWrongSchedule = "WRONG SCHNO\n";                                 // 1
constexpr const char* kDataNotSorted =  // 1, after the two records out of order
    "Data File not sorted!\n"
    "Sorting keys for sch. 10 :  4(5) 31(11) 45(1)\nSorting keys for other sch.:  4(5) 31(11)\n\n";
constexpr const char* kDirOrder = "%d\n";  // 1, then the two records and kDirNotSorted
constexpr const char* kDirNotSorted = "Directory File not sorted !\nSorting keys:  4(5) 46(7)\n\n";
constexpr const char* kDirectoryVoid = "Directory file Void !\n";                      // 1
constexpr const char* kDataVoid = "Data file Void !\n";                                // 1
constexpr const char* kUpdatedDirOpenError = "Updated Dir. file open error\n";          // 1
constexpr const char* kOldDirOpenError = "Old Dir. file open error\n";                  // 1
constexpr const char* kDataOpenError = "Data File open error\n";                        // 1
constexpr const char* kDirectoryOpenError = "Directory File open error\n";              // 1
constexpr const char* kPrintOpenError = "Print File open error\n";                      // 1
constexpr const char* kErrorOpenError = "Error File open error\n";                      // 1
constexpr const char* kUpdatedBatchOpenError = "Updated Batch File open error\n";       // 1
constexpr const char* kErrprnOpenError = "Errprn file open error\n";                    // 1

// ---- Texts of the listing ------------------------------------------------
constexpr const char* kUpdatedName = "dirupd";
constexpr const char* kListingName = "errprn";
// Indexed by the kind ScreenedData sets: 0 before any level-01 record, 1 and 2 for 11(3) "010" and
// "020", 3 for "100".
constexpr const char* kKindName[4] = {"Schedule 0.0", "Schedule 1.0, type 1",
                                      "Schedule 1.0, type 2", "Schedule 10"};
constexpr int kHighestLevel[4] = {12, 9, 9, 12};  // kind 0: no level-01 record read yet
constexpr const char* kHeader1 = "Centre: %s,  Software developed by Quella";
constexpr const char* kHeader2 =
    "Round : 66th, %s,  Subject: Coverage Check (Ph-II) : Matching of Directory and Data file\n";
constexpr const char* kDataLine =
    "Data File : %s, Directory File : %s,  Updated Directory File : %s.\n";

constexpr size_t kDataCapacity = 255;  // characters of a data line, its line end included
constexpr size_t kDirCapacity = 299;   // the same for a directory line
constexpr int kRulerWidth = 132;
const std::string kDashes(130, '-');

// True if field (start, value.size()) of record equals value, blanks past the end.
[[gnu::always_inline]] inline bool field_is(std::string_view record, int start, std::string_view value) {
  const size_t from = static_cast<size_t>(start - 1);
  // Fast path when the whole field lies inside the record; otherwise core::field_equals compares
  // with blanks past the end.
  if (record.size() >= from + value.size()) {
    return std::memcmp(record.data() + from, value.data(), value.size()) == 0;
  }
  return core::field_equals(record, start, static_cast<int>(value.size()), value);
}

// True if the FSU number (columns 4-8) of record is fsu (5 characters).
[[gnu::always_inline]] inline bool has_fsu(std::string_view record, std::string_view fsu) {
  // Columns 4-8 are bytes 3 to 7, so 8 characters cover the whole field.
  if (record.size() >= 8) return std::memcmp(record.data() + 3, fsu.data(), 5) == 0;
  return core::field_equals(record, 4, 5, fsu);
}

// The two-character number at column start (as core::int_at; two digits are
// read in place).
int two_digits_at(std::string_view record, int start) {
  const size_t from = static_cast<size_t>(start - 1);
  if (record.size() >= from + 2) {
    const char a = record[from], b = record[from + 1];
    // Two digits are converted in place, e.g. "07" gives 7; anything else, a short record
    // included, goes to core::int_at.
    if (a >= '0' && a <= '9' && b >= '0' && b <= '9') return (a - '0') * 10 + (b - '0');
  }
  return core::int_at(record, start, 2);
}

// Field (start, width) of record as a text of exactly width characters.
void padded_field(std::string_view record, int start, int width, std::string& out) {
  std::string_view part = core::field(record, start, width);
  out.assign(part);
  // Pads with blanks to width: if core::field yields 3 characters for a width of 5, two blanks are
  // appended.
  out.append(static_cast<size_t>(width) - part.size(), ' ');
}

char column(std::string_view record, int c) {
  // Columns are 1-based; a column past the end of the record reads as a blank.
  return static_cast<size_t>(c) <= record.size() ? record[c - 1] : ' ';
}

bool is_level01(std::string_view record) { return field_is(record, 35, "01"); }

uint64_t fsu_code(std::string_view fsu) {
  uint64_t code = 0;
  // Each character takes one byte, so two 5-character FSU numbers get the same code only when they
  // are equal.
  for (char c : fsu) code = code << 8 | static_cast<unsigned char>(c);
  return code;
}

// The column ruler R1-R5 of 132 columns.
std::vector<std::string> ruler() {
  std::vector<std::string> lines(5);
  lines[0].assign(kRulerWidth, '-');
  for (int c = 1; c <= kRulerWidth; ++c) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%3d", c);
    for (int i = 0; i < 3; ++i) lines[1 + i].push_back(digits[i]);
  }
  lines[4].assign(kRulerWidth, '-');
  return lines;
}


// The data file as screened records, with one record of look-ahead.
//
// Every record read is screened once: counted, its level-01 record gives the
// centre and the schedule, its FSU number goes into the list of FSUs read, and a
// record of an invalid level is listed and written to the error file.
class ScreenedData {
 public:
  ScreenedData(std::FILE* data, CoverageListing& out) : lines_(data), out_(out) {
    try {
      // Room for 5000 entries of 5 characters up front; failing that allocation ends the run with
      // the memory message, and the list can still grow later.
      fsu_list_.reserve(5000 * 5);
    } catch (const std::bad_alloc&) {
      core::fail(1, kMemoryShortage);
    }
  }

  // The next record: the one put back, if any, else the next line read.
  bool next(std::string& record) {
    if (have_back_) {
      have_back_ = false;
      // The swap hands the put-back text over without copying; the record was already screened
      // when first read.
      record.swap(back_);
      return true;
    }
    return read(record);
  }
  // The next line of the file, never the record put back.
  bool read(std::string& record);
  // Gives record back: the next call of next returns it.
  void put_back(std::string& record) {
    back_.swap(record);
    have_back_ = true;
  }
  // True if fsu (5 characters) came back in the file after another FSU.
  bool rematched(const std::string& fsu) { return fsu_entries_[fsu_code(fsu)] >= 2; }

  char centre() const { return centre_; }
  int kind() const { return kind_; }
  long records_read() const { return records_read_; }
  int level01_records() const { return level01_records_; }
  int invalid_levels() const { return invalid_levels_; }
  std::string_view fsu_list() const { return fsu_list_; }

 private:
  void screen(const std::string& record);

  core::LineReader lines_;
  CoverageListing& out_;
  std::string back_;
  bool have_back_ = false;
  char centre_ = ' ';
  int kind_ = 0;
  long records_read_ = 0;
  int level01_records_ = 0;
  int invalid_levels_ = 0;
  std::string fsu_list_;  // 5 characters an entry
  std::unordered_map<uint64_t, int> fsu_entries_;  // entries of each FSU number in the list
  std::string last_read_fsu_;
  bool any_read_ = false;
};

bool ScreenedData::read(std::string& record) {
  std::string_view line;
  bool ended;
  // False at end of file; screening happens here, once per line read, so put_back and next never
  // screen a record again.
  if (!lines_.next(line, ended, kDataCapacity)) return false;
  record.assign(line);
  screen(record);
  return true;
}

void ScreenedData::screen(const std::string& record) {
  ++records_read_;
  if (is_level01(record)) {
    ++level01_records_;
    // The centre and kind come from the latest level-01 record read, so the last one wins.
    centre_ = column(record, 3);
    if (core::field_equals(record, 11, 3, "010")) {
      kind_ = 1;
    } else if (core::field_equals(record, 11, 3, "020")) {
      kind_ = 2;
    } else if (core::field_equals(record, 11, 3, "100")) {
      kind_ = 3;
    } else {
      core::fail(1, kWrongSchedule);
    }
  }
  // An entry is added for the first record and whenever the FSU differs from the last record read:
  // FSUs A, A, B, A give the list A B A and two entries for A.
  if (!any_read_ || !has_fsu(record, last_read_fsu_)) {
    padded_field(record, 4, 5, last_read_fsu_);
    fsu_list_.append(last_read_fsu_);
    ++fsu_entries_[fsu_code(last_read_fsu_)];
  }
  any_read_ = true;
  // The level is tested only when 35 and 36 are both non-blank; kind_ may already have been set by
  // this very record.
  if (column(record, 35) != ' ' && column(record, 36) != ' ') {
    int level = two_digits_at(record, 35);
    // For kinds 1 and 2 levels 1-9 are valid, so a level-10 record is counted, written to the
    // error file and listed.
    if (level < 1 || level > kHighestLevel[kind_]) {
      ++invalid_levels_;
      out_.error_record(record);
      out_.record(record);
      out_.text(" Invalid Level\n\n");
    }
  }
}

class CoverageRun {
 public:
  // previous_ starts as 126 blanks, so the first record is compared against a blank record.
  CoverageRun(std::FILE* data, std::FILE* directory, CoverageListing& listing, std::FILE* updated)
      : data_(data, listing), directory_(directory), out_(listing), updated_(updated),
        previous_(126, ' ') {}

  void merge();
  void summary();
  char centre() const { return data_.centre(); }
  int kind() const { return data_.kind(); }

 private:
  // ---- Output helpers ----
  void listing(std::string_view text) { out_.text(text); }
  void listing_record(std::string_view record) { out_.record(record); }
  void error_record(std::string_view record) { out_.error_record(record); }

  // ---- Data side ----
  // Tests record and makes it the previous record (its text may move into
  // previous_); true: record opens the next group (its text stays in record).
  bool process(std::string& record);
  void open_group(const std::string& opener);
  bool read_data_group();

  // ---- Directory side ----
  bool read_directory_group();
  void write_directory_group();

  // ---- Merge ----
  void match();

  ScreenedData data_;
  core::LineReader directory_;
  CoverageListing& out_;
  std::FILE* updated_;

  // Run state and counters.
  int duplicates_ = 0;
  // Starts at 1 for the first group; read_data_group adds one for each later opener it hands on.
  int fsus_in_data_ = 1;
  int fsus_matched_ = 0;
  int fsus_without_directory_ = 0;

  // Data reading.
  std::string record_, previous_, household01_, pending_;
  bool household_has01_ = false;
  bool household_reported_ = false;
  bool have_pending_ = false;
  RecordList group_;
  std::string group_fsu_;
  bool have_group_ = false;

  // Directory reading.
  RecordList directory_group_;
  std::string directory_fsu_, held_, previous_directory_, key_, line_;
  // The first record is compared with a key of blanks, with no record behind it.
  std::string previous_key_ = std::string(12, ' ');
  bool have_held_ = false;
  bool have_previous_directory_ = false;
};

// ---- Data side ------------------------------------------------------------

bool CoverageRun::process(std::string& record) {
  const bool level01 = is_level01(record);
  // A new household starts when 4(5) or 31(4) differs from the previous record; household_has01_
  // is true only when the record opening it is level-01.
  const int fsu_order = core::compare_field(record, previous_, {4, 5});
  if (fsu_order != 0 || core::compare_field(record, previous_, {31, 4}) != 0) {
    household_has01_ = level01;
    if (level01) {
      household01_ = record;
      household_reported_ = false;
    }
  }
  // Every record of a household that did not open with a level-01 record is listed as L01MIS,
  // written to the error file and skipped.
  if (!household_has01_) {
    listing_record(record);
    listing("L01MIS\n");
    error_record(record);
    previous_.swap(record);
    return false;
  }
  // A record of another level whose 4(27) differs from its household's level-01 record is
  // reported; the level-01 record is reported once per household.
  if (!level01 && core::compare_field(record, household01_, {4, 27}) != 0) {
    if (!household_reported_) {
      listing_record(household01_);
      listing("LVL-01\n\n");
      error_record(household01_);
      household_reported_ = true;
    }
    listing_record(record);
    listing("BADIDN\n\n");
    error_record(record);
  }
  const int key_order = core::compare_field(record, previous_, {31, 11});
  // A descending FSU, or a descending 31(11) within an FSU, ends the run with both records.
  if (fsu_order < 0 || (fsu_order == 0 && key_order < 0)) {
    std::string message = previous_ + "\n\n" + record + "\n\n" + kDataNotSorted;
    core::fail(1, message);
  }
  bool duplicate = fsu_order == 0 && key_order == 0;
  // For kind 3 (schedule 10) level-07 records, an equal 31(11) is a duplicate only if 45(1) also
  // matches.
  if (duplicate && data_.kind() == 3 && core::int_at(record, 35, 2) == 7) {
    duplicate = core::compare_field(record, previous_, {45, 1}) == 0;
  }
  // previous_ is left unchanged, so the next record is still compared with the original; neither
  // record joins the group.
  if (duplicate) {
    ++duplicates_;
    listing("DUPLICATE DATA-RECORD \n");
    std::string as_read = previous_ + "\n";
    // Each record is listed with its line end, cut to 126 characters, so a record longer than 125
    // loses its line end here.
    listing(std::string_view(as_read).substr(0, 126));
    listing("ORGREC\n");
    as_read = record + "\n";
    listing(std::string_view(as_read).substr(0, 126));
    listing("DUPREC\n");
    error_record(previous_);
    error_record(record);
    return false;
  }
  // Only level-01 records join groups; one of another FSU ends the open group.
  if (level01) {
    if (!have_group_) {
      open_group(record);
    } else if (core::compare_field(record, group_fsu_, {4, 5}) != 0) {
      // Copied, not swapped, so the opener stays in record for read_data_group to keep as
      // pending_.
      previous_ = record;
      return true;
    } else {
      group_.add(record);
    }
  }
  // The swap leaves record holding the old previous text, which the caller overwrites on its next
  // read.
  previous_.swap(record);
  return false;
}

void CoverageRun::open_group(const std::string& opener) {
  std::string fsu;
  padded_field(opener, 4, 5, fsu);
  // Three blanks put the FSU at columns 4-8, so compare_field with {4, 5} reads it from group_key.
  const std::string group_key = "   " + fsu;  // the FSU number in columns 4-8
  // An FSU that reappears after another FSU forms no group: its level-01 records are listed and
  // written to the error file, and the rest of its run of records is consumed through read,
  // bypassing process and its tests.
  if (data_.rematched(fsu)) {
    listing("\nLV-01 records of Rematched FSU\n");
    if (is_level01(opener)) {
      error_record(opener);
      listing_record(opener);
      listing(" Re-matched\n\n");
    }
    std::string record;
    while (data_.read(record)) {
      if (core::compare_field(record, group_key, {4, 5}) != 0) {
        // The first record of another FSU is put back, so the next call of next gives it to
        // process.
        data_.put_back(record);
        break;
      }
      if (is_level01(record)) {
        error_record(record);
        listing("d");
        listing_record(record);
        listing(" Re-matched\n\n");
      }
    }
    listing(kDashes);
    listing("\n");
    have_group_ = false;
    return;
  }
  have_group_ = true;
  group_fsu_ = group_key;
  group_.clear();
  group_.add(opener);
}

bool CoverageRun::read_data_group() {
  have_group_ = false;
  group_.clear();
  // The opener held back by the last call opens this group first; if its FSU was rematched,
  // have_group_ stays false and the loop goes on to the next opener.
  if (have_pending_) {
    have_pending_ = false;
    open_group(pending_);
  }
  while (data_.next(record_)) {
    // process returns true only while a group is open, so this group is complete and the new
    // opener waits in pending_.
    if (process(record_)) {
      pending_.swap(record_);
      have_pending_ = true;
      ++fsus_in_data_;
      return true;
    }
  }
  return have_group_;
}

// ---- Directory side ---------------------------------------------------------

bool CoverageRun::read_directory_group() {
  directory_group_.clear();
  // The record held back by the last call starts this group and sets its FSU.
  if (have_held_) {
    have_held_ = false;
    directory_group_.add(held_);
    padded_field(held_, 4, 5, directory_fsu_);
  }
  std::string_view line;
  bool ended;
  std::string fsu;
  while (directory_.next(line, ended, kDirCapacity)) {
    line_.assign(line);
    // The sort key is 4(5) followed by 46(7), 12 characters like previous_key_.
    padded_field(line_, 4, 5, key_);
    padded_field(line_, 46, 7, fsu);
    key_.append(fsu);
    padded_field(line_, 4, 5, fsu);
    int order = 0;
    // order is the byte difference at the first differing position: key "12345..." after
    // "12344..." gives 1; both keys have 12 characters, so the scan stops within them.
    if (std::memcmp(key_.data(), previous_key_.data(), key_.size()) != 0) {
      size_t i = 0;
      while (key_[i] == previous_key_[i]) ++i;
      order = static_cast<unsigned char>(key_[i]) - static_cast<unsigned char>(previous_key_[i]);
    }
    // The previous record as read (nothing before the first record).
    auto previous_as_read = [&] {
      return have_previous_directory_ ? previous_directory_ + "\n" : std::string();
    };
    // A descending key ends the run with the difference, the previous record and this line.
    if (order < 0) {
      core::fail(1, core::format(kDirOrder, order) + previous_as_read() + "\n" + line_ + "\n\n" +
                        kDirNotSorted);
    }
    // A repeated key is listed, both keys go to standard output, and the record is dropped from
    // the group and so from the updated directory.
    if (order == 0) {
      listing(core::format("DUPLICATE DIR-RECORD : FSU=%s\n", fsu.c_str()));
      listing(previous_as_read());
      listing("\n");
      listing_record(line_);
      listing("\n");
      std::printf("%s\n%s\n", previous_key_.c_str(), key_.c_str());
      continue;
    }
    have_previous_directory_ = true;
    previous_key_ = key_;
    previous_directory_ = line_;
    const int level = core::int_at(line_, 46, 2);
    // A record of an unknown level is listed but still kept in the group.
    if (level < 1 || level > 6) {
      listing(core::format("DIR-RECORD OF UNKNOWN LEVEL : FSU=%s\n", fsu.c_str()));
      listing_record(line_);
      listing("\n");
    }
    // A record of another FSU is held for the next call, which makes it the first of its group.
    if (directory_group_.size() > 0 && fsu != directory_fsu_) {
      held_ = line_;
      have_held_ = true;
      return true;
    }
    if (directory_group_.size() == 0) directory_fsu_ = fsu;
    directory_group_.add(line_);
  }
  return directory_group_.size() > 0;
}

void CoverageRun::write_directory_group() {
  for (size_t i = 0; i < directory_group_.size(); ++i) {
    const std::string& record = directory_group_[i];
    std::fwrite(record.data(), 1, record.size(), updated_);
    std::fputc('\n', updated_);
  }
}

// ---- Merge -----------------------------------------------------------------

void CoverageRun::merge() {
  // Both files must give at least one group, or the run ends.
  bool have_directory = read_directory_group();
  bool have_data = read_data_group();
  if (!have_directory) core::fail(1, kDirectoryVoid);
  if (!have_data) core::fail(1, kDataVoid);
  std::string data_fsu;
  while (have_directory || have_data) {
    int order = 0;
    if (have_directory && have_data) {
      padded_field(group_[0], 4, 5, data_fsu);
      // Both FSU numbers are 5-character padded texts; the smaller side is handled first, as in a
      // merge of two sorted files.
      order = directory_fsu_.compare(data_fsu);
    }
    // A directory group with no data of its FSU is copied to the updated directory unchanged.
    if (have_directory && (!have_data || order < 0)) {
      write_directory_group();
      have_directory = read_directory_group();
    } else if (!have_directory || order > 0) {
      padded_field(group_[0], 4, 5, data_fsu);
      listing(core::format("Directory records completely missing for FSU No.= %s\n",
                           data_fsu.c_str()));
      ++fsus_without_directory_;
      have_data = read_data_group();
    } else {
      // match writes the directory group itself, with the counts posted.
      match();
      have_directory = read_directory_group();
      have_data = read_data_group();
    }
  }
}

void CoverageRun::match() {
  FsuCounts counts;
  int found[2][3];
  std::string fsu;
  padded_field(group_[0], 4, 5, fsu);
  for (size_t i = 0; i < group_.size(); ++i) {
    const std::string& record = group_[i];
    // Segment 31(1) outside 1-2 and SSS 32(1) outside 1-3 are listed and taken as 1; a record with
    // '3' in column 45 is checked but not counted.
    int s = core::int_at(record, 31, 1);
    int t = core::int_at(record, 32, 1);
    if (s < 1 || s > 2) {
      listing(core::format("Wrong Segment No.%d, Default taken as 1\n", s));
      listing_record(record);
      listing("\n");
      s = 1;
    }
    if (t < 1 || t > 3) {
      listing(core::format("Wrong SSS Code %d, Default taken as 1\n", t));
      listing_record(record);
      listing("\n");
      t = 1;
    }
    if (column(record, 45) != '3') ++counts.counted[s - 1][t - 1];
  }

  // The FSU record (the last of directory level 01) gives survey code and lot number.
  std::string lot;
  // The last level-01 directory record wins; when survey is still 0 after the loop, the lot comes
  // from data columns 3-5 instead.
  for (size_t i = 0; i < directory_group_.size(); ++i) {
    if (core::int_at(directory_group_[i], 46, 2) == 1) {
      counts.survey = column(directory_group_[i], 53);
      padded_field(directory_group_[i], 1, 8, lot);
    }
  }
  if (counts.survey == 0) padded_field(group_[0], 3, 3, lot);

  // The schedule record of each segment and SSS: the first of the schedule's
  // level whose 51(2) is 10 x segment + SSS.
  const int schedule_level = data_.kind() + 1;
  for (int s = 0; s < 2; ++s)
    for (int t = 0; t < 3; ++t) found[s][t] = -1;
  for (size_t i = 0; i < directory_group_.size(); ++i) {
    const std::string& record = directory_group_[i];
    if (core::int_at(record, 46, 2) != schedule_level) continue;
    const int code = core::int_at(record, 51, 2);
    // A code of 23 gives segment 2 and SSS 3 (s 1, t 2); codes outside 11-13 and 21-23 are
    // skipped, and a later record for a pair already found is ignored.
    const int s = code / 10 - 1, t = code % 10 - 1;
    if (s < 0 || s > 1 || t < 0 || t > 2 || found[s][t] >= 0) continue;
    found[s][t] = static_cast<int>(i);
    counts.H[s][t] = core::int_at(record, 68, 3);
    counts.h[s][t] = core::int_at(record, 77, 2);
  }
  if (counts.total() > kMaxSurveyed) {
    listing(core::format("Surveyed SSU exceeds %d for FSU Sl.No.=%s\n", kMaxSurveyed, fsu.c_str()));
  }

  // Only FSUs classified kMatched count as matched and get the match flag posted with their
  // counts.
  const FsuState state = classify_fsu(counts);
  if (state == FsuState::kMatched) ++fsus_matched_;
  out_.fsu_report(state, counts, fsu, lot, group_);
  for (int s = 0; s < 2; ++s)
    for (int t = 0; t < 3; ++t)
      if (found[s][t] >= 0)
        post_fsu_count(directory_group_[static_cast<size_t>(found[s][t])], counts.counted[s][t],
                       state == FsuState::kMatched);
  write_directory_group();
}

void CoverageRun::summary() {
  CoverageSummary figures;
  figures.fsu_list = data_.fsu_list();
  figures.invalid_levels = data_.invalid_levels();
  figures.duplicates = duplicates_;
  figures.level01_records = data_.level01_records();
  figures.fsus_in_data = fsus_in_data_;
  figures.records_read = data_.records_read();
  figures.fsus_matched = fsus_matched_;
  figures.fsus_without_directory = fsus_without_directory_;
  out_.summary(figures);
}

// Copies the updated directory over the directory, through a file beside it that
// is renamed into place only when complete.
void replace_directory(const std::string& directory) {
  core::InputFile updated(kUpdatedName, "rb");
  if (!updated) core::fail(1, kUpdatedDirOpenError);
  core::AtomicOutput out(directory);
  if (!out) core::fail(1, kOldDirOpenError);
  // Chunks of 64 KiB are copied; a failed commit ends the run with the old-directory message.
  char chunk[1 << 16];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, updated.get())) > 0)
    out.write(std::string_view(chunk, got));
  if (!out.commit()) core::fail(1, kOldDirOpenError);
}

}  // namespace

int run_covermatch(int argc, char** argv) {
  if (argc != 3) core::fail(1, kUsage);
  const std::string data_name = argv[1];
  const std::string directory_name = argv[2];
  // The print and error files are named from the data file's base name with .p and .e added.
  const std::string base = core::base_name(data_name);
  const std::string print_name = base + ".p";
  const std::string error_name = base + ".e";
  const core::CentreTable centres = core::CentreTable::load();

  core::InputFile data(data_name);
  if (!data) core::fail(1, kDataOpenError);
  core::InputFile directory(directory_name);
  if (!directory) core::fail(1, kDirectoryOpenError);
  // Each output name, dirupd and errprn included, is checked against both inputs before any output
  // is opened.
  for (const std::string& output : {print_name, error_name, std::string(kUpdatedName),
                                    std::string(kListingName)}) {
    core::refuse_overwrite(output, {data_name, directory_name});
  }
  core::OutputFile print(print_name);
  if (!print) core::fail(1, kPrintOpenError);
  core::OutputFile error(error_name);
  if (!error) core::fail(1, kErrorOpenError);
  core::OutputFile updated(kUpdatedName);
  if (!updated) core::fail(1, kUpdatedBatchOpenError);
  core::OutputFile errprn(kListingName);
  if (!errprn) core::fail(1, kPrintOpenError);

  CoverageListing listing(errprn.get(), error.get());
  CoverageRun run(data.get(), directory.get(), listing, updated.get());
  run.merge();
  run.summary();
  // All three outputs are closed before any failure is reported, then failures are reported in the
  // order listing, error, updated.
  const bool listing_ok = errprn.close();
  const bool error_ok = error.close();
  const bool updated_ok = updated.close();
  directory.close();
  data.close();
  if (!listing_ok) core::fail(1, kPrintOpenError);
  if (!error_ok) core::fail(1, kErrorOpenError);
  if (!updated_ok) core::fail(1, kUpdatedBatchOpenError);

  // The print file: errprn under page headers.
  {
    core::InputFile listing(kListingName);
    if (!listing) core::fail(1, kErrprnOpenError);
    core::PageLayout layout;
    // The updated directory is named after the directory, since replace_directory copies dirupd
    // over it at the end.
    layout.data_line = core::format(kDataLine, data_name.c_str(), directory_name.c_str(),
                                    directory_name.c_str());
    layout.header.push_back(core::format(kHeader1, centres.name_of(run.centre()).c_str()));
    layout.header.push_back(core::format(kHeader2, kKindName[run.kind()]));
    for (std::string& line : ruler()) layout.header.push_back(std::move(line));
    layout.short_header = 2;
    core::ListingPages pages(print.get(), std::move(layout));
    core::ListingRules rules;
    rules.section_prefix = "Li";
    rules.count_section_line = false;
    rules.max_line = 255;
    core::copy_paginated(listing.get(), pages, rules);
  }
  if (!print.close()) core::fail(1, kPrintOpenError);
  std::remove(kListingName);
  // Replacing the directory is the last step, so any earlier failure leaves it unchanged.
  replace_directory(directory_name);
  return 0;
}

}  // namespace frame
