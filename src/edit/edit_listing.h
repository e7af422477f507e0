// The edit listing: what an edit run writes for each SSU ("errprn" lines and the
// corrected records), the summary at the end, and the header lines of the print
// file. Lines show a record from its column 4 (columns 1-3 hold its running
// number), so print column k shows record column k + 3.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/edit_log.h"
#include "core/ssu.h"
#include "edit/edit_program.h"

namespace edit {

// Counts of the run for the summary.
struct RunCounts {
  long ssus = 0;
  long records = 0;
  long duplicates = 0;
  std::vector<long> per_level;  // records read per level
  long ssus_in_error = 0;       // SSUs with a record that a rule flagged
  long records_in_error = 0;    // records that a rule flagged (listed ORIGNL / EDITED)
};

// The seven header lines of the print file: a tab line, the title (program.title,
// or title when given), a "-" line, the three column rulers (the style's, or the
// hundreds, tens, units of record columns 4-126, then " EDIT RULES") and the "-"
// line again.
std::vector<std::string> header_lines(const EditProgram& program, const char* title = nullptr);

// The before-images of an SSU's records as numbered (what "TEMP" holds).
class BeforeImages {
 public:
  void clear() {
    text_.clear();
    ends_.clear();
  }
  void add(std::string_view record) {
    text_.append(record);
    ends_.push_back(text_.size());
  }
  size_t size() const { return ends_.size(); }
  std::string_view operator[](size_t i) const {
    size_t from = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(from, ends_[i] - from);
  }
 private:
  std::string text_;
  std::vector<size_t> ends_;
};

// Writes the SSU's listing to errprn: ORIGNL / EDITED / marker lines for every
// numbered record that a rule flagged, then a status line for every ORG, DUP,
// dropped and generated record.
void write_ssu_listing(std::FILE* errprn, core::Ssu& ssu, const BeforeImages& before,
                       const ListingStyle& style);

// The marker line of a record (without line end): "-" under the record columns
// 4-115 of its edited fields, then "RULE" and its rule numbers, cut to 22 characters.
std::string marker_line(core::Ssu& ssu, const core::RecordNode& node, const ListingStyle& style);

// Writes the summary to errprn.
void write_summary(std::FILE* errprn, const ListingStyle& style, const RunCounts& counts,
                   const core::EditLog& log, int nlev);

}  // namespace edit
