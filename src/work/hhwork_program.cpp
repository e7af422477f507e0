/*
 * Builds one fixed-width household line per SSU for four builds and writes every line to a single
 * work file, ".01". run_hhwork follows the same order as flat1: arguments, format file, data file,
 * work file, then SsuIntake. For each SSU, household_line picks the first level 1, 2 and 3 records
 * with item number 0 and copies fields from them. An SSU without its level-01 record only prints a
 * message. The builds differ in the state column, the L03 61(8) field and the sort message.
 */
#include "work/hhwork_program.h"

#include <cstdio>
#include <string>

#include "core/core_build.h"
#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/format_file.h"
#include "work/consumption_tables.h"

namespace work {

namespace {

// The texts of the programs.
struct Texts {
  static constexpr const char* kUsage1 = "Usage: hhwork1t1  datafile  workfile\n";
  static constexpr const char* kUsage2 = "Usage: hhwork1t2  datafile  output-file\n";
  static constexpr const char* kFormatMissing1 = "Format File s660101.fmt missing\n";
  static constexpr const char* kFormatMissing2 = "Format File s660102.fmt missing\n";
  static constexpr const char* kDataOpen = "Data File open error\n";
  static constexpr const char* kRoundSchedule = "Round-Schedule wrong!\n";
  static constexpr const char* kNotSorted1 =
      "%s\n%s\nINPUT DATA FILE NOT SORTED!!\n\nSorting Keys for 63rd round Sch. 1.0:\n\n"
      " 4(5) 31(11)\n";
  static constexpr const char* kNotSorted2 =
      "%s\n%s\nINPUT DATA FILE NOT SORTED!!\n\nSorting Keys for 63rd round Sch. 1.0:\n\n"
      " 4(5) 33(11)\n";
  static constexpr const char* kNotSorted1State =
      "%s\n%s\nINPUT DATA FILE NOT SORTED!!\n\nSorting Keys for 66th round Sch. 1.0:\n\n"
      " 4(5) 31(11)\n";
  static constexpr const char* kNotSorted2State =
      "%s\n%s\nINPUT DATA FILE NOT SORTED!!\n\nSorting Keys for 66th round Sch. 1.0:\n\n"
      " 4(5) 33(11)\n";
  // Not a stop: the SSU gets no line.
  static constexpr const char* kNoLevel1 = "corressponding lvl-01 record not found\n";
  static constexpr int kStatus = 1;  // every stop
};

// Same read limit as the flat1 programs.
constexpr size_t kLineCapacity = 199;  // characters of a data line read at once

}  // namespace

const HhworkBuild kHhwork1t1{
    .name = "hhwork1t1",
    .type2 = false,
    .round_schedule = "66010",
    .format_file = "s660101.fmt",
    .format_missing = Texts::kFormatMissing1,
    .usage = Texts::kUsage1,
    .not_sorted = Texts::kNotSorted1,
    .state_columns = false,
};
const HhworkBuild kHhwork1t1State{
    .name = "hhwork1t1-s",
    .type2 = false,
    .round_schedule = "66010",
    .format_file = "s660101.fmt",
    .format_missing = Texts::kFormatMissing1,
    .usage = Texts::kUsage1,
    .not_sorted = Texts::kNotSorted1State,
    .state_columns = true,
};
const HhworkBuild kHhwork1t2{
    .name = "hhwork1t2",
    .type2 = true,
    .round_schedule = "66020",
    .format_file = "s660102.fmt",
    .format_missing = Texts::kFormatMissing2,
    .usage = Texts::kUsage2,
    .not_sorted = Texts::kNotSorted2,
    .state_columns = false,
};
const HhworkBuild kHhwork1t2State{
    .name = "hhwork1t2-s",
    .type2 = true,
    .round_schedule = "66020",
    .format_file = "s660102.fmt",
    .format_missing = Texts::kFormatMissing2,
    .usage = Texts::kUsage2,
    .not_sorted = Texts::kNotSorted2State,
    .state_columns = true,
};

// record_or_blank returns an empty view when the SSU has no such record, so an empty l01 means
// there is no level-01 item-0 record. An empty l02 or l03 becomes blanks through field().
bool household_line(const HhworkBuild& build, core::Ssu& ssu, WorkLine& line) {
  std::string_view l01 = record_or_blank(ssu, 1, 0);
  if (l01.empty()) return false;
  std::string_view l02 = record_or_blank(ssu, 2, 0);
  std::string_view l03 = record_or_blank(ssu, 3, 0);

  // For example, a value of 2 in columns 16-17 gives the table entry "10". Any value outside 1 to
  // 35 gives nullptr.
  const char* code = renumbered_state_code(core::int_at(l01, 16, 2));
  std::string_view state = code ? code : "";  // empty: not in the table
  std::string_view group = state_group(state);
  line.clear();
  line.field(l01, 15, 1).field(l01, build.state_columns ? 19 : 16, 2);
  // Pads each of the two codes to two characters. A two-character code takes no blanks; an empty
  // one takes two.
  line.text(state).blanks(2 - state.size()).text(group).blanks(2 - group.size());
  line.field(l01, 4, 5).field(l01, 31, 1).field(l01, 32, 1).field(l01, 33, 2);
  line.field(l02, 42, 2).field(l03, 53, 8);
  // Type 2 lines end after L03 53(8), so they are eight characters shorter before the posting.
  if (!build.type2) line.field(l03, 61, 8);
  line.posting(l01, kFirstPosting);
  return true;
}

// Opens only one work file. Its name is taken from argv[2] through base_name.
int run_hhwork(const HhworkBuild& build, int argc, char** argv) {
  if (argc != 3) core::fail(Texts::kStatus, build.usage);
  const std::string data_name = argv[1];

  core::FormatTables format(core::kSchedule1Build);
  open_format(format, build.format_file, build.format_missing);
  core::InputFile data(data_name);
  if (!data) core::fail(Texts::kStatus, Texts::kDataOpen);
  WorkFiles files(argv[2], 1, {data_name, build.format_file});

  // The record lengths match the record_capacity values of the flat1 builds: 158 for type 2 and
  // 162 for type 1.
  const IntakeRules rules{
      .line_capacity = kLineCapacity,
      .node_length = build.type2 ? 158u : 162u,
      .round_schedule = build.round_schedule,
      .round_status = Texts::kStatus,
      .round_message = Texts::kRoundSchedule,
      .skip_duplicates = true,
      .not_sorted = build.not_sorted,
  };
  SsuIntake intake(rules, format, build.format_file);
  WorkLine line;
  // Unlike flat1, the record that ended the SSU is not printed, and no line is written for that
  // SSU.
  intake.run(data.get(), [&](core::Ssu& ssu) {
    if (household_line(build, ssu, line))
      files.write(1, line);
    else
      std::fputs(Texts::kNoLevel1, stdout);
  });
  // Flushes the line buffer. Stops with status 1 if closing the file fails.
  files.close();
  return 0;
}

}  // namespace work
