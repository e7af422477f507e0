// Fixed-width fields: a field is named by its 1-based start column and its width.
//
// Every reader here stays inside the text it is given: the part of a field that
// lies past the end of a short line reads as blanks.
#pragma once

#include <cstdint>
#include <string_view>

namespace core {

// The part of field (start, width) that lies inside text; shorter than width, or
// empty, when the line is short. Callers treat the missing tail as blanks.
std::string_view field(std::string_view text, int start, int width);

// Copies field (start, width) of src into dst (which has room for width + 1) and
// NUL-terminates it after width characters; the part past the end of src is blanks.
void cut(char* dst, std::string_view src, int start, int width);

// Columns first..last of buf become blanks and a NUL follows column last.
void blank_fill(char* buf, int first, int last);

// True if every character of text is a blank (an empty text is blank).
bool is_blank(std::string_view text);

// True if field (start, width) of text equals value, the part past the end of text
// counting as blanks (value is as wide as the field).
bool field_equals(std::string_view text, int start, int width, std::string_view value);

// Field conversions: leading blanks skipped, optional sign, decimal digits (for the
// real form also a point, a fraction and an exponent); conversion stops at the first
// character that does not fit; no digits gives 0. Decimal only: "inf", "nan" and
// "0x1A" read as 0. Whole numbers are 32-bit and saturate at its limits.
double parse_real(std::string_view text);
int32_t parse_int(std::string_view text);

// The field (start, width) of text converted as above.
double num_at(std::string_view text, int start, int width);
int32_t int_at(std::string_view text, int start, int width);

// 1-based number of the entry of list ("1,2,3,9", entries separated by commas or
// blanks) that equals field (start, width) of record exactly, 0 if none. Two
// separators in a row make an empty entry, which only an empty field equals.
int in_list(std::string_view record, int start, int width, std::string_view list);

}  // namespace core
