// The pieces every rule set is built from (vet10's, vet1t1/vet1t2's).
//
//  - Field: a field as the rules know it, named once per schedule: its level, its
//    field number in the format file and the record columns it covers. Rules test
//    by the columns and write by the field number (the format file supplied at run
//    time decides where a write lands, as the operators expect); a unit test checks
//    every named field against the shipped format files.
//  - CodeList: a code list ("1,2,3,9") packed once from its text, compared with a
//    field exactly as core::in_list compares (a blank field equals no entry).
//  - RuleKit: the readers and editors of the SSU's current record (the cursor),
//    the walks of a level and the household's index of items by code.
//  - CodeRow and run_code_rows: the code-validity rule (a code outside its list is
//    blanked), one row per rule and level.
//  - Step and run_steps: a rule set as a table of (rule number, function, argument),
//    run in order, each after set_rule.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/fixed_width.h"
#include "core/ssu.h"

namespace edit {

struct Field {
  int level;
  int number;  // field number of the level in the format file
  int start;   // record columns start .. start + width - 1
  int width;
};

class CodeList {
 public:
  explicit CodeList(std::string_view text);
  // Whether the text (a field as wide as it is) equals an entry of the list.
  bool has(std::string_view field) const;
  std::string_view text() const { return text_; }

 private:
  friend class RuleKit;
  // has() for a field already known not to be blank.
  bool has_code(std::string_view field) const;

  std::string text_;
  struct Entry {  // an entry of up to 8 characters, packed, with its width
    uint64_t packed;
    int width;
  };
  std::vector<Entry> entries_;
};

class RuleKit {
 public:
  RuleKit() = default;
  explicit RuleKit(core::Ssu& ssu) : ssu_(&ssu) {}
  // Not copied: slots_ points into lists_ (a move keeps the map's nodes).
  RuleKit(const RuleKit&) = delete;
  RuleKit& operator=(const RuleKit&) = delete;
  RuleKit(RuleKit&&) = default;
  RuleKit& operator=(RuleKit&&) = default;
  void attach(core::Ssu& ssu) {
    ssu_ = &ssu;
    index_ssu_ = nullptr;  // the index is rebuilt on first use
  }
  core::Ssu& ssu() const { return *ssu_; }

  // --- reading the current record (columns past its end read as blanks) ----
  std::string_view rec() const { return ssu_->current(); }
  char ch(int col) const {
    std::string_view r = rec();
    return col >= 1 && static_cast<size_t>(col) <= r.size() ? r[col - 1] : ' ';
  }
  std::string_view txt(int col, int width) const { return core::field(rec(), col, width); }
  // Blank = 0. Inline: the rules read a few numbers of every record per rule.
  double val(int col, int width) const {
    std::string_view t = txt(col, width);
    return core::is_blank(t) ? 0 : core::parse_real(t);
  }
  int ival(int col, int width) const {
    std::string_view t = txt(col, width);
    return core::is_blank(t) ? 0 : core::parse_int(t);
  }
  bool blank_at(int col, int width) const { return core::is_blank(txt(col, width)); }
  // A character that is neither digit nor blank.
  bool bad_chars(int col, int width) const;
  // The code in the columns equals an entry of the list (a blank code never does).
  bool in(int col, int width, std::string_view list) const;

  std::string_view txt(const Field& f) const { return txt(f.start, f.width); }
  double val(const Field& f) const { return val(f.start, f.width); }
  int ival(const Field& f) const { return ival(f.start, f.width); }
  bool blank(const Field& f) const { return blank_at(f.start, f.width); }
  bool in(const Field& f, const CodeList& list) const { return list.has(txt(f)); }
  bool in(const Field& f, std::string_view list) const { return in(f.start, f.width, list); }
  bool bad_chars(const Field& f) const { return bad_chars(f.start, f.width); }
  // Part of a field (a code's first columns).
  std::string_view txt(core::ColumnSpan s) const { return txt(s.start, s.width); }
  double val(core::ColumnSpan s) const { return val(s.start, s.width); }
  int ival(core::ColumnSpan s) const { return ival(s.start, s.width); }
  bool in(core::ColumnSpan s, std::string_view list) const { return in(s.start, s.width, list); }

  // --- editing the current record (logged under the running rule) ---------
  void put_text(const Field& f, std::string_view s) { ssu_->put_text(f.number, s); }
  void put_num(const Field& f, double x) { ssu_->put_num(f.number, x); }
  void blank_out(const Field& f) { ssu_->put_text(f.number, ""); }
  void drop_current() {  // flagged first, so that the listing shows the record
    ssu_->flag_rule();
    ssu_->drop();
  }

  // --- walking ---------------------------------------------------------------
  // f() with each record of the level that is not dropped made current, in list
  // order; records created during the walk are not visited. f may take the node.
  template <class F>
  void each(int level, F&& f) {
    for (core::RecordNode& node : ssu_->records(level)) {
      if (node.status == core::kDropped) continue;
      ssu_->select(node);
      if constexpr (std::is_invocable_v<F&, core::RecordNode&>)
        f(node);
      else
        f();
    }
  }
  // The index of items: the records of the level that are not dropped, with their
  // item codes, in list order (records created since are included). Built on first
  // use and again whenever the SSU's lists change shape (core::Ssu::shape), so a
  // rule that looks up items per group reads each record's code once, not per look.
  struct ItemEntry {
    int item;
    core::RecordNode* node;
  };
  std::span<const ItemEntry> items(int level) const;
  // The entries of items(level) with an item in first..last, in list order; the
  // span holds until the next items_in call (records added or dropped since do not
  // show in it).
  std::span<const ItemEntry> items_in(int level, int first, int last) const;
  // The first record of the level with that item that is not dropped, or nullptr;
  // the current record does not change.
  core::RecordNode* node_of(int level, int item) const;
  // Makes node current; false and the blank record when it is null or dropped.
  bool at(core::RecordNode* node) const;
  // Records of the level that are not dropped.
  int live_count(int level) const;

 protected:
  core::Ssu* ssu_ = nullptr;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // The lists in() met, packed once and found again by their content.
  mutable std::unordered_map<std::string, CodeList, Hash, std::equal_to<>> lists_;
  // The index of items per list, and the SSU and shape each list's entries are of.
  mutable std::vector<std::vector<ItemEntry>> index_;
  mutable std::vector<uint64_t> index_shape_;
  mutable const core::Ssu* index_ssu_ = nullptr;
  mutable std::vector<ItemEntry> range_;  // what items_in returned last
  // In front of lists_: the list last met at an address (the rules pass constant
  // texts, so one address keeps meaning one list), checked against the list's text
  // before it is used, so a text that reuses an address is found by content instead.
  struct Slot {
    const char* data = nullptr;
    const CodeList* list = nullptr;
  };
  static constexpr size_t kSlots = 512;  // a power of two
  mutable std::vector<Slot> slots_;
  const CodeList& list_of(std::string_view list) const;
};

// A code-validity rule on one level: when the code of `field` is not in `list`
// (a blank code is left alone when blanks_allowed), the field is blanked; with
// nonrep the blanked answer is counted as non-reporting first.
struct CodeRow {
  int rule;
  Field field;
  const CodeList* list;
  bool blanks_allowed;
  bool nonrep;
};

// One row over every record of its level (the rule set has set row.rule).
void run_code_row(RuleKit& kit, const CodeRow& row);

// A rule set as a table: set_rule(rule), then fn(context, arg). arg is what the
// row parametrises (a level, an index into a table of rows).
template <class Ctx>
struct Step {
  int rule;
  void (*fn)(Ctx&, int);
  int arg;
};

template <class Ctx>
void run_steps(Ctx& ctx, core::Ssu& ssu, std::span<const Step<Ctx>> steps) {
  for (const Step<Ctx>& s : steps) {
    ssu.set_rule(s.rule);
    if (s.fn) s.fn(ctx, s.arg);
  }
}

}  // namespace edit
