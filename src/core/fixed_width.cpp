#include "core/fixed_width.h"

#include <charconv>
#include <cfloat>
#include <cstring>
#include <limits>

namespace core {

void cut_any(char* dst, std::string_view src, int start, int width) {
  if (width < 0) width = 0;
  std::string_view part = field(src, start, width);
  if (!part.empty()) std::memcpy(dst, part.data(), part.size());
  std::memset(dst + part.size(), ' ', static_cast<size_t>(width) - part.size());
  dst[width] = '\0';
}

void blank_fill(char* buf, int first, int last) {
  if (first < 1) first = 1;
  if (last >= first) std::memset(buf + first - 1, ' ', static_cast<size_t>(last - first + 1));
  buf[last > 0 ? last : 0] = '\0';
}

bool field_equals(std::string_view text, int start, int width, std::string_view value) {
  std::string_view part = field(text, start, width);
  if (value.size() != static_cast<size_t>(width)) return false;
  if (value.substr(0, part.size()) != part) return false;
  return is_blank(value.substr(part.size()));
}

namespace {

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Skips leading white space and a sign; returns the position of what follows.
size_t skip_sign(std::string_view text, bool& negative) {
  size_t i = 0;
  while (i < text.size() && is_space(text[i])) ++i;
  negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  return i;
}

}  // namespace

double parse_real_any(std::string_view text) {
  bool negative;
  size_t i = skip_sign(text, negative);
  std::string_view rest = text.substr(i);
  // Fast path: up to 15 digits not followed by a point or an exponent are a whole
  // number that a double holds exactly (the common case of work-file fields).
  {
    size_t k = 0;
    int64_t whole = 0;
    while (k < rest.size() && k < 16 && is_digit(rest[k])) whole = whole * 10 + (rest[k++] - '0');
    if (k > 0 && k <= 15 &&
        (k == rest.size() || (rest[k] != '.' && rest[k] != 'e' && rest[k] != 'E' &&
                              !is_digit(rest[k]))))
      return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
  }
  // Only a decimal number may follow: a digit, or a point and a digit.
  if (rest.empty()) return 0;
  if (!is_digit(rest[0]) && !(rest[0] == '.' && rest.size() > 1 && is_digit(rest[1]))) return 0;
  double value = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value,
                                   std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Decide by the exponent's sign whether the value was huge or tiny.
    std::string_view digits(rest.data(), static_cast<size_t>(end - rest.data()));
    size_t e = digits.find_first_of("eE");
    bool tiny = e != std::string_view::npos && e + 1 < digits.size() && digits[e + 1] == '-';
    value = tiny ? 0.0 : DBL_MAX;
  } else if (ec != std::errc()) {
    value = 0;
  }
  return negative ? -value : value;
}

namespace {

bool is_separator(char c) { return c == ' ' || c == ',' || c == '\0'; }

// in_list, character by character (any field, including one that holds a separator
// or lies partly past the record's end).
int in_list_general(std::string_view record, int start, int width, std::string_view list) {
  std::string_view value = field(record, start, width);
  // A field partly past the end of the record is compared as blank-padded.
  size_t padded = width > 0 ? static_cast<size_t>(width) : 0;
  int count = 0;
  size_t entry_start = 0;
  for (size_t i = 0; i <= list.size(); ++i) {
    char c = i < list.size() ? list[i] : '\0';
    if (c != ' ' && c != ',' && c != '\0') continue;
    ++count;
    // The entry equals the field when it is as wide and equal character by
    // character, the field's missing tail counting as blanks (no library call: lists
    // are short and tested very often).
    if (i - entry_start == padded) {
      size_t k = 0;
      while (k < padded && list[entry_start + k] == (k < value.size() ? value[k] : ' ')) ++k;
      if (k == padded) return count;
    }
    entry_start = i + 1;
    if (c == '\0') break;
  }
  return 0;
}

}  // namespace

int in_list(std::string_view record, int start, int width, std::string_view list) {
  std::string_view value = field(record, start, width);
  if (width <= 0 || value.size() != static_cast<size_t>(width))
    return in_list_general(record, start, width, list);
  for (char c : value)
    if (is_separator(c)) return in_list_general(record, start, width, list);
  // The field holds no separator, so an entry equals it when the list holds the
  // field's characters at the entry's start and a separator (or the end) after them.
  const size_t w = value.size();
  if (const void* nul = std::memchr(list.data(), '\0', list.size()))  // a NUL ends the list
    list = list.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - list.data()));
  const size_t n = list.size();
  int count = 1;
  for (size_t p = 0;;) {
    if (p + w <= n && (p + w == n || is_separator(list[p + w]))) {
      size_t k = 0;
      while (k < w && list[p + k] == value[k]) ++k;
      if (k == w) return count;
    }
    while (p < n && !is_separator(list[p])) ++p;
    if (p >= n) return 0;
    ++p;
    ++count;
  }
}

}  // namespace core
