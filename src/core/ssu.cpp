/*
 * Holds one household's records in one list per level and gives rule sets their reads and edits.
 * add_record fills reused nodes, and counts_ says how many nodes of each list are live, so reset
 * only zeroes the counts. find, find_same and the list walks set the current record through
 * select. The readers parse fields of the current record, and the editors (put_num, put_text,
 * drop, generate) change it, logging the running rule and the edited column on its node. Every
 * change that can add, drop or recode a record bumps shape_.
 */
#include "core/ssu.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/failure.h"
#include "core/fixed_width.h"

namespace core {

// Only the first rule_count entries are searched; a reused node may still hold an earlier SSU's
// rules past them.
bool RecordNode::has_rule(int rule) const {
  for (int i = 0; i < rule_count; ++i)
    if (rules[i] == rule) return true;
  return false;
}

// The constructor makes one node vector and one count per list, with every count at 0.
// current_text_ starts at the blank record, so current() can be read before any find.
Ssu::Ssu(const FormatTables& format, EditLog& log, std::vector<ColumnSpan> same_key)
    : build_(&format.build()),
      format_(&format),
      log_(&log),
      same_key_(std::move(same_key)),
      nodes_(format.build().lists),
      counts_(format.build().lists, 0),
      blank_(format.build().blank_length, ' '),
      current_text_(&blank_) {}

// ---- Lists ----------------------------------------------------------------

RecordNode& Ssu::add_record(int list, std::string_view line) {
  if (list < 0 || list >= list_count())
    fail(1, core::format("Record list %d does not exist !\n", list));
  std::vector<std::unique_ptr<RecordNode>>& nodes = nodes_[list];
  // k is the list's live count. A node at index k left over from an earlier, longer SSU is reused,
  // and only a list longer than ever before allocates. For example, a list that held 5 records and
  // was then reset takes its third record into nodes[2].
  int k = counts_[list];
  if (static_cast<size_t>(k) >= nodes.size()) {
    try {
      nodes.push_back(std::make_unique<RecordNode>());
    } catch (const std::bad_alloc&) {
      // This failure ends the run with status -1, unlike the status 1 of the other failures.
      fail(-1, "\nInsufficient Memory for new NODE \n");
    }
  }
  RecordNode& node = *nodes[k];
  // A reused node still carries the last SSU's text, status and log counts, so each is set anew.
  // The rules and columns arrays need no clearing, because only their counted prefixes are ever
  // read.
  node.text.assign(line);
  node.status = kOrdinary;
  node.rule_count = 0;
  node.column_count = 0;
  ++counts_[list];
  // A new record changes which items the lists hold, so an index built at the old shape() no
  // longer holds.
  ++shape_;
  return node;
}

void Ssu::reset() {
  for (int& c : counts_) c = 0;
  ++shape_;
  // Back to the blank record, so no editor can act on a node of the previous SSU before a find or
  // select.
  current_text_ = &blank_;
  current_node_ = nullptr;
}

// ---- Read operations --------------------------------------------------------

int Ssu::find(int level, int item) {
  // Records are walked in input order, so when two records carry the same item the first one wins.
  for (RecordNode& node : records(level)) {
    // Under this build a dropped record is passed over, and a later record with the same item can
    // be found instead.
    if (build_->find_skips_dropped && node.status == kDropped) continue;
    if (item_of(node.text) == item) {
      select(node);
      return 1;
    }
  }
  current_text_ = &blank_;
  current_node_ = nullptr;
  return 0;
}

double Ssu::read_number(std::string_view record, int level, int c) const {
  ColumnSpan span = format_->column(level, c);
  std::string_view text = field(record, span.start, span.width);
  // Only a field blank in every column reads as 0; a field with some blanks and some digits goes
  // to parse_real.
  if (is_blank(text)) return 0;  // a blank field is 0 (the whole field is tested)
  return parse_real(text);
}

double Ssu::num_of(int level, int item, int c) {
  if (!find(level, item)) return 0;
  // Under this build, a record whose columns 1-32 are all blank reads as 0, whatever column c
  // holds.
  if (build_->blank32_reads_zero && is_blank(field(current(), 1, 32))) return 0;
  return read_number(current(), level, c);
}

int32_t Ssu::int_of(int level, int item, int c) {
  if (!find(level, item)) return 0;
  if (build_->blank32_reads_zero && is_blank(field(current(), 1, 32))) return 0;
  ColumnSpan span = format_->column(level, c);
  std::string_view text = field(current(), span.start, span.width);
  return is_blank(text) ? 0 : parse_int(text);
}

std::string_view Ssu::text_of(int level, int item, int c) {
  // The result of find is not checked: after a failed find the current record is the blank record,
  // so the field reads as blanks.
  find(level, item);
  ColumnSpan span = format_->column(level, c);
  std::string_view part = field(current(), span.start, span.width);
  scratch_.assign(part);
  // field stops at the record's end, so a record cut short yields fewer characters, and blanks
  // make up the width. For example, a width-5 field with only two columns present gives those two
  // characters and then three blanks.
  scratch_.append(static_cast<size_t>(span.width) - part.size(), ' ');
  return scratch_;
}

// The level comes from the current record's own level code, not from the list it sits in.
double Ssu::cur_num(int c) { return read_number(current(), level_of(current()), c); }

int32_t Ssu::cur_int(int c) {
  ColumnSpan span = format_->column(level_of(current()), c);
  std::string_view text = field(current(), span.start, span.width);
  return is_blank(text) ? 0 : parse_int(text);
}

double Ssu::sum_items(int level, int c, int first_item, int last_item) {
  double sum = 0;
  // Each item is found anew, so a missing item adds 0. The current record ends as the find result
  // of last_item.
  for (int i = first_item; i <= last_item; ++i) sum += num_of(level, i, c);
  return sum;
}

double Ssu::sum_block(int level, int c1, int c2, int first_item, int last_item) {
  double sum = 0;
  // For example, c1=3, c2=4 and items 1..2 add column 3 of items 1 and 2, then column 4 of both.
  for (int c = c1; c <= c2; ++c) sum += sum_items(level, c, first_item, last_item);
  return sum;
}

double Ssu::col_max(int level, int c) {
  double best = -99999;
  for (RecordNode& node : records(level)) {
    // Each record is selected in turn, so the current record ends as the level's last record.
    // Dropped records are read too.
    select(node);
    double v = cur_num(c);
    if (v > best) best = v;
  }
  return best;
}

double Ssu::col_min(int level, int c) {
  double best = 99999999;
  for (RecordNode& node : records(level)) {
    select(node);
    double v = cur_num(c);
    if (v < best) best = v;
  }
  return best;
}

int Ssu::not_serial(int level) {
  int k = 0;
  for (RecordNode& node : records(level))
    if (item_of(node.text) != ++k) return 1;
  return 0;
}

int64_t Ssu::item_sum(int level, int first_item, int last_item) {
  int64_t sum = 0;
  for (RecordNode& node : records(level)) {
    int item = item_of(node.text);
    // drop_if_none and fix_total read a sum of 0 as "no item of a..b present"; a record of item 0
    // adds nothing, so it counts as absent.
    if (item >= first_item && item <= last_item) sum += item;
  }
  return sum;
}

RecordNode* Ssu::find_same(int level, std::string_view record) {
  for (RecordNode& node : records(level)) {
    bool same = true;
    // Every key field must match as a number. With no key fields, the first record of the list
    // matches.
    for (ColumnSpan key : same_key_)
      if (num_at(node.text, key.start, key.width) != num_at(record, key.start, key.width)) {
        same = false;
        break;
      }
    if (same) {
      select(node);
      return &node;
    }
  }
  return nullptr;
}

int Ssu::free_list() const {
  // Only lists from first_scratch() on are searched; a result of 0 means every scratch list holds
  // a record.
  for (int list = build_->first_scratch(); list < list_count(); ++list)
    if (counts_[list] == 0) return list;
  return 0;
}

int Ssu::clear_list(int list) {
  // The bound is the last level, not list_count(), so no scratch list above it is cleared here.
  // The nodes stay allocated for reuse.
  if (list < 0 || list > build_->last_level()) return 0;
  counts_[list] = 0;
  ++shape_;
  return 1;
}

// ---- Editors ------------------------------------------------------------------

RecordNode& Ssu::require_current() {
  if (!current_node_)
    fail(1, core::format("Edit without a current record : RULE=%d\n", log_->current_rule()));
  return *current_node_;
}

void Ssu::flag_rule() {
  if (!current_node_) return;
  RecordNode& node = *current_node_;
  // A record blank over its first blank_test columns gets no flag.
  if (is_blank(field(node.text, 1, build_->blank_test))) return;
  int rule = log_->current_rule();
  // A rule already on the node is neither stored nor counted again. Past max_rules a new rule is
  // not stored but is still counted by count_flag.
  if (node.has_rule(rule)) return;
  if (node.rule_count < build_->max_rules) node.rules[node.rule_count++] = rule;
  log_->count_flag();
}

void Ssu::flag_range(int level, int first_item, int last_item) {
  for (RecordNode& node : records(level)) {
    int item = item_of(node.text);
    if (item < first_item || item > last_item) continue;
    // Each in-range record becomes current in turn, so the current record ends as the last one
    // flagged.
    select(node);
    flag_rule();
  }
}

void Ssu::log_edit(RecordNode& node, int c) {
  // A generated record gets no rule or column entry. The same column can be listed more than once,
  // and past max_columns further columns go unlisted.
  if (node.status == kGenerated) return;
  flag_rule();
  if (node.column_count < build_->max_columns) node.columns[node.column_count++] = c;
}

void Ssu::note_write(std::string_view record, ColumnSpan span) {
  auto overlaps = [&](ColumnSpan other) {
    // Two spans overlap when each starts before the other ends. For example, {10,3} (columns
    // 10-12) and {12,2} (columns 12-13) overlap, since 10 < 14 and 12 < 13.
    return span.start < other.start + other.width && other.start < span.start + span.width;
  };
  // The schedule-10 level-7 item is read from other columns: any write counts there;
  // so does a write that lengthens a record cut short (its codes gain blanks).
  if (build_->level7_item || overlaps(format_->item_field()) || overlaps(format_->level_field()) ||
      record.size() < static_cast<size_t>(span.start - 1 + span.width))
    ++shape_;
}

void Ssu::write_field(std::string& record, ColumnSpan span, std::string_view text) {
  // A zero or negative width, or a start before column 1, writes nothing.
  if (span.width <= 0 || span.start < 1) return;
  size_t from = static_cast<size_t>(span.start - 1);
  size_t end = from + static_cast<size_t>(span.width);
  // A write past the record's end first extends the record with blanks: a 40-column record written
  // at {39,5} grows to 43 columns.
  if (record.size() < end) record.resize(end, ' ');
  size_t n = text.size() < static_cast<size_t>(span.width) ? text.size() : span.width;
  if (n > 0) std::memcpy(record.data() + from, text.data(), n);  // an empty text may have no data
  // The rest of the field after the text is blanked, so a shorter value leaves no old characters
  // behind.
  std::memset(record.data() + from + n, ' ', static_cast<size_t>(span.width) - n);
}

namespace {

// "%0<width>.<precision><conversion>": the format of a number that put_num writes,
// put together without a formatting call (the digits as %d writes them).
std::string number_format(int width, int precision, const char* conversion) {
  char digits[16];
  std::string fmt = "%0";
  // For example, width 6, precision 0 and "f" give "%06.0f"; width 6, precision 6 and "ld" give
  // "%06.6ld".
  fmt.append(digits, std::to_chars(digits, digits + sizeof digits, width).ptr);
  fmt += '.';
  fmt.append(digits, std::to_chars(digits, digits + sizeof digits, precision).ptr);
  fmt += conversion;
  return fmt;
}

// snprintf of one value into text (as core::format: empty when nothing is written).
// A stack buffer takes the usual field; a longer text goes through core::format.
template <class T>
void print_value(std::string& text, const char* fmt, T value) {
  char buffer[64];
  // snprintf returns the full length even when it cuts the output, so an n of 64 or more means the
  // buffer was short and core::format writes the value again. An n <= 0 leaves the text empty.
  int n = std::snprintf(buffer, sizeof buffer, fmt, value);
  if (n <= 0)
    text.clear();
  else if (static_cast<size_t>(n) < sizeof buffer)
    text.assign(buffer, static_cast<size_t>(n));
  else
    text = core::format(fmt, value);
}

}  // namespace

void Ssu::put_num(int c, double x) {
  RecordNode& node = require_current();
  // The rule and the column are logged before the value is checked against the width.
  log_edit(node, c);
  int level = level_of(node.text);
  ColumnSpan span = format_->column(level, c);
  int width = span.width;
  size_t w = static_cast<size_t>(width);
  std::string text;
  if (build_->put_num == CoreBuild::PutNum::kRound) {
    // Whole numbers, ties away from zero (2.5 -> 3), zero-padded to the width.
    std::string fmt = number_format(width, 0, "f");
    // A negative value gets a leading minus and blank padding: -2.5 at width 4 rounds to 3 and
    // gives "-  3".
    if (std::isfinite(x) && x < 0) {
      text = core::format("-%*.0f", width - 1, std::round(-x));
      // A value too wide becomes "-99999999999", and write_field keeps its first width characters
      // ("-999" at width 4); negative values never fail here.
      if (text.size() > w) text = "-99999999999";
    } else {
      // A non-negative value is zero-padded: 42.5 at width 5 gives "00043". A non-finite value is
      // printed as it is, then ends the run.
      print_value(text, fmt.c_str(), std::isfinite(x) ? std::round(x) : x);
      if (text.size() > w || !std::isfinite(x))
        fail(1, core::format("Edited value larger than field : RULE=%d,LV=%d,COL=%d,FMT=%s,WIDTH=%d,"
                       "VALUE=%s.\n",
                       log_->current_rule(), level, c, fmt.c_str(), width, text.c_str()) +
                    node.text + "\n");
    }
  } else {
    // The fraction cut off, at least width digits; a negative value never fits.
    std::string fmt = number_format(width, width, "ld");
    long v = 0;
    bool finite = std::isfinite(x);
    if (finite) {
      // trunc drops the fraction, and the precision asks for at least width digits: 12.9 at width
      // 4 gives "0012".
      double t = std::trunc(x);
      // The clamp keeps doubles beyond about 9.2e18 within a long before the conversion.
      v = t >= 9.2e18 ? 9200000000000000000L : t <= -9.2e18 ? -9200000000000000000L
                                                              : static_cast<long>(t);
      print_value(text, fmt.c_str(), v);
    } else {
      // A non-finite value only gets text here, for the failure report.
      text = core::format("%f", x);
    }
    // A negative whole value fails even when it would fit, e.g. -3 at width 4.
    if (text.size() > w || !finite || v < 0)
      fail(1, core::format("Edited value larger than field : RULE=%d,LV=%d,COL=%d,WIDTH=%d,VALUE=%s.\n",
                     log_->current_rule(), level, c, width, text.c_str()) +
                  node.text + "\n");
  }
  // note_write must see the record's length before write_field extends it.
  note_write(node.text, span);
  write_field(node.text, span, text);
}

void Ssu::put_text(int c, std::string_view s) {
  RecordNode& node = require_current();
  log_edit(node, c);
  int level = level_of(node.text);
  ColumnSpan span = format_->column(level, c);
  // A text longer than the field ends the run; a shorter one is padded with blanks by write_field.
  if (s.size() > static_cast<size_t>(span.width))
    fail(1, core::format("Edited String larger than field : RULE=%d,LV=%d,COL=%d,WIDTH=%d,STRING=%s.\n",
                   log_->current_rule(), level, c, span.width, std::string(s).c_str()) +
                node.text + "\n");
  note_write(node.text, span);
  write_field(node.text, span, s);
}

void Ssu::drop() {
  RecordNode& node = require_current();
  // The node stays in its list, and walks still visit it; only its status marks it. The shape
  // changes because find can pass over dropped records.
  node.status = kDropped;
  ++shape_;
  ++log_->dropped;
}

void Ssu::drop_all() {
  // Only levels 1 to last_level are covered. Every record there, whether dropped before or not,
  // goes through drop and adds 1 to the dropped count.
  for (int level = 1; level <= build_->last_level(); ++level)
    for (RecordNode& node : records(level)) {
      select(node);
      drop();
    }
}

void Ssu::drop_if_none(int level, int first_item, int last_item, int total_item) {
  // find runs only when the range sum is 0, and it makes the total record current so that drop
  // acts on it.
  if (item_sum(level, first_item, last_item) == 0 && find(level, total_item)) drop();
}

RecordNode& Ssu::generate(int level, int item) {
  if (level < 0 || level >= list_count())
    fail(1, core::format("Record list %d does not exist !\n", level));
  int sub = 0;
  // A level-7 item carries a last digit of its own: item 123 gives sub 3 and item 12.
  if (build_->level7_item && level == 7) {
    sub = item % 10;
    item /= 10;
  }
  // The rule is flagged on the record that was current before the creation; that record stays
  // current, since add_record selects nothing.
  flag_rule();
  // The household's identification: the columns before the level field of the
  // first level-1 record (or, without one, of the SSU's first record).
  std::string& record = created_;  // reused: no allocation per created record
  record.assign(kRecordLength, ' ');
  const RecordNode* source = nullptr;
  // The first nonempty list from 1 up is the fallback source; the next line prefers level 1 when
  // it has a record.
  for (int l = 1; l < list_count() && !source; ++l)
    if (count_of(l) > 0) source = &node(l, 0);
  if (count_of(1) > 0) source = &node(1, 0);
  ColumnSpan lev = format_->level_field(), itm = format_->item_field();
  if (source) {
    // n is the number of columns before the level field. The source text may be shorter than n, so
    // only id.size() bytes are copied and the rest stay blank.
    size_t n = lev.start > 1 ? static_cast<size_t>(lev.start - 1) : 0;
    std::string_view id = std::string_view(source->text).substr(0, n);
    if (record.size() < n) record.resize(n, ' ');
    std::memcpy(record.data(), id.data(), id.size());
  }
  char code_text[32];
  // For example, level 3 and item 45 give "0300045". The code is written from the level field's
  // start and cut to the combined width of the level and item fields.
  int code_length = std::snprintf(code_text, sizeof code_text, "%02d%05d", level, item);
  std::string_view code(code_text, static_cast<size_t>(code_length));
  write_field(record, ColumnSpan{lev.start, static_cast<int>(std::min<size_t>(
                                                code.size(), static_cast<size_t>(lev.width + itm.width)))},
              code);
  // Column 45 (index 44) holds the units digit that item_of reads for level-7 records. The sign is
  // dropped, so -13 gives sub -3 and the digit 3.
  if (build_->level7_item && level == 7) record[44] = static_cast<char>('0' + (sub < 0 ? -sub : sub));
  RecordNode& created = add_record(level, record);
  // This overwrites the status 0 set by add_record, and from here on log_edit logs no edit of this
  // record.
  created.status = kGenerated;
  ++log_->generated;
  return created;
}

void Ssu::fix_total(bool may_generate, int level, int total_item, int c, int first_item,
                    int last_item) {
  double value = 0;
  // With no item of a..b present, the value stays 0, so an existing total is set to 0 and nothing
  // is generated.
  if (item_sum(level, first_item, last_item) != 0) {
    value = sum_items(level, c, first_item, last_item);
    // An existing total that already holds the sum is left untouched, so no rule is flagged.
    if (find(level, total_item) && num_of(level, total_item, c) == value) return;
    if (may_generate && !find(level, total_item)) generate(level, total_item);
  }
  // sum_items and generate leave the current record elsewhere, so find selects the total before
  // put_num. For example, column values 2, 3 and 5 at items 1..3 give 10, written into a generated
  // total, which logs nothing.
  if (find(level, total_item)) put_num(c, value);
}

}  // namespace core
