// One fixed-width output line being built: blanks, then fields put by 1-based column.
// No allocation: the line lives in a fixed buffer that is reused for every record.
#pragma once

#include <cstring>
#include <string_view>

#include "core/failure.h"
#include "core/files.h"

namespace samplegen {

class Record {
 public:
  static constexpr int kMax = 200;

  // Starts a new line of `length` blanks.
  void start(int length) {
    length_ = length;
    std::memset(buf_, ' ', static_cast<size_t>(length));
  }

  // Writes text from column col (1-based); the text must fit in the line.
  void text(int col, std::string_view s) {
    check(col, static_cast<int>(s.size()));
    std::memcpy(buf_ + col - 1, s.data(), s.size());
  }
  void ch(int col, char c) {
    check(col, 1);
    buf_[col - 1] = c;
  }
  // v right-aligned in width columns, blank-padded ("%*ld"); zero-padded ("%0*ld").
  void num(int col, int width, long v) { digits(col, width, v, ' '); }
  void zero(int col, int width, long v) { digits(col, width, v, '0'); }

  // Copies columns col..col+width-1 from another record.
  void copy(int col, const Record& from, int from_col, int width) {
    check(col, width);
    std::memcpy(buf_ + col - 1, from.buf_ + from_col - 1, static_cast<size_t>(width));
  }

  std::string_view view() const { return {buf_, static_cast<size_t>(length_)}; }
  char at(int col) const { return buf_[col - 1]; }

  // The line and its line end ("\n" or "\r\n").
  void write(core::OutputFile& out, std::string_view eol) const {
    out.write(view());
    out.write(eol);
  }

 private:
  void check(int col, int width) const {
    if (col < 1 || col - 1 + width > length_)
      core::fail(2, "samplegen: field outside its record\n");
  }
  void digits(int col, int width, long v, char pad) {
    check(col, width);
    char* end = buf_ + col - 1 + width;
    char* p = end;
    bool negative = v < 0;
    unsigned long u =
        negative ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    do {
      if (p == buf_ + col - 1) core::fail(2, "samplegen: value wider than its field\n");
      *--p = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    if (negative) {
      if (p == buf_ + col - 1) core::fail(2, "samplegen: value wider than its field\n");
      *--p = '-';
    }
    while (p > buf_ + col - 1) *--p = pad;
  }

  char buf_[kMax];
  int length_ = 0;
};

}  // namespace samplegen
