// The records of one second-stage unit (SSU, a household), held as one list per
// level, with the read operations and the editors that rule sets use.
//
// Lists 0 .. build.levels-1 hold the records of those levels in input order; the
// lists after them are scratch lists for rule sets. Nodes are reused from SSU to
// SSU: a list only allocates when it grows past its largest size so far, and a
// node's address stays valid for the whole run (records are never freed).
//
// The current record and current node are what the field readers and editors act
// on; find and select set them. After a failed find the current record is the
// blank record (every field blank, 0 as a number) and there is no current node:
// flag_rule then does nothing, and the other editors must not be called (they
// throw Failure, status 1).
//
// Edits are logged on the current node under the running rule of the EditLog:
// the node's rule list (each rule once, in the order of first flagging, at most
// build.max_rules) and its edited-column list (at most build.max_columns). Edits of
// generated records (status 9) are not logged. A value or text wider than its
// field ends the run (Failure, status 1) with the report quoted in ssu.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/edit_log.h"
#include "core/format_file.h"

namespace core {

enum RecordStatus : int {
  kOrdinary = 0,
  kOrg = 4,        // the first of a pair of duplicates
  kDup = 5,        // a duplicate of the record before it; not written out
  kDropped = 7,    // not written out
  kGenerated = 9,  // created by a rule
};

struct RecordNode {
  std::string text;  // the record, without its line end
  int status = kOrdinary;
  int rule_count = 0;
  std::array<int, 30> rules{};  // the first rule_count entries are used
  int column_count = 0;
  std::array<int, 34> columns{};  // the first column_count entries are used

  bool has_rule(int rule) const;
};

class Ssu {
 public:
  // format and log must outlive the Ssu. same_key: the key fields of find_same,
  // compared as numbers (vet0: 48(5); vet10: 40(2), 45(2), 47(2)).
  Ssu(const FormatTables& format, EditLog& log, std::vector<ColumnSpan> same_key = {});
  Ssu(const Ssu&) = delete;
  Ssu& operator=(const Ssu&) = delete;

  const CoreBuild& build() const { return *build_; }
  const FormatTables& format() const { return *format_; }
  EditLog& log() { return *log_; }

  // ---- Lists -------------------------------------------------------------
  int list_count() const { return static_cast<int>(counts_.size()); }
  // add_record: stores line as the next record of list L (status 0, empty logs)
  // and returns its node. A list number outside the lists throws Failure.
  RecordNode& add_record(int list, std::string_view line);
  // The k-th record (0-based) of list L; k < count_of(L).
  RecordNode& node(int list, int k) { return *nodes_[list][k]; }
  // Number of records of list L in the SSU (0 for a list number outside the lists).
  int count_of(int list) const {
    return list >= 0 && list < list_count() ? counts_[static_cast<size_t>(list)] : 0;
  }
  // Every list's record count to 0 (the SSU reset).
  void reset();

  // Walks the records of a list by index, so that records added to the list while
  // walking (generate) neither invalidate the walk nor are visited by it.
  class Walk {
   public:
    struct Iterator {
      Ssu* ssu;
      int list, k;
      RecordNode& operator*() const { return ssu->node(list, k); }
      Iterator& operator++() { ++k; return *this; }
      bool operator!=(const Iterator& o) const { return k != o.k; }
    };
    Iterator begin() const { return {ssu_, list_, 0}; }
    Iterator end() const { return {ssu_, list_, count_}; }
    Walk(Ssu* ssu, int list, int count) : ssu_(ssu), list_(list), count_(count) {}

   private:
    Ssu* ssu_;
    int list_, count_;
  };
  Walk records(int list) { return Walk(this, list, count_of(list)); }

  // Changes whenever the lists may change shape: a record added (add_record,
  // generate) or dropped, the lists reset or a list cleared, or an item or level
  // code written. An index over the lists (which live records carry which item)
  // built at one shape holds as long as shape() returns the same number.
  uint64_t shape() const { return shape_; }

  // ---- Current record ---------------------------------------------------
  // Makes node the current record and node (list walks).
  void select(RecordNode& node) {
    current_text_ = &node.text;
    current_node_ = &node;
  }
  std::string_view current() const { return *current_text_; }
  RecordNode* current_node() { return current_node_; }

  // ---- Read operations ---------------------------------------------------
  int level_of(std::string_view record) const { return format_->level_of(record); }
  // The item number: the #ITM field, except level-7 records of the schedule-10
  // build: 10 x 40(2) + 45(1).
  int item_of(std::string_view record) const {
    if (build_->level7_item && level_of(record) == 7)
      return 10 * int_at(record, 40, 2) + int_at(record, 45, 1);
    ColumnSpan item = format_->item_field();
    return int_at(record, item.start, item.width);
  }
  // 1 and current = the first record of level L with item i (the schedule-10 build
  // passes over dropped records); else 0 and current = the blank record.
  int find(int level, int item);
  // Column c of record (L, i): number, whole number, text. 0 / blanks when the
  // record is missing or the field blank. text_of's result lives until the next
  // text_of call.
  double num_of(int level, int item, int c);
  int32_t int_of(int level, int item, int c);
  std::string_view text_of(int level, int item, int c);
  // Column c of the current record, at the current record's own level.
  double cur_num(int c);
  // Column c of a record of level L, read as cur_num reads it (0 when blank),
  // without making the record current.
  double read_number(std::string_view record, int level, int c) const;
  int32_t cur_int(int c);
  double sum_items(int level, int c, int first_item, int last_item);
  double sum_block(int level, int c1, int c2, int first_item, int last_item);
  // Largest / smallest cur_num of column c over the level's records (-99999 /
  // 99999999 for an empty level).
  double col_max(int level, int c);
  double col_min(int level, int c);
  // 1 if some k-th record (k from 1) of list L has an item other than k.
  int not_serial(int level);
  // Sum of the item numbers of the records of level L whose item lies in a..b.
  int64_t item_sum(int level, int first_item, int last_item);
  // The first record of list L whose key fields equal those of record (as
  // numbers); it becomes current. nullptr (current unchanged) if none.
  RecordNode* find_same(int level, std::string_view record);
  // The first scratch list holding no record, or 0 if all are in use.
  int free_list() const;
  // Empties list L for L up to the last level; 1, or 0 for a higher L.
  int clear_list(int list);

  // ---- Editors -----------------------------------------------------------
  void set_rule(int n) { log_->set_rule(n); }
  void set_current_rule(int n) { log_->set_current_rule(n); }
  void count_nonrep() { log_->count_nonrep(); }
  void close_ssu_log() { log_->close_ssu_log(); }
  // Logs the current rule on the current record (not on the blank record).
  void flag_rule();
  void flag_range(int level, int first_item, int last_item);
  // Writes x into column c of the current record (the build's number form).
  void put_num(int c, double x);
  // Writes s into column c of the current record; a shorter text is followed by
  // blanks up to the field's width.
  void put_text(int c, std::string_view s);
  // Status 7 on the current node; dropped count + 1.
  void drop();
  // drop for every record of levels 1 .. build.last_level().
  void drop_all();
  // Drops record (L, t) when it exists and no record of level L has an item in a..b.
  void drop_if_none(int level, int first_item, int last_item, int total_item);
  // Creates record (L, i) with status 9 (see ssu.cpp) and returns its node; the
  // current record does not change.
  RecordNode& generate(int level, int item);
  // Makes column c of record (L, t) the sum of column c over items a..b, creating
  // (L, t) first when may_generate and it is missing.
  void fix_total(bool may_generate, int level, int total_item, int c, int first_item,
                 int last_item);

 private:
  RecordNode& require_current();
  void log_edit(RecordNode& node, int c);
  // Writes text (at most span.width characters, blank-padded to it) into record.
  static void write_field(std::string& record, ColumnSpan span, std::string_view text);
  // A write into the span changes the shape when it may change an item or level code.
  void note_write(std::string_view record, ColumnSpan span);

  const CoreBuild* build_;
  const FormatTables* format_;
  EditLog* log_;
  std::vector<ColumnSpan> same_key_;
  // Each node allocated once, when its list first grows that long: its address
  // stays valid, and node(list, k) is two index steps.
  std::vector<std::vector<std::unique_ptr<RecordNode>>> nodes_;
  std::vector<int> counts_;
  std::string blank_;
  const std::string* current_text_;
  RecordNode* current_node_ = nullptr;
  std::string scratch_;
  std::string created_;  // the record being created by generate
  uint64_t shape_ = 0;
};

}  // namespace core
