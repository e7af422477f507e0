/*
 * Tests fields against code lists and indexes an SSU's records by item for the rules. CodeList
 * splits a list text into entries and packs each entry of up to eight characters into one integer,
 * so a short field is matched by integer comparison. RuleKit keeps one CodeList per list text,
 * found through a small table keyed by the text's address. It also keeps per-level item indexes
 * that are rebuilt only when the SSU's shape changes. run_code_row blanks the fields whose value
 * is not in their list.
 */
#include "edit/rule_kit.h"

namespace edit {

namespace {

constexpr int kPackedWidth = 8;

// "12" packs to 0x3132; leading zero bytes vanish, so each entry keeps its width beside the value.
uint64_t packed(std::string_view text) {
  uint64_t v = 0;
  for (char c : text) v = v << 8 | static_cast<unsigned char>(c);
  return v;
}

}  // namespace

CodeList::CodeList(std::string_view text) : text_(text) {
  // Entries end at a blank, a comma or the end of the text (core::in_list); an
  // empty entry only equals an empty field, which no rule tests.
  size_t start = 0;
  // The pass up to i == size closes the last entry. "01,,2" gives "01" and "2": the empty entry
  // between the commas is skipped, as is any entry longer than eight characters.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\0') continue;
    size_t n = i - start;
    if (n > 0 && n <= kPackedWidth)
      entries_.push_back({packed(text.substr(start, n)), static_cast<int>(n)});
    start = i + 1;
  }
}

// A blank or empty field is never in a list, whatever the list holds.
bool CodeList::has(std::string_view field) const {
  return !field.empty() && !core::is_blank(field) && has_code(field);
}

bool CodeList::has_code(std::string_view field) const {
  // Too long to pack, so the field is copied into a record of its own and checked against columns
  // 1..size with in_list.
  if (field.size() > static_cast<size_t>(kPackedWidth)) {
    std::string record(field);
    return core::in_list(record, 1, static_cast<int>(field.size()), text_) > 0;
  }
  uint64_t v = packed(field);
  int w = static_cast<int>(field.size());
  for (const Entry& e : entries_)
    if (e.packed == v && e.width == w) return true;
  return false;
}

// Blanks are allowed; any other character that is not a digit makes the field bad.
bool RuleKit::bad_chars(int col, int width) const {
  for (char c : txt(col, width))
    if (c != ' ' && (c < '0' || c > '9')) return true;
  return false;
}

bool RuleKit::in(int col, int width, std::string_view list) const {
  std::string_view t = txt(col, width);
  if (core::is_blank(t)) return false;
  const CodeList& codes = list_of(list);
  // A field cut short by the record's end compares as if blank-padded.
  if (static_cast<int>(t.size()) < width) {
    std::string padded(t);
    padded.resize(width, ' ');
    return codes.has_code(padded);
  }
  return codes.has_code(t);
}

const CodeList& RuleKit::list_of(std::string_view list) const {
  if (slots_.empty()) slots_.resize(kSlots);
  auto address = reinterpret_cast<uintptr_t>(list.data());
  // A hit needs both the same address and the same text, because another list could later sit at a
  // reused address.
  Slot& slot = slots_[(address ^ address >> 9) & (kSlots - 1)];
  if (slot.data == list.data() && slot.list->text() == list) return *slot.list;
  auto it = lists_.find(list);
  if (it == lists_.end()) it = lists_.emplace(std::string(list), CodeList(list)).first;
  slot = {list.data(), &it->second};
  return it->second;
}

std::span<const RuleKit::ItemEntry> RuleKit::items(int level) const {
  if (level < 0 || level >= ssu_->list_count()) return {};
  size_t list = static_cast<size_t>(level);
  // The index is reset when the kit moves to another SSU or the level count changes.
  if (index_ssu_ != ssu_ || index_.size() != static_cast<size_t>(ssu_->list_count())) {
    index_.resize(static_cast<size_t>(ssu_->list_count()));
    index_shape_.assign(index_.size(), 0);
    index_ssu_ = ssu_;
    for (std::vector<ItemEntry>& entries : index_) entries.clear();
  }
  std::vector<ItemEntry>& entries = index_[list];
  // Shape 0 is a fresh SSU with no records: an empty index is right for it.
  if (index_shape_[list] != ssu_->shape()) {
    entries.clear();  // keeps its capacity: no allocation once the lists stop growing
    for (core::RecordNode& node : ssu_->records(level))
      if (node.status != core::kDropped) entries.push_back({ssu_->item_of(node.text), &node});
    index_shape_[list] = ssu_->shape();
  }
  return entries;
}

std::span<const RuleKit::ItemEntry> RuleKit::items_in(int level, int first, int last) const {
  // range_ is reused, so the span returned is only valid until the next call.
  range_.clear();
  for (const ItemEntry& e : items(level))
    if (e.item >= first && e.item <= last) range_.push_back(e);
  return range_;
}

core::RecordNode* RuleKit::node_of(int level, int item) const {
  for (const ItemEntry& e : items(level))
    if (e.item == item) return e.node;
  return nullptr;
}

bool RuleKit::at(core::RecordNode* node) const {
  if (node && node->status != core::kDropped) {
    ssu_->select(*node);
    return true;
  }
  ssu_->find(0, -1);  // no such record: the current record is the blank record
  return false;
}

// Counts only non-dropped records, through the cached index.
int RuleKit::live_count(int level) const { return static_cast<int>(items(level).size()); }

void run_code_row(RuleKit& kit, const CodeRow& row) {
  // Each record of the level keeps a listed code, or a blank where blanks are allowed; any other
  // value is blanked and, for nonrep rows, counted first.
  kit.each(row.field.level, [&](core::RecordNode&) {
    if (kit.in(row.field, *row.list)) return;
    if (row.blanks_allowed && kit.blank(row.field)) return;
    if (row.nonrep) kit.ssu().count_nonrep();
    kit.blank_out(row.field);
  });
}

}  // namespace edit
