// The machinery every work-file builder shares (flat10, flat10x, flat1t1, flat1t2,
// hhwork1t1, hhwork1t2 and their builds): this header and work_file.cpp.
//
//   open_format     the schedule's format file, read once (missing: the program's message)
//   renumbered_state_code  the state codes 1-35 renumbered ("01" to "35")
//   SsuIntake       the data file read line by line and grouped into SSUs over the
//                   core's format tables and level lists (core/format_file.h, core/ssu.h):
//                   round and schedule check, optional schedule-type check, optional
//                   skip of duplicates, the sort check on 4(5)+31(11), one call per SSU
//   WorkLine        one work record being built: fields copied as text (blanks past the
//                   end of a short record), the multiplier postings, numbers through
//                   printf formats used verbatim (minimum widths: a wider value is
//                   written whole and moves every later field)
//   WorkFiles       the work files base + ".01", ".02", ...: named from the workfile
//                   argument (core::base_name), refused when one would overwrite an
//                   input, created in order with "Work File-NN open error\n", and a
//                   file that could not be written completely reported at close
//
// Records are kept without their line ends; a field that lies past the end of a
// short record reads as blanks (0 as a number), never as a line end.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/core_build.h"
#include "core/edit_log.h"
#include "core/files.h"
#include "core/format_file.h"
#include "core/ssu.h"

namespace work {

// ---- Format file -----------------------------------------------------------

// Opens and reads the format file `name` into format. Missing (or a folder): Failure
// (status 1) with missing_message. A file that describes no level is damaged and
// refused: "Format file NAME describes no level !\n" (status 1).
void open_format(core::FormatTables& format, const std::string& name,
                 const char* missing_message);

// ---- SSU intake ------------------------------------------------------------

// What one program checks and keeps of its data lines.
struct IntakeRules {
  // Characters of a line read at once, its line end counted: a longer line comes
  // back in pieces, each taken as a record of its own (flat10: 255; flat1t1: 199).
  std::size_t line_capacity;
  // Characters of a record kept in its node; the rest is dropped (flat10: 174).
  std::size_t node_length;
  // 9(5) must equal round_schedule; else Failure(round_status, round_message).
  const char* round_schedule;
  int round_status;
  const char* round_message;
  // Optional: column type_column must hold type_value; else Failure(1, type_message).
  int type_column = 0;
  char type_value = ' ';
  const char* type_message = nullptr;
  // When true, a record equal to the line before it up to the end of its item field
  // is skipped without a message.
  bool skip_duplicates = false;
  // Printed with the previous and this record when the previous sort key
  // 4(5)+31(11) is greater than this one's; status 1. The builders keep a record
  // as its line was read, line end included, and quote it so (a piece of a longer
  // line, or a last line without one, has none).
  const char* not_sorted;
};

// The 16-character sort key of every work-file builder: 4(5) then 31(11).
inline constexpr int kSortKeyLength = 16;

// Reads a data file and hands each completed SSU to a caller-given function.
//
// Per line (or piece of a line): round and schedule, schedule type, duplicate skip,
// sort check, SSU change (the SSU collected so far is processed and the lists
// emptied), then the record joins the list of its level. A level outside the core
// build's levels ends the run there, after the SSU it ended was processed: "Level N
// is not a level of format file NAME !\n" (status 1). At end of input the last SSU is processed, also when the file was
// empty (one SSU without records, whose missing level-01 record the builder reports).
// Nothing is allocated per record once the lists have grown to the largest SSU.
class SsuIntake {
 public:
  using Process = std::function<void(core::Ssu&)>;

  // format must outlive the intake; format_name is used in messages.
  SsuIntake(const IntakeRules& rules, const core::FormatTables& format, std::string format_name);
  SsuIntake(const SsuIntake&) = delete;
  SsuIntake& operator=(const SsuIntake&) = delete;

  void run(std::FILE* data, const Process& process);

  core::Ssu& ssu() { return ssu_; }
  // While an SSU is processed: the line that ended it (the first line of the next
  // SSU), or at the end of input the last line read (empty for an empty file),
  // with its line end when it was read with one. Messages that quote "the current
  // record" use it.
  std::string_view current_line() const { return current_line_; }
  long records() const { return records_; }
  long ssus() const { return ssus_; }

 private:
  void take(std::string_view line, bool ended, const Process& process);

  IntakeRules rules_;
  const core::FormatTables& format_;
  std::string format_name_;
  core::EditLog log_;
  core::Ssu ssu_;
  std::string previous_line_;  // the last line taken (not skipped), without line end
  bool previous_ended_ = false;  // and whether it was read with one
  std::string quoted_;         // a line as quoted, its line end included
  std::string_view current_line_;
  std::string previous_ssu_key_, ssu_key_;
  char previous_sort_[kSortKeyLength] = {};
  bool first_ = true;
  long records_ = 0;
  long ssus_ = 0;
};

// The first record of level L with item number i in the SSU, or an empty text
// (every field reads as blanks) when there is none.
std::string_view record_or_blank(core::Ssu& ssu, int level, int item);

// Column c (as the format file lays out level L) of record, as text (a short record
// gives the part inside it), as a number (blank: 0).
std::string_view column_text(const core::FormatTables& format, std::string_view record, int level,
                             int c);
double column_number(const core::FormatTables& format, std::string_view record, int level, int c);

// ---- State codes -----------------------------------------------------------

// The renumbered state code ("01" to "35") of state code 1 to 35 (28 -> "01", 12 ->
// "02", ... 34 -> "35"), nullptr for any other code: each program says what it
// writes then.
const char* renumbered_state_code(int state);

// ---- Work records ------------------------------------------------------------

// The multiplier postings appended by weighpost (first) and weighpost-b (second):
// m of the sub-sample (3), m of both sub-samples (3), 100 x multiplier (10).
inline constexpr int kFirstPosting = 127;
inline constexpr int kSecondPosting = 143;
inline constexpr int kPostingWidth = 16;

// One work record being built. Reused from record to record (clear), so that no
// memory is allocated once it has grown to the longest record.
class WorkLine {
 public:
  WorkLine() { text_.reserve(1024); }

  void clear() { text_.clear(); }
  // Appends text as it is.
  WorkLine& text(std::string_view s) {
    text_.append(s);
    return *this;
  }
  WorkLine& blanks(std::size_t n) {
    text_.append(n, ' ');
    return *this;
  }
  // Appends field (start, width) of record: exactly width characters, the part past
  // the end of the record as blanks.
  WorkLine& field(std::string_view record, int start, int width);
  // Appends a posting of record (kFirstPosting or kSecondPosting), 16 characters.
  WorkLine& posting(std::string_view record, int first_column) {
    return field(record, first_column, kPostingWidth);
  }
  // Appends the printf rendering of the arguments (C locale, the format verbatim).
  // Widths are minimum widths: a longer rendering is appended whole.
  WorkLine& put(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The two forms the builders write most, byte for byte what put writes:
  // integer(w, false, v) is "%wd", integer(w, true, v) "%0wd"; whole(w, v) is "%w.0f"
  // (rounded as printf rounds; only huge values, inf and nan go through snprintf).
  WorkLine& integer(int width, bool zero_pad, long long value);
  WorkLine& whole(int width, double value);

  std::string_view view() const { return text_; }
  std::size_t size() const { return text_.size(); }

 private:
  std::string text_;
};

// ---- Work files --------------------------------------------------------------

// The name of work file k (1-based) of base: base + ".01", ".02", ...
std::string work_file_name(const std::string& base, int k);

// Work files 1 .. count of a run, named from the workfile argument.
class WorkFiles {
 public:
  // Names the files core::base_name(workfile) + ".01" .. ".NN". Refuses (Failure,
  // status 1, core::refuse_overwrite's message) a name that is one of inputs, before
  // anything is created; then creates them in order, the first that cannot be
  // created ending the run with "Work File-NN open error\n" (status 1; the files
  // created before it stay).
  WorkFiles(const std::string& workfile, int count, std::initializer_list<std::string> inputs);
  WorkFiles(const WorkFiles&) = delete;
  WorkFiles& operator=(const WorkFiles&) = delete;

  int count() const { return static_cast<int>(files_.size()); }
  const std::string& name(int k) const { return names_[static_cast<std::size_t>(k - 1)]; }
  // Writes line and a line end to work file k.
  void write(int k, const WorkLine& line) {
    std::FILE* f = files_[static_cast<std::size_t>(k - 1)].get();
    std::fwrite(line.view().data(), 1, line.size(), f);
    std::fputc('\n', f);
  }
  std::FILE* file(int k) { return files_[static_cast<std::size_t>(k - 1)].get(); }
  // Flushes and closes every file. A file that could not be written completely ends
  // the run with "Work File-NN write error\n" (status 1).
  void close();

 private:
  std::vector<std::string> names_;
  std::vector<core::OutputFile> files_;
};

}  // namespace work
