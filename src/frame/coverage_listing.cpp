/*
 * Writes the coverage check's reports to two streams, the listing (errprn_) and the error file
 * (error_). fsu_report lays out one FSU's verdict as a count table or as a casualty or survey-code
 * line. master_records follows it with the first 45 columns of each level-01 record, written to
 * both streams. error_record is the only call that raises error_records_, which summary prints
 * beside the figures the caller gathered.
 */
#include "frame/coverage_listing.h"

#include "core/failure.h"

namespace frame {

namespace {
const std::string kDashLine = std::string(130, '-') + "\n";
}  // namespace

// Only records passed here are counted. The 45-column identifications that master_records also
// writes to the error file do not raise the count.
void CoverageListing::error_record(std::string_view record) {
  std::fwrite(record.data(), 1, record.size(), error_);
  std::fputs("\n\n", error_);
  ++error_records_;
}

void CoverageListing::master_records(const RecordList& level01_records) {
  for (size_t i = 0; i < level01_records.size(); ++i) {
    // On a record shorter than 45 characters, substr yields the whole record.
    std::string_view prefix = std::string_view(level01_records[i]).substr(0, 45);
    text(prefix);
    text("\n");
    std::fwrite(prefix.data(), 1, prefix.size(), error_);
    std::fputc('\n', error_);
  }
}

void CoverageListing::fsu_report(FsuState state, const FsuCounts& counts, const std::string& fsu,
                                 const std::string& lot, const RecordList& level01_records) {
  // A matched FSU writes nothing. Only kMismatch prints the count table, and kInvalidSurveyCode
  // lists no master records.
  switch (state) {
    case FsuState::kMatched:
      return;
    case FsuState::kMismatch:
      text(core::format("\nDetail Counts for FSU No. %s\n", fsu.c_str()));
      text(kDashLine);
      text(std::string(11, ' '));
      // Each SSS column is 16 characters wide, like the "H - h - Data" heading and the count cells
      // below it, so the three counts of one SSS sit under its heading.
      for (int t = 1; t <= 3; ++t) text(core::format("     SSS-%1d      ", t));
      text("\n");
      text(std::string(11, ' '));
      for (int t = 1; t <= 3; ++t) text("  H - h - Data  ");
      text("\n" + kDashLine);
      for (int s = 0; s < 2; ++s) {
        text(core::format("SEG-%1d    ", s + 1));
        for (int t = 0; t < 3; ++t)
          text(core::format("  %3d -%2d - %2d  ", counts.H[s][t], counts.h[s][t],
                            counts.counted[s][t]));
        text("\n");
      }
      text(kDashLine);
      text(core::format(
          "Details of Master Records (LV-01) in Datafile for the entire FSU No. %s:\n", fsu.c_str()));
      text(kDashLine);
      master_records(level01_records);
      return;
    case FsuState::kCasualtySurveyed:
      text(kDashLine);
      text("FSU is casualty but surveyed SSU exceeds zero\n");
      text(core::format(
          "Details of Master Records (LV-01) in Datafile for the entire LOT.No. %s:\n", lot.c_str()));
      text(kDashLine);
      master_records(level01_records);
      return;
    case FsuState::kInvalidSurveyCode:
      text(kDashLine);
      text(core::format("Invalid FSU surveycode for LOT.No. %s:\n", lot.c_str()));
      return;
  }
}

void CoverageListing::summary(const CoverageSummary& f) {
  text("List of FSU Numbers\n");
  text("--------------------\n");
  // A trailing piece shorter than 5 characters is not listed.
  const size_t n = f.fsu_list.size() / 5;
  for (size_t r = 0; r <= n / 16; ++r) {
    text("\nFSU  No.= ");
    // Each row holds sixteen numbers. With 20 FSUs, n is 20 and n/16 is 1, so the rows hold FSUs
    // 0-15 and 16-19; with none, a single heading line prints.
    for (size_t i = 16 * r; i < 16 * r + 16 && i < n; ++i) {
      text(f.fsu_list.substr(5 * i, 5));
      text("  ");
    }
    text("\n");
  }
  text("\n--------------------------------------------------------\n");
  text("Summary of Coverage check : (Ph-II)\n");
  text("--------------------------------------------------------\n");
  text(core::format("No. of Invalid Level Records in Data         : %d\n", f.invalid_levels));
  text(core::format("No. of Duplicate records in Data             : %d\n", f.duplicates));
  text(core::format("No. of Level-01 Recors in datafile           : %d\n", f.level01_records));
  text(core::format("No. of FSUs in Datafile                      : %d\n", f.fsus_in_data));
  text(core::format("No. of Error records in datafile             : %d\n", error_records_));
  text(core::format("Total No. of records in Datafile             : %ld\n", f.records_read));
  text(core::format("No. of FSUs matched in this run              : %d\n", f.fsus_matched));
  // Every FSU that is not matched counts here, casualty and invalid survey codes included.
  text(core::format("No. of FSUs with Coverage Mismatch           : %d\n",
                    f.fsus_in_data - f.fsus_matched));
  text(core::format("No. of Dir.records missing for some Level    : %d\n",
                    f.fsus_without_directory));
  text("--------------------------------------------------------\n");
}

}  // namespace frame
