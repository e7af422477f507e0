// Fixed-width fields: a field is named by its 1-based start column and its width.
//
// Every reader here stays inside the text it is given: the part of a field that
// lies past the end of a short line reads as blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace core {

// A field of a record: 1-based start column and width (width 0: no such field).
struct ColumnSpan {
  int start = 1;
  int width = 0;
};

// The part of field (start, width) that lies inside text; shorter than width, or
// empty, when the line is short. Callers treat the missing tail as blanks.
// (Inline, as is_blank, parse_int and int_at: the rule sets call them per field.)
inline std::string_view field(std::string_view text, int start, int width) {
  if (start < 1 || width <= 0) return {};
  size_t from = static_cast<size_t>(start - 1);
  if (from >= text.size()) return {};
  size_t n = text.size() - from;
  if (n > static_cast<size_t>(width)) n = static_cast<size_t>(width);
  return std::string_view(text.data() + from, n);
}

// Copies field (start, width) of src into dst (which has room for width + 1) and
// NUL-terminates it after width characters; the part past the end of src is blanks.
// A field of up to 16 characters inside src is copied inline (record loops cut
// every field of every record).
void cut_any(char* dst, std::string_view src, int start, int width);
inline void cut(char* dst, std::string_view src, int start, int width) {
  if (start >= 1 && width >= 0 && width <= 16 &&
      static_cast<size_t>(start - 1) + static_cast<size_t>(width) <= src.size()) {
    const char* from = src.data() + (start - 1);
    if (width >= 8) {  // two 8-byte copies that meet or overlap
      std::memcpy(dst, from, 8);
      std::memcpy(dst + width - 8, from + width - 8, 8);
    } else if (width >= 4) {
      std::memcpy(dst, from, 4);
      std::memcpy(dst + width - 4, from + width - 4, 4);
    } else if (width > 0) {  // 1 to 3 characters: first, middle and last
      dst[0] = from[0];
      dst[width / 2] = from[width / 2];
      dst[width - 1] = from[width - 1];
    }
    dst[width] = '\0';
    return;
  }
  cut_any(dst, src, start, width);
}

// Columns first..last of buf become blanks and a NUL follows column last.
void blank_fill(char* buf, int first, int last);

// True if every character of text is a blank (an empty text is blank).
inline bool is_blank(std::string_view text) {
  for (char c : text)
    if (c != ' ') return false;
  return true;
}

// True if field (start, width) of text equals value, the part past the end of text
// counting as blanks (value is as wide as the field).
bool field_equals(std::string_view text, int start, int width, std::string_view value);

// Field conversions: leading blanks skipped, optional sign, decimal digits (for the
// real form also a point, a fraction and an exponent); conversion stops at the first
// character that does not fit; no digits gives 0. Decimal only: "inf", "nan" and
// "0x1A" read as 0. Whole numbers are 32-bit and saturate at its limits.
// parse_real's common case, a whole number of up to 15 digits after blanks and a
// sign, is converted inline; parse_real_any converts every form.
double parse_real_any(std::string_view text);
inline double parse_real(std::string_view text) {
  const char* p = text.data();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && p[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (p[i] == '+' || p[i] == '-')) negative = p[i++] == '-';
  size_t k = i;
  int64_t whole = 0;
  while (k < n && k - i < 16 && p[k] >= '0' && p[k] <= '9') whole = whole * 10 + (p[k++] - '0');
  if (k > i && k - i <= 15 &&
      (k == n || (p[k] != '.' && p[k] != 'e' && p[k] != 'E' && !(p[k] >= '0' && p[k] <= '9'))))
    return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
  return parse_real_any(text);
}
inline int32_t parse_int(std::string_view text) {
  size_t i = 0, n = text.size();
  if (n - 1 < 9) {  // 1 to 9 characters, all digits: the common field
    uint32_t v = 0;
    while (i < n && static_cast<unsigned>(text[i] - '0') < 10) v = v * 10 + static_cast<uint32_t>(text[i++] - '0');
    if (i == n) return static_cast<int32_t>(v);
    i = 0;
  }
  while (i < n && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
  int64_t value = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

// The field (start, width) of text converted as above.
inline double num_at(std::string_view text, int start, int width) {
  return parse_real(field(text, start, width));
}
inline int32_t int_at(std::string_view text, int start, int width) {
  return parse_int(field(text, start, width));
}

// 1-based number of the entry of list ("1,2,3,9", entries separated by commas or
// blanks) that equals field (start, width) of record exactly, 0 if none. Two
// separators in a row make an empty entry, which only an empty field equals.
int in_list(std::string_view record, int start, int width, std::string_view list);

// Compares field f of two records as texts (byte values, < 0, 0, > 0 as memcmp),
// the part past a short record's end reading as blanks. Records that hold the
// whole field are compared in place, the common case.
inline int compare_field(std::string_view a, std::string_view b, ColumnSpan f) {
  if (f.start < 1 || f.width <= 0) return 0;
  const size_t from = static_cast<size_t>(f.start - 1), end = from + static_cast<size_t>(f.width);
  if (a.size() >= end && b.size() >= end) return std::memcmp(a.data() + from, b.data() + from, static_cast<size_t>(f.width));
  for (size_t i = from; i < end; ++i) {
    unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
    unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

}  // namespace core
