/*
 * Writes the edit listing to the error print file. header_lines builds the title and the column
 * rulers. For each SSU, write_ssu_listing prints every flagged record's before-image and edited
 * text, with a marker line under the edited columns and the rules, followed by status lines for
 * ORG, DUP, dropped and generated records. write_summary closes the run with counts and the rule
 * frequency table. A ListingStyle picks among the layouts, and record lines show columns 4-126,
 * aligned under the rulers.
 */
#include "edit/edit_listing.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/failure.h"

namespace edit {

namespace {

// fwrite takes the bytes as they are, so a '%' in a record is not read as a format.
void put(std::FILE* out, std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); }

// Record columns 4-126 of a record.
std::string_view print_part(std::string_view record) {
  // substr stops at the record's end, so a short record prints what it has, and a record of three
  // columns or fewer prints nothing.
  return record.size() > 3 ? record.substr(3, 123) : std::string_view();
}

const char* status_text(int status, const ListingStyle& style) {
  switch (status) {
    case core::kOrg: return "  ORG \n";
    case core::kDup: return "  DUP \n";
    case core::kDropped: return "DROPED\n";
    case core::kGenerated: return style.generated;
    // Ordinary records have no status line; the caller skips a nullptr.
    default: return nullptr;
  }
}

// The record in memory whose columns 1-3 hold the number of before-image i; the
// record at the same place in the walk first, so that the search is short.
core::RecordNode* numbered_record(core::Ssu& ssu, int nlev, std::string_view number, size_t i) {
  // The first guess takes i as a position counting through lists 1..nlev in order. For example,
  // with 2 records in level 1 and 3 in level 2, i = 3 lands on level 2, k = 1. A mismatch there
  // falls through to the full scan, where the first match wins.
  size_t k = 0;
  for (int level = 1; level <= nlev; ++level) {
    int n = ssu.count_of(level);
    if (i < k + static_cast<size_t>(n)) {
      core::RecordNode& node = ssu.node(level, static_cast<int>(i - k));
      if (std::string_view(node.text).substr(0, 3) == number) return &node;
      break;
    }
    k += static_cast<size_t>(n);
  }
  for (int level = 1; level <= nlev; ++level)
    for (core::RecordNode& node : ssu.records(level))
      if (std::string_view(node.text).substr(0, 3) == number) return &node;
  // When no record carries the number, the caller skips the image.
  return nullptr;
}

// The rule table of the summary: rules in groups of 20 (1 to the highest rule that
// fired), each group a line of rule numbers and the SSU and record frequencies; the
// edit runs add the non-reporting row and an empty line.
void write_rule_table(std::FILE* errprn, const core::EditLog& log, bool non_reporting_row) {
  // A negative highest rule is taken as 0. For example, a highest rule of 45 gives the groups
  // 1-20, 21-40 and 41-45.
  int highest = log.highest_rule() > 0 ? log.highest_rule() : 0;
  for (int group = 0; group <= highest / 20; ++group) {
    int first = 20 * group + 1, last = 20 * group + 20 < highest ? 20 * group + 20 : highest;
    put(errprn, "\nRULE No.         : ");
    for (int r = first; r <= last; ++r) std::fprintf(errprn, "%5d", r);
    put(errprn, "\nFREQ. OF SSU     : ");
    for (int r = first; r <= last; ++r) std::fprintf(errprn, "%5d", log.ssu_frequency(r));
    put(errprn, "\nFREQ. OF RECORDS : ");
    for (int r = first; r <= last; ++r) std::fprintf(errprn, "%5d", log.records_frequency(r));
    // Without the non-reporting row, a group's lines end without a newline.
    if (!non_reporting_row) continue;
    put(errprn, "\nFREQ. OF NON REP : ");
    for (int r = first; r <= last; ++r) std::fprintf(errprn, "%5d", log.nonrep_count(r));
    put(errprn, "\n");
  }
}

// The summary of the imputation runs: counts of the run, the level counts and their
// total, and the rule table without the non-reporting row.
void write_imputation_summary(std::FILE* errprn, const ListingStyle& style, const RunCounts& counts,
                              const core::EditLog& log, int nlev) {
  std::string equals(style.equals_line, '=');
  put(errprn, "\nSUMMARY OF ERRORS\n" + equals);
  std::fprintf(errprn, "\nSSU processed            = %8ld", counts.ssus);
  std::fprintf(errprn, "\nRecords processed        = %8ld", counts.records);
  std::fprintf(errprn, "\nDuplicate Records        = %8ld", counts.duplicates);
  std::fprintf(errprn, "\nSSU in error             = %8ld", counts.ssus_in_error);
  std::fprintf(errprn, "\nRecords in error list    = %8ld\n", counts.records_in_error);
  long total = 0;
  for (int level = 1; level <= nlev; ++level) {
    // per_level is indexed by level number, and levels past its end count as 0.
    long n = static_cast<size_t>(level) < counts.per_level.size() ? counts.per_level[level] : 0L;
    total += n;
    std::fprintf(errprn, "\nRecord count of Level %02d = %8ld", level, n);
  }
  put(errprn, "\n" + std::string(35, '-'));
  std::fprintf(errprn, "\nTotal records(all levels)= %8ld", total);
  put(errprn, "\n" + equals + "\n");
  write_rule_table(errprn, log, false);
  put(errprn, "\n\n" + equals + "\n");
}

}  // namespace

std::vector<std::string> header_lines(const EditProgram& program, const char* title) {
  std::string dash(program.style->dash_line, '-');
  if (!title) title = program.title;
  // A style's own three ruler lines replace the built ones.
  if (const char* const* rulers = program.style->rulers)
    return {std::string(39, ' ') + "\t" + std::string(35, ' '),
            title,
            dash,
            rulers[0],
            rulers[1],
            rulers[2],
            dash};
  // The rulers index from column 4, as print_part does. The hundreds line is 96 blanks and then 27
  // '1's, over columns 100-126. The tens line starts at column 10, after 6 blanks. The units line
  // runs over columns 4-126 and is followed by the "EDIT RULES" heading.
  std::string hundreds(96, ' '), tens(6, ' '), units;
  hundreds.append(27, '1');
  for (int col = 10; col <= 126; ++col) tens += static_cast<char>('0' + (col / 10) % 10);
  for (int col = 4; col <= 126; ++col) units += static_cast<char>('0' + col % 10);
  units += " EDIT RULES";
  return {std::string(39, ' ') + "\t" + std::string(35, ' '),
          title,
          dash,
          hundreds,
          tens,
          units,
          dash};
}

std::string marker_line(core::Ssu& ssu, const core::RecordNode& node, const ListingStyle& style) {
  // The 112 blanks cover columns 4-115, so the rule list that follows starts at column 116.
  std::string line(112, ' ');
  int level = ssu.level_of(node.text);
  for (int i = 0; i < node.column_count; ++i) {
    core::ColumnSpan span = ssu.format().column(level, node.columns[i]);
    // Each span is clipped to columns 4..115; int64_t keeps start + width from overflowing an int.
    int64_t first = span.start < 4 ? 4 : span.start;
    int64_t last = int64_t{span.start} + span.width - 1;
    if (last > 115) last = 115;
    for (int64_t col = first; col <= last; ++col) line[col - 4] = '-';
  }
  std::string rules = "RULE";
  for (int i = 0; i < node.rule_count; ++i) {
    char number[32];  // the style's rule format ("%3d", " %2d") of an int fits
    int n = std::snprintf(number, sizeof number, style.marker_rule, node.rules[i]);
    // When the output is cut, snprintf reports the full length, so at most the buffer size minus
    // one characters are appended.
    if (n > 0) rules.append(number, std::min<size_t>(static_cast<size_t>(n), sizeof number - 1));
  }
  // For example, rules 12 and 105 under "%3d" make "RULE 12105"; anything past 22 characters is
  // cut.
  line += rules.substr(0, 22);
  return line;
}

void write_ssu_listing(std::FILE* errprn, core::Ssu& ssu, const BeforeImages& before,
                       const ListingStyle& style) {
  int nlev = ssu.format().nlev();
  bool flagged = false;  // most SSUs have no flagged record: no search of the images
  // The search stops at the first flagged record found.
  for (int level = 1; level <= nlev && !flagged; ++level)
    for (core::RecordNode& node : ssu.records(level))
      if (node.rule_count > 0) {
        flagged = true;
        break;
      }
  for (size_t i = 0; flagged && i < before.size(); ++i) {
    std::string_view image = before[i];
    // The number in columns 1-3 ties each image to its record. Records that are not flagged, and
    // images with no matching record, print nothing.
    core::RecordNode* node = numbered_record(ssu, nlev, image.substr(0, 3), i);
    if (!node || node->rule_count == 0) continue;
    put(errprn, print_part(image));
    put(errprn, "ORIGNL\n");
    put(errprn, print_part(node->text));
    put(errprn, "EDITED\n");
    put(errprn, marker_line(ssu, *node, style));
    put(errprn, "\n");
  }
  // Every record with a status, flagged or not, then gets a status line, in level order.
  for (int level = 1; level <= nlev; ++level)
    for (core::RecordNode& node : ssu.records(level)) {
      const char* text = status_text(node.status, style);
      if (!text) continue;
      put(errprn, print_part(node.text));
      put(errprn, text);
      if (node.status == core::kDup && style.empty_line_after_dup) put(errprn, "\n");
    }
}

void write_summary(std::FILE* errprn, const ListingStyle& style, const RunCounts& counts,
                   const core::EditLog& log, int nlev) {
  std::string equals(style.equals_line, '=');
  auto level_count = [&](int level) {
    return level >= 0 && static_cast<size_t>(level) < counts.per_level.size()
               ? counts.per_level[level]
               : 0L;
  };
  // The imputation layout returns early and has no non-reporting row.
  if (style.imputation_summary) {
    write_imputation_summary(errprn, style, counts, log, nlev);
    return;
  }
  // The default and schedule-1 layouts differ in spacing, in the width of the level number and in
  // the closing line.
  if (!style.schedule1_summary) {
    put(errprn, "\n\n\n\nSUMMARY OF ERRORS\n" + equals);
    std::fprintf(errprn, "\n\nTotal No. of SSU processed  = %8ld", counts.ssus);
    std::fprintf(errprn, "\nTotal No. of Records processed= %8ld", counts.records);
    std::fprintf(errprn, "\nTotal No. of Duplicate Records = %8ld", counts.duplicates);
    std::fprintf(errprn, "\nTotal No. of Generated Records = %8ld", log.generated);
    std::fprintf(errprn, "\nTotal No. of Dropped   Records = %8ld", log.dropped);
    for (int level = 1; level <= nlev; ++level)
      std::fprintf(errprn, "\nRecord count of Level %d =  %8ld", level, level_count(level));
  } else {
    put(errprn, "\nSUMMARY OF ERRORS\n" + equals);
    std::fprintf(errprn, "\nTotal No. of SSU processed     = %8ld", counts.ssus);
    std::fprintf(errprn, "\nTotal No. of Records processed = %8ld", counts.records);
    std::fprintf(errprn, "\nTotal No. of Duplicate Records = %8ld", counts.duplicates);
    std::fprintf(errprn, "\nTotal No. of Generated Records = %8ld", log.generated);
    std::fprintf(errprn, "\nTotal No. of Dropped   Records = %8ld\n", log.dropped);
    for (int level = 1; level <= nlev; ++level)
      std::fprintf(errprn, "\nRecord count of Level   %02d     = %8ld", level, level_count(level));
  }
  put(errprn, "\n" + equals + "\n");
  // Both of these layouts include the non-reporting row.
  write_rule_table(errprn, log, true);
  put(errprn, style.schedule1_summary ? "\n" + equals + "\n" : equals);
}

}  // namespace edit
