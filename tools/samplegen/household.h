// The records of one household (or one FSU) while they are built and planted: fixed
// 126-character lines held in a vector that is reused from one household to the
// next, so that no allocation happens once it has grown to the largest household.
// Columns are 1-based, as everywhere in the suite.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/files.h"

namespace samplegen {

constexpr int kRecordLength = 126;

// One data line of 126 characters.
struct Line {
  char text[kRecordLength];

  std::string_view at(int col, int width) const {
    check(col, width);
    return {text + col - 1, static_cast<size_t>(width)};
  }
  char ch(int col) const { return at(col, 1)[0]; }
  // The field read as a whole number: blanks skipped, other characters stop it.
  long number(int col, int width) const {
    long v = 0;
    for (char c : at(col, width))
      if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
    return v;
  }
  void put(int col, std::string_view s) {
    check(col, static_cast<int>(s.size()));
    std::memcpy(text + col - 1, s.data(), s.size());
  }
  void put(int col, char c) { put(col, std::string_view(&c, 1)); }
  void blank(int col, int width) {
    check(col, width);
    std::memset(text + col - 1, ' ', static_cast<size_t>(width));
  }
  // v right-aligned in width columns, blank-padded; fails when it does not fit.
  void put_number(int col, int width, long v) {
    check(col, width);
    char* p = text + col - 1 + width;
    unsigned long u = v < 0 ? 0 : static_cast<unsigned long>(v);
    do {
      if (p == text + col - 1) core::fail(2, "samplegen: value wider than its field\n");
      *--p = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    while (p > text + col - 1) *--p = ' ';
  }
  int level() const { return static_cast<int>(number(35, 2)); }
  int item() const { return static_cast<int>(number(37, 5)); }
  std::string_view view() const { return {text, kRecordLength}; }

 private:
  static void check(int col, int width) {
    if (col < 1 || col - 1 + width > kRecordLength)
      core::fail(2, "samplegen: field outside its record\n");
  }
};

class Household {
 public:
  void clear() { size_ = 0; }
  int size() const { return size_; }
  Line& operator[](int i) { return lines_[static_cast<size_t>(i)]; }
  const Line& operator[](int i) const { return lines_[static_cast<size_t>(i)]; }

  // Appends a copy of text (126 characters).
  void add(std::string_view text) {
    if (static_cast<size_t>(size_) == lines_.size()) lines_.emplace_back();
    std::memcpy(lines_[static_cast<size_t>(size_)].text, text.data(), kRecordLength);
    ++size_;
  }
  // Index of the first record of (level, item) from index `from`, or -1.
  int find(int level, int item, int from = 0) const {
    for (int i = from; i < size_; ++i)
      if (lines_[static_cast<size_t>(i)].level() == level &&
          lines_[static_cast<size_t>(i)].item() == item)
        return i;
    return -1;
  }
  // Removes record i; inserts a copy of line before index i (i == size appends).
  void remove(int i) {
    std::copy(lines_.begin() + i + 1, lines_.begin() + size_, lines_.begin() + i);
    --size_;
  }
  void insert(int i, const Line& line) {
    Line copy = line;
    add(copy.view());
    std::rotate(lines_.begin() + i, lines_.begin() + size_ - 1, lines_.begin() + size_);
  }
  // Index at which a record of (level, item) keeps the file sorted by 31(11).
  int place_of(int level, int item) const {
    int i = 0;
    while (i < size_ && (lines_[static_cast<size_t>(i)].level() < level ||
                         (lines_[static_cast<size_t>(i)].level() == level &&
                          lines_[static_cast<size_t>(i)].item() <= item)))
      ++i;
    return i;
  }
  void write(core::OutputFile& out) const {
    for (int i = 0; i < size_; ++i) {
      out.write(lines_[static_cast<size_t>(i)].view());
      out.put('\n');
    }
  }

 private:
  std::vector<Line> lines_;
  int size_ = 0;
};

}  // namespace samplegen
