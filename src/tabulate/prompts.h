// The questions that the pooled-sample and standard-error first passes ask before
// they read the DEF file, and the checking of the answers.
//
// A question is printed on standard output as written (no line end) and flushed;
// the answer is the next line of the answer file (standard input), read through
// the file's own buffer so that several answers can be fed from one file. A line
// end (LF or CR LF) ends the answer; an answer longer than kMaxAnswer characters is
// cut there, the rest of its line is passed over. When the input ends before a
// line was read, the run stops with kNoAnswer (status 1): never a wait or a loop.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace tabulate {

inline constexpr const char* kNoAnswer = "Input ended before an answer was given\n";  // 1

// A field as the questions ask for it: start(length), both 1-based.
struct FieldAnswer {
  int start = 0;
  int length = 0;
};

class Questions {
 public:
  static constexpr size_t kMaxAnswer = 256;

  // Answers are read from in, which stays the caller's.
  explicit Questions(std::FILE* in) : in_(in) {}

  // Prints the question and returns the answer line (without its line end).
  std::string ask(const char* question);

 private:
  std::FILE* in_;
};

// An answer written as digits "(" digits ")" (blanks before and after allowed), both
// numbers at least 1 and the length below 100 and at most `max_length` (the longest
// field a variable can hold); nullopt for anything else.
std::optional<FieldAnswer> parse_field_answer(std::string_view answer, int max_length);

// A whole number of digits (blanks before and after allowed), at most 9 digits.
std::optional<int> parse_count_answer(std::string_view answer);

// A decimal number (digits with at most one ".", blanks before and after allowed).
std::optional<double> parse_decimal_answer(std::string_view answer);

}  // namespace tabulate
