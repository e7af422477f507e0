#include "edit/edit_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/centre_table.h"
#include "core/failure.h"
#include "core/files.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"
#include "core/listing_pages.h"
#include "core/output_policy.h"
#include "edit/edit_listing.h"

namespace edit {

namespace {

// An output file named from the data file. An output that is the data file itself
// (an edit run over its own ".a" file) is written beside it and moved into place at
// the end, so that the data being read are not cut short and a run that stops
// half-way leaves them whole; any other output is written in place, and what was
// written before a stop stays.
class NamedOutput {
 public:
  NamedOutput(const std::string& name, const std::string& data_name) {
    if (core::same_file(name, data_name)) {
      replacing_.emplace(name);
    } else {
      plain_ = core::OutputFile(name);
    }
  }
  explicit operator bool() const { return get() != nullptr; }
  std::FILE* get() const { return replacing_ ? replacing_->get() : plain_.get(); }
  // Closes the file and moves it into place; false if a write failed.
  bool finish() { return replacing_ ? replacing_->commit() : plain_.close(); }

 private:
  std::optional<core::AtomicOutput> replacing_;
  core::OutputFile plain_;
};

// Compares the keys made of fields (joined in order) of two records.
int compare_key(std::string_view a, std::string_view b, const std::vector<core::ColumnSpan>& fields) {
  for (core::ColumnSpan f : fields)
    if (int c = core::compare_field(a, b, f)) return c;
  return 0;
}

// Where two records' keys first differ: the field's index in the key (the key's
// size when they agree on every field) and the sign of the difference there.
struct KeyDifference {
  size_t field;
  int sign;
};
KeyDifference first_difference(std::string_view a, std::string_view b,
                               const std::vector<core::ColumnSpan>& fields) {
  for (size_t i = 0; i < fields.size(); ++i)
    if (int c = core::compare_field(a, b, fields[i])) return {i, c};
  return {fields.size(), 0};
}

// True when key is the leading fields of sort_key.
bool leads(const std::vector<core::ColumnSpan>& key, const std::vector<core::ColumnSpan>& sort_key) {
  if (key.size() > sort_key.size()) return false;
  for (size_t i = 0; i < key.size(); ++i)
    if (key[i].start != sort_key[i].start || key[i].width != sort_key[i].width) return false;
  return true;
}

bool same_field(std::string_view a, std::string_view b, core::ColumnSpan f) {
  return core::compare_field(a, b, f) == 0;
}

// Waits after a wrong-length report until the operator types a number and presses
// Enter: empty lines do not end the wait, a text that is no number ends it, and
// what follows the number on its line is left for the next wait. With no terminal
// on standard input (or at its end) the run goes on at once.
void wait_for_operator() {
  std::fflush(stdout);
  if (!::isatty(STDIN_FILENO)) return;
  int number;
  int read = std::scanf("%d", &number);
  (void)read;
}

class EditRun {
 public:
  EditRun(const EditProgram& program, RuleSet& rules, const std::string& data_name)
      : program_(program),
        rules_(rules),
        data_name_(data_name),
        format_(*program.build),
        ssu_(format_, log_, program.same_key),
        dup_key_leads_sort_(leads(program.dup_key, program.sort_key)) {}

  int run();

 private:
  void open_files();
  void intake(std::string_view line);
  void process_ssu();
  void write_records();
  bool key_before(const core::RecordNode& a, const core::RecordNode& b) const;
  bool edited();
  void number_records();
  void rewrite_temp();
  void count_in_error();

  const EditProgram& program_;
  RuleSet& rules_;
  std::string data_name_;
  core::FormatTables format_;
  core::EditLog log_;
  core::Ssu ssu_;
  RunCounts counts_;
  BeforeImages before_;
  // What "TEMP" holds: each numbered SSU rewinds it and writes its images over the
  // start, so a smaller SSU leaves the end of a larger one's lines behind it, and
  // an SSU that is not numbered leaves it as it was. Written out when the run ends.
  std::string temp_text_;

  core::InputFile format_file_, data_;
  std::unique_ptr<NamedOutput> print_, corrected_;
  core::OutputFile temp_, errprn_;

  bool first_ = true;
  // The previously stored record: the previous data line as cut (refused lines are
  // not stored and do not count); nullptr before the first line.
  core::RecordNode* last_stored_ = nullptr;
  std::string out_;  // the corrected records of an SSU, written at once
  std::vector<core::RecordNode*> order_;  // one level's records in the order written
  std::vector<core::ColumnSpan> ssu_key_;
  core::CentreTable centres_;
  char centre_code_ = '\0';  // first character of the first data line
  bool centre_seen_ = false;
  // The duplicate key is the sort key's leading fields (in every program so far):
  // the one sort-key comparison of a line also tells whether it is a duplicate.
  bool dup_key_leads_sort_;
};

void EditRun::open_files() {
  // The format file is read as soon as it is open, so that a damaged one is refused
  // before anything is written.
  auto open_format = [&] {
    format_file_ = core::InputFile(program_.format_file);
    if (!format_file_) core::fail(1, program_.format_missing);
    format_.load(format_file_.get(), program_.format_file);
    if (std::ferror(format_file_.get())) core::fail(1, program_.format_missing);  // a folder, say
    format_file_.close();
  };
  if (!program_.format_file_last) open_format();
  data_ = core::InputFile(data_name_);
  if (!data_) core::fail(1, program_.data_open_error);
  std::string base = core::base_name(data_name_);
  print_ = std::make_unique<NamedOutput>(base + program_.print_extension, data_name_);
  if (!*print_) core::fail(1, "Print File open error\n");
  // "TEMP" and "errprn" are truncated when opened: never when they are the data.
  if (core::same_file("TEMP", data_name_)) core::fail(1, "TEMP File open error\n");
  temp_ = core::OutputFile("TEMP", "w+");
  if (!temp_) core::fail(1, "TEMP File open error\n");
  corrected_ = std::make_unique<NamedOutput>(base + program_.corrected_extension, data_name_);
  if (!*corrected_) core::fail(1, "Output File open error\n");
  rules_.open_files();
  if (core::same_file("errprn", data_name_)) core::fail(1, "Temp. errprn file open error\n");
  errprn_ = core::OutputFile("errprn", "w");
  if (!errprn_) core::fail(1, "Temp. errprn file open error\n");
  if (program_.format_file_last) open_format();
}

int EditRun::run() {
  open_files();
  if (program_.centre_title) centres_ = core::CentreTable::load();
  ssu_key_ = format_.ssu_key_fields();
  counts_.per_level.assign(static_cast<size_t>(program_.build->levels), 0);

  core::LineReader reader(data_.get());
  std::string_view line;
  bool ended;
  try {
    // Without a line capacity, one character more than a record is read, so that a
    // longer line is still seen as longer (and cut); the rest of it is passed over
    // unread. With one, the rest of a longer line is the next piece.
    const size_t piece =
        program_.line_capacity > 0 ? program_.line_capacity : core::kRecordLength + 1;
    while (reader.next(line, ended, piece)) {
      intake(line);  // before skip_rest, which reuses the line's buffer
      if (!ended && program_.line_capacity == 0) reader.skip_rest();
    }
    // A data file that cannot be read to its end (a folder, a read error) is not
    // taken for a short one.
    if (std::ferror(data_.get())) core::fail(1, program_.data_open_error);
    process_ssu();  // the last SSU, also of an empty file
  } catch (const core::Failure&) {
    std::fwrite(temp_text_.data(), 1, temp_text_.size(), temp_.get());
    throw;
  }
  std::fwrite(temp_text_.data(), 1, temp_text_.size(), temp_.get());
  write_summary(errprn_.get(), *program_.style, counts_, log_, format_.nlev());
  data_.close();
  temp_.close();
  if (!errprn_.close()) core::fail(1, "Errprn file write error\n");

  core::InputFile listing("errprn");
  if (!listing) core::fail(1, "Errprn file open error\n");
  std::string title;
  if (program_.centre_title) {
    int centre = centres_.find(centre_code_);
    title = core::format(program_.centre_title, centres_.name(centre > 0 ? centre : 1).c_str());
  }
  core::PageLayout layout{core::format("Data File : %s\n", data_name_.c_str()),
                          header_lines(program_, program_.centre_title ? title.c_str() : nullptr),
                          2};
  core::ListingRules page_rules;
  page_rules.section_prefix = "SU";
  if (program_.style->fl_page_breaks) page_rules.break_prefix = "FL";
  if (program_.style->empty_line_after_summary_header) page_rules.after_section = "\n";
  {
    core::ListingPages pages(print_->get(), std::move(layout));
    core::copy_paginated(listing.get(), pages, page_rules);
  }
  listing.close();
  if (!corrected_->finish()) core::fail(1, "Output File write error\n");
  if (!print_->finish()) core::fail(1, "Print File write error\n");
  std::remove("errprn");
  return 0;
}

void EditRun::intake(std::string_view line) {
  std::string_view record = line.substr(0, core::kRecordLength);
  if (!centre_seen_) {
    centre_seen_ = true;
    if (!record.empty()) centre_code_ = record[0];
  }
  if (!rules_.accept(record)) {
    ++log_.dropped;
    std::string_view shown = record.size() > 3 ? record.substr(3) : std::string_view();
    std::fwrite(shown.data(), 1, shown.size(), errprn_.get());
    std::fputs("INVALID\n", errprn_.get());
    return;
  }
  if (!core::field_equals(record, program_.round_field.start, program_.round_field.width,
                          program_.round_value))
    core::fail(1, "Round-Schedule wrong !\n" + std::string(record));
  int level = format_.level_of(record);
  if (level < 1 || level > format_.nlev() || !format_.has_level(level))
    core::fail(1, core::format("Level %d is not a level of format file %s !\n", level,
                               program_.format_file) +
                      std::string(record) + "\n");

  std::string_view previous = last_stored_ ? std::string_view(last_stored_->text) : record;
  const KeyDifference order =
      first_ ? KeyDifference{0, 0} : first_difference(previous, record, program_.sort_key);
  bool duplicate = !first_ && last_stored_;
  if (dup_key_leads_sort_)
    duplicate = duplicate && order.field >= program_.dup_key.size();
  else
    for (core::ColumnSpan f : program_.dup_key)
      duplicate = duplicate && same_field(previous, record, f);
  if (duplicate && level == program_.dup_extra_level)
    duplicate = same_field(previous, record, program_.dup_extra);
  if (duplicate) {
    ++counts_.duplicates;
    last_stored_->status = core::kOrg;
  }
  ++counts_.records;

  // The previous line's sort and SSU keys are those of the last stored record.
  if (!first_ && order.sign > 0)
    core::fail(1, core::format(program_.not_sorted, std::string(previous).c_str(),
                               std::string(record).c_str()));
  if (!first_ && compare_key(previous, record, ssu_key_) != 0) process_ssu();

  ++counts_.per_level[level];
  core::RecordNode& node = ssu_.add_record(level, record);
  if (duplicate) node.status = core::kDup;
  last_stored_ = &node;
  first_ = false;
}

bool EditRun::edited() {
  if (program_.level1_test) {
    if (ssu_.count_of(1) == 0) return false;
    if (ssu_.find(1, 0) && core::field_equals(ssu_.current(), 45, 1, "3")) return false;
  }
  return rules_.edit_ssu(ssu_);
}

void EditRun::number_records() {
  before_.clear();
  int number = program_.first_number;
  for (int level = 1; level <= format_.nlev(); ++level)
    for (core::RecordNode& node : ssu_.records(level)) {
      int k = number++ % 1000;  // "%03d"; past 999 the numbers start again at 000
      if (node.text.size() < 3) node.text.resize(3, ' ');
      node.text[0] = static_cast<char>('0' + k / 100);
      node.text[1] = static_cast<char>('0' + k / 10 % 10);
      node.text[2] = static_cast<char>('0' + k % 10);
      before_.add(node.text);
    }
  rewrite_temp();
}

void EditRun::rewrite_temp() {
  size_t at = 0;
  auto put = [&](std::string_view text) {
    if (temp_text_.size() < at + text.size()) temp_text_.resize(at + text.size());
    if (!text.empty()) std::memcpy(temp_text_.data() + at, text.data(), text.size());
    at += text.size();
  };
  for (size_t i = 0; i < before_.size(); ++i) {
    put(before_[i]);
    put("\n");
  }
}

void EditRun::count_in_error() {
  long flagged = 0;
  for (int level = 1; level <= format_.nlev(); ++level)
    for (core::RecordNode& node : ssu_.records(level))
      if (node.rule_count > 0) ++flagged;
  counts_.records_in_error += flagged;
  if (flagged > 0) ++counts_.ssus_in_error;
}

void EditRun::process_ssu() {
  ++counts_.ssus;
  before_.clear();
  if (edited()) {
    number_records();
    rules_.run(ssu_);
    if (program_.style->imputation_summary) count_in_error();
  } else {
    ssu_.drop_all();
  }
  write_ssu_listing(errprn_.get(), ssu_, before_, *program_.style);
  write_records();
  log_.close_ssu_log();
  ssu_.reset();
}

bool EditRun::key_before(const core::RecordNode& a, const core::RecordNode& b) const {
  for (core::ColumnSpan key : program_.sort_key) {
    int c = core::field(a.text, key.start, key.width).compare(
        core::field(b.text, key.start, key.width));
    if (c != 0) return c < 0;
  }
  return false;
}

void EditRun::write_records() {
  out_.clear();
  for (int level = 1; level <= format_.nlev(); ++level) {
    // A level's records in sort-key order, as the next run checks them: records
    // created or re-numbered by rules move to their place; the others keep theirs
    // (an insertion sort: stable, and one pass over records already in order).
    order_.clear();
    for (core::RecordNode& node : ssu_.records(level)) {
      if (node.status == core::kDup || node.status == core::kDropped) continue;
      size_t k = order_.size();
      order_.push_back(&node);
      for (; k > 0 && key_before(node, *order_[k - 1]); --k) order_[k] = order_[k - 1];
      order_[k] = &node;
    }
    for (core::RecordNode* written : order_) {
      core::RecordNode& node = *written;
      out_.append(node.text);
      out_.push_back('\n');
      if (node.text.size() == static_cast<size_t>(core::kRecordLength)) continue;
      std::fwrite(node.text.data(), 1, node.text.size(), stdout);
      if (!program_.bad_length_waits) {
        std::fputs("BADREC\n", stdout);
        continue;
      }
      std::fputs("BADREC\nRULES=", stdout);
      for (int i = 0; i < node.rule_count; ++i) std::printf(" %3d", node.rules[i]);
      std::printf(", RecLen=%d\n", static_cast<int>(node.text.size()));
      wait_for_operator();
    }
  }
  std::fwrite(out_.data(), 1, out_.size(), corrected_->get());
}

}  // namespace

int run_edit(const EditProgram& program, RuleSet& rules, int argc, char** argv) {
  if (argc != 2) core::fail(1, program.usage);
  EditRun run(program, rules, argv[1]);
  return run.run();
}

}  // namespace edit
