/*
 * Reads the table description of a tabulation into break variables and table items. It builds them
 * either from the eight fixed-width lines or from tables already read, applies the same range
 * checks both ways, and stops with the format error on any violation. Both builders give each item
 * an offset equal to the cells of all items before it, so the items fill consecutive runs of a
 * group's cells in their order. cell_offset then turns an item and its two subscripts into an
 * index within that run.
 */
#include "tables/baseinfo.h"

#include <cstdio>

#include "core/failure.h"
#include "core/fixed_width.h"
#include "core/line_reader.h"
#include "tables/print_texts.h"

namespace tables {

namespace {

// Slice i of a line begins at column 10 * i + 1 for names and 5 * i + 1 for numbers, so name 2
// spans columns 21 to 30.
constexpr int kNameSlice = 10;
constexpr int kNumberSlice = 5;
constexpr int kLines = 8;

[[noreturn]] void format_error() { core::fail(-1, text::kBaseInfoFormatError); }

// Name i of a line of names, without its padding; an empty name is refused.
std::string name_at(std::string_view line, int i) {
  std::string_view name = core::field(line, kNameSlice * i + 1, kNameSlice);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.empty()) format_error();
  return std::string(name);
}

int number_at(std::string_view line, int i) {
  return core::int_at(line, kNumberSlice * i + 1, kNumberSlice);
}

int checked(int value, int low, int high) {
  if (value < low || value > high) format_error();
  return value;
}

}  // namespace

BaseInfo BaseInfo::read(std::FILE* file) {
  core::LineReader reader(file);
  std::string lines[kLines];
  std::string_view line;
  bool ended;
  for (std::string& l : lines) {
    // End of input before the eighth line is a format error; each line is taken up to at most
    // kLineCapacity - 1 characters.
    if (!reader.next(line, ended, kLineCapacity - 1)) format_error();
    l.assign(line);
  }
  BaseInfo info;
  const int breaks = checked(number_at(lines[0], 0), 1, kMaxBreaks);
  const int scalars = checked(number_at(lines[0], 1), 0, kMaxCells);
  const int vectors = checked(number_at(lines[0], 2), 0, kMaxCells);
  const int matrices = checked(number_at(lines[0], 3), 0, kMaxCells);
  const int items = scalars + vectors + matrices;
  // All item names share one line: (3000 - 1) / 10 gives 299 slices.
  if (items > (kLineCapacity - 1) / kNameSlice) format_error();  // 299 names a line
  for (int i = 0; i < breaks; ++i)
    info.breaks_.push_back({name_at(lines[1], i), checked(number_at(lines[2], i), 1, 99)});
  for (int i = 0; i < items; ++i) {
    TableItem item;
    item.name = name_at(lines[3], i);
    // Items are numbered scalars first, then vectors, then matrices: with counts 2, 1 and 3, items
    // 0-1 are scalars, 2 is a vector and 3-5 are matrices.
    item.kind = i < scalars             ? TableItem::kScalar
                : i < scalars + vectors ? TableItem::kVector
                                        : TableItem::kMatrix;
    item.dim1 = checked(number_at(lines[5], i), 1, kMaxCells);
    item.dim2 = checked(number_at(lines[6], i), 1, kMaxCells);
    item.decimals = checked(number_at(lines[7], i), 0, 99);
    // A scalar followed by a 3 x 2 matrix gives offsets 0 and 1 and a cell count of 7.
    item.offset = info.cell_count_;
    info.cell_count_ += item.dim1 * item.dim2;
    if (info.cell_count_ > kMaxCells) format_error();
    info.items_.push_back(std::move(item));
  }
  return info;
}

BaseInfo BaseInfo::of(std::vector<BreakVariable> breaks, std::vector<TableItem> items) {
  BaseInfo info;
  checked(static_cast<int>(breaks.size()), 1, kMaxBreaks);
  if (items.size() > static_cast<size_t>((kLineCapacity - 1) / kNameSlice)) format_error();
  for (const BreakVariable& b : breaks) {
    if (b.name.empty()) format_error();
    checked(b.length, 1, 99);
  }
  for (TableItem& item : items) {
    if (item.name.empty()) format_error();
    checked(item.dim1, 1, kMaxCells);
    checked(item.dim2, 1, kMaxCells);
    checked(item.decimals, 0, 99);
    item.offset = info.cell_count_;
    info.cell_count_ += item.dim1 * item.dim2;
    if (info.cell_count_ > kMaxCells) format_error();
  }
  info.breaks_ = std::move(breaks);
  info.items_ = std::move(items);
  return info;
}

std::string BaseInfo::lengths_argument() const {
  std::string out;
  for (const BreakVariable& b : breaks_) out += core::format("%02d", b.length);
  return out;
}

int BaseInfo::find_break(std::string_view name) const {
  for (size_t i = 0; i < breaks_.size(); ++i)
    if (breaks_[i].name == name) return static_cast<int>(i);
  return -1;
}

int BaseInfo::find_item(std::string_view name) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].name == name) return static_cast<int>(i);
  return -1;
}

int BaseInfo::cell_offset(int item, int s1, int s2) const {
  if (item < 0 || item >= static_cast<int>(items_.size())) core::fail(-1, text::kNonBxpVariable);
  const TableItem& t = items_[static_cast<size_t>(item)];
  if (s1 < 1 || s2 < 1 || s1 > t.dim1 || s2 > t.dim2)
    core::fail(
        -1, core::format(text::kSubscriptOutOfRange, item, t.name.c_str(), s1, s2, t.dim1, t.dim2));
  // Cells run with s1 fastest: for offset 10 and dim1 3, cell (2, 2) is 10 + 1 * 3 + 1 = 14.
  return t.offset + (s2 - 1) * t.dim1 + (s1 - 1);
}

}  // namespace tables
