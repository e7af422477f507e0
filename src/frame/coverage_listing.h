// What covermatch writes while it merges: the unpaginated listing ("errprn"), the
// error file (base + ".e") and the verdict of each FSU that did not match.
//
// The listing is paginated under the coverage headers at the end of the run
// (coverage.cpp, through core/listing_pages.h).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "frame/fsu_coverage.h"

namespace frame {

// A list of records whose storage is reused from one FSU to the next.
class RecordList {
 public:
  void clear() { count_ = 0; }
  void add(std::string_view text) {
    if (count_ == items_.size()) items_.emplace_back();
    items_[count_++].assign(text);
  }
  size_t size() const { return count_; }
  std::string& operator[](size_t i) { return items_[i]; }
  const std::string& operator[](size_t i) const { return items_[i]; }

 private:
  std::vector<std::string> items_;
  size_t count_ = 0;
};

// The run's figures for the closing summary.
struct CoverageSummary {
  std::string_view fsu_list;  // 5 characters an FSU, in the order read
  int invalid_levels = 0;
  int duplicates = 0;
  int level01_records = 0;
  int fsus_in_data = 0;
  long records_read = 0;
  int fsus_matched = 0;
  int fsus_without_directory = 0;
};

class CoverageListing {
 public:
  CoverageListing(std::FILE* errprn, std::FILE* error) : errprn_(errprn), error_(error) {}

  void text(std::string_view text) { std::fwrite(text.data(), 1, text.size(), errprn_); }
  // A record as read: its content and one line end.
  void record(std::string_view record) {
    text(record);
    text("\n");
  }
  // A record into the error file, followed by an empty line; counted.
  void error_record(std::string_view record);
  int error_records() const { return error_records_; }

  // The report of an FSU whose verdict is not "matched": its detail counts, the
  // casualty or the invalid survey code, with the identification (first 45
  // columns) of its level-01 records in the listing and the error file.
  void fsu_report(FsuState state, const FsuCounts& counts, const std::string& fsu,
                  const std::string& lot, const RecordList& level01_records);

  // The FSU numbers read and the summary of the run.
  void summary(const CoverageSummary& figures);

 private:
  void master_records(const RecordList& level01_records);

  std::FILE* errprn_;
  std::FILE* error_;
  int error_records_ = 0;
};

}  // namespace frame
