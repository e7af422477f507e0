/*
 * Builds CSV rows one field at a time. Each field is preceded by a comma unless it is the row's
 * first, quoted when needs_quotes asks for it, and copied with valid UTF-8 kept and every other
 * byte recoded from Latin-1.
 */
#include "tables/csv.h"

#include <cstdio>

namespace tables {

namespace {

// Length of the valid UTF-8 sequence at text[i] (1 to 4), or 0 when the bytes
// there are not one (overlong forms, surrogates and code points above U+10FFFF
// included).
size_t utf8_length(std::string_view text, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  size_t n;
  unsigned min_second = 0x80, max_second = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    // The narrowed second-byte ranges after E0, ED, F0 and F4 reject overlong forms, surrogates
    // and code points above U+10FFFF; lead bytes 80 to C1 and F5 to FF fail outright.
    if (c == 0xE0) min_second = 0xA0;
    if (c == 0xED) max_second = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) min_second = 0x90;
    if (c == 0xF4) max_second = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is not valid.
  if (i + n > text.size()) return 0;
  if (byte(i + 1) < min_second || byte(i + 1) > max_second) return 0;
  for (size_t k = 2; k < n; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return n;
}

bool needs_quotes(std::string_view text) {
  if (text.empty()) return false;
  if (text.front() == ' ' || text.back() == ' ') return true;
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

}  // namespace

std::string csv_name(const std::string& print_file) { return print_file + ".csv"; }

void CsvRow::field(std::string_view text) {
  if (fields_++ > 0) row_ += ',';
  const bool quoted = needs_quotes(text);
  if (quoted) row_ += '"';
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"') {
      row_ += "\"\"";
      ++i;
      continue;
    }
    size_t n = utf8_length(text, i);
    if (n > 0) {
      row_.append(text.substr(i, n));
      i += n;
    } else {  // a Latin-1 byte: two bytes of UTF-8
      // For example, byte 0xE9 becomes 0xC3 0xA9.
      const unsigned char b = static_cast<unsigned char>(c);
      row_ += static_cast<char>(0xC0 | (b >> 6));
      row_ += static_cast<char>(0x80 | (b & 0x3F));
      ++i;
    }
  }
  if (quoted) row_ += '"';
}

void CsvRow::field(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  field(std::string_view(text));
}

// Each call appends another line feed, so a row is ended once and cleared before reuse.
const std::string& CsvRow::end() {
  row_ += '\n';
  return row_;
}

}  // namespace tables
