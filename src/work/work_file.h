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
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/core_build.h"
#include "core/edit_log.h"
#include "core/files.h"
#include "core/fixed_width.h"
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
  // True when line has the SSU key (the format's #BRK fields) of the line before.
  bool same_ssu(std::string_view line) const;

  // The sort key 4(5)+31(11), compared field by field.
  static constexpr core::ColumnSpan kSortFirst{4, 5}, kSortSecond{31, 11};

  IntakeRules rules_;
  std::string_view round_schedule_;  // rules_.round_schedule, measured once
  const core::FormatTables& format_;
  std::string format_name_;
  core::EditLog log_;
  core::Ssu ssu_;
  std::string previous_line_;  // the last line taken (not skipped), without line end
  bool previous_ended_ = false;  // and whether it was read with one
  std::string quoted_;         // a line as quoted, its line end included
  std::string_view current_line_;
  std::vector<core::ColumnSpan> ssu_key_;  // the SSU key fields of the format
  core::ColumnSpan duplicate_span_;        // columns 1 to the end of the item field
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
// memory is allocated once it has grown to the longest record. The characters are
// kept in a buffer that always has room for one more, the line end that write_line
// puts behind them.
class WorkLine {
 public:
  WorkLine() : buf_(1024, ' ') {}

  void clear() { size_ = 0; }
  // Appends text as it is.
  WorkLine& text(std::string_view s) {
    copy(room(s.size()), s.data(), s.size());
    return *this;
  }
  WorkLine& blanks(std::size_t n) {
    std::memset(room(n), ' ', n);
    return *this;
  }
  // Appends field (start, width) of record: exactly width characters, the part past
  // the end of the record as blanks.
  WorkLine& field(std::string_view record, int start, int width) {
    if (width <= 0) return *this;
    char* to = room(static_cast<std::size_t>(width));
    if (start >= 1 && static_cast<std::size_t>(start - 1) + static_cast<std::size_t>(width) <= record.size()) {
      copy(to, record.data() + (start - 1), static_cast<std::size_t>(width));
      return *this;
    }
    std::string_view part = core::field(record, start, width);
    if (!part.empty()) std::memcpy(to, part.data(), part.size());
    std::memset(to + part.size(), ' ', static_cast<std::size_t>(width) - part.size());
    return *this;
  }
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

  std::string_view view() const { return std::string_view(buf_.data(), size_); }
  std::size_t size() const { return size_; }
  // The record followed by a line end, as one piece to write; the line end is not
  // part of the record (view and size do not change).
  std::string_view line() {
    buf_[size_] = '\n';
    return std::string_view(buf_.data(), size_ + 1);
  }

 private:
  // Makes the record n characters longer and returns where they go; the buffer grows
  // (keeping room for the line end) only past its largest size so far.
  char* room(std::size_t n) {
    if (size_ + n >= buf_.size()) grow(n);
    char* at = buf_.data() + size_;
    size_ += n;
    return at;
  }
  void grow(std::size_t n);
  // memcpy of n bytes; the short pieces most fields are (up to 16 bytes) as two
  // fixed-size copies that meet or overlap, without a library call.
  static void copy(char* to, const char* from, std::size_t n) {
    if (n >= 8 && n <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0 && n < 4) {  // first, middle and last
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    } else if (n > 16) {
      std::memcpy(to, from, n);
    }
  }

  std::string buf_;       // the record in its first size_ characters
  std::size_t size_ = 0;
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
  // Writes line and a line end to work file k. The records of each file are
  // gathered in a block of its own and handed to the file a block at a time.
  void write(int k, WorkLine& line) {
    std::string_view text = line.line();
    Block& block = blocks_[static_cast<std::size_t>(k - 1)];
    if (block.used + text.size() > kBlockSize) {
      flush(k);
      if (text.size() > kBlockSize) {  // a record longer than a block goes straight out
        std::fwrite(text.data(), 1, text.size(), file(k));
        return;
      }
    }
    std::memcpy(block.bytes.data() + block.used, text.data(), text.size());
    block.used += text.size();
  }
  // Work file k, every record written so far handed to it.
  std::FILE* file(int k) {
    flush(k);
    return files_[static_cast<std::size_t>(k - 1)].get();
  }
  // Flushes and closes every file. A file that could not be written completely ends
  // the run with "Work File-NN write error\n" (status 1).
  void close();
  // A run that stops early still hands every gathered record to its file.
  ~WorkFiles();

 private:
  static constexpr std::size_t kBlockSize = 1 << 16;
  struct Block {
    std::vector<char> bytes = std::vector<char>(kBlockSize);
    std::size_t used = 0;
  };
  void flush(int k);

  std::vector<std::string> names_;
  std::vector<core::OutputFile> files_;
  std::vector<Block> blocks_;
};

}  // namespace work
