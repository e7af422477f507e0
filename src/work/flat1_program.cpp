/*
 * Defines the four flat1 builds and runs one of them. run_flat1 checks the arguments, loads the
 * format file, opens the data file and the work files, and only then starts SsuIntake, which takes
 * its SSU key and item fields from the loaded format. Each finished SSU goes to one Flat1Household
 * that is reused for every SSU. An SSU without a level-01 record is skipped with a message rather
 * than stopping the run. The work files are closed explicitly at the end so that a write failure
 * still stops with status 1.
 */
#include "work/flat1_program.h"

#include <cstdio>
#include <string>

#include "core/core_build.h"
#include "core/failure.h"
#include "core/files.h"
#include "core/format_file.h"
#include "work/flat1_household.h"
#include "work/work_file.h"

namespace work {

// The builds.
const Flat1Build kFlat1t1{
    .name = "flat1t1",
    .type2 = false,
    .round_schedule = "66010",
    .schedule_type = '1',
    .format_file = "s660101.fmt",
    .work_files = 6,
    .record_capacity = 162,
    .state_columns = false,
};
// Same as kFlat1t1 except for state_columns.
const Flat1Build kFlat1t1State{
    .name = "flat1t1-s",
    .type2 = false,
    .round_schedule = "66010",
    .schedule_type = '1',
    .format_file = "s660101.fmt",
    .work_files = 6,
    .record_capacity = 162,
    .state_columns = true,
};
const Flat1Build kFlat1t2{
    .name = "flat1t2",
    .type2 = true,
    .round_schedule = "66020",
    .schedule_type = '2',
    .format_file = "s660102.fmt",
    .work_files = 7,
    .record_capacity = 158,
    .state_columns = false,
};
// Same as kFlat1t2 except for state_columns.
const Flat1Build kFlat1t2Earlier{
    .name = "flat1t2-e",
    .type2 = true,
    .round_schedule = "66020",
    .schedule_type = '2',
    .format_file = "s660102.fmt",
    .work_files = 7,
    .record_capacity = 158,
    .state_columns = true,
};

namespace {

// The texts of the programs (every build prints the same usage line).
struct Texts {
  static constexpr const char* kUsage = "Usage : flat1t1 datafile workfile\n";
  static constexpr const char* kFormatMissing1 = "Format File s660101.fmt missing\n";
  static constexpr const char* kFormatMissing2 = "Format File s660102.fmt missing\n";
  static constexpr const char* kDataOpen = "Data File open error\n";
  static constexpr const char* kRoundSchedule = "Round-Schedule wrong !\n";
  static constexpr const char* kScheduleType = "Schedule-type wrong !\n";
  static constexpr const char* kNotSorted =
      "%s\n%s\nINPUT DATA NOT SORTED !\n\nSorting keys for 66th rd sch-1.0:\n\n 4(5) 31(11)\n";
  // Followed by the record that ended the SSU (not a stop: the SSU is skipped).
  static constexpr const char* kNoLevel1 = "corressponding lvl-01 record not found\n\n";
  static constexpr int kStatus = 1;  // every stop above
};

constexpr size_t kLineCapacity = 199;  // characters of a data line read at once

}  // namespace

int run_flat1(const Flat1Build& build, int argc, char** argv) {
  if (argc != 3) core::fail(Texts::kStatus, Texts::kUsage);
  const std::string data_name = argv[1];

  // Both types load their tables under kSchedule1Build; only the format file name and its message
  // depend on the type.
  core::FormatTables format(core::kSchedule1Build);
  open_format(format, build.format_file,
              build.type2 ? Texts::kFormatMissing2 : Texts::kFormatMissing1);
  core::InputFile data(data_name);
  if (!data) core::fail(Texts::kStatus, Texts::kDataOpen);
  // The data and format names are passed as the inputs that every work file name is checked
  // against. work_files is 6 for type 1 (".01" to ".06") and 7 for type 2.
  WorkFiles files(argv[2], build.work_files, {data_name, build.format_file});

  // Column 24 must hold '1' or '2' (from the build), or take() stops with kScheduleType. A record
  // matching the previous one up to the end of the item field is dropped. Each stored record is
  // cut to record_capacity characters, 162 or 158.
  const IntakeRules rules{
      .line_capacity = kLineCapacity,
      .node_length = static_cast<size_t>(build.record_capacity),
      .round_schedule = build.round_schedule,
      .round_status = Texts::kStatus,
      .round_message = Texts::kRoundSchedule,
      .type_column = 24,
      .type_value = build.schedule_type,
      .type_message = Texts::kScheduleType,
      .skip_duplicates = true,
      .not_sorted = Texts::kNotSorted,
  };
  SsuIntake intake(rules, format, build.format_file);
  Flat1Household household(build, files);
  // Called once per SSU, and once more at the end for the last SSU; an empty file gives one call
  // with no records.
  intake.run(data.get(), [&](core::Ssu& ssu) {
    if (household.process(ssu)) return;
    // The record that ended the SSU as it was read (nothing for an empty file).
    std::string_view line = intake.current_line();
    std::fputs(Texts::kNoLevel1, stdout);
    std::fwrite(line.data(), 1, line.size(), stdout);
  });
  // Flushes every buffered block, then stops with status 1 naming the first file that failed to
  // close.
  files.close();
  return 0;
}

}  // namespace work
