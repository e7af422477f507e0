/*
 * Reads answer lines from the caller's file and checks them against three shapes: a field written
 * as start(length), a whole count and a decimal number. Each parser first trims blanks and tabs at
 * both ends, plus a CR at the end. It then consumes the text with the digits helper or a character
 * scan, and rejects the answer unless nothing is left over.
 */
#include "tabulate/prompts.h"

#include "core/failure.h"
#include "core/fixed_width.h"

namespace tabulate {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Leading digits of s (at most 9) as a number; the digits are taken off s.
std::optional<int> digits(std::string_view& s) {
  size_t n = 0;
  while (n < s.size() && is_digit(s[n])) ++n;
  // Ten or more digits are rejected rather than risk overflowing int, so 999999999 is the largest
  // value.
  if (n == 0 || n > 9) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < n; ++i) value = value * 10 + (s[i] - '0');
  s.remove_prefix(n);
  return value;
}

}  // namespace

std::string Questions::ask(const char* question) {
  std::fputs(question, stdout);
  std::fflush(stdout);
  std::string answer;
  int c = std::getc(in_);
  // Only input that ends before any character stops the run. An empty line returns an empty
  // answer, and a last line without a line end is still returned.
  if (c == EOF) core::fail(1, kNoAnswer);
  while (c != EOF && c != '\n') {
    // Characters past kMaxAnswer are still read, so the next question starts on the next line.
    if (answer.size() < kMaxAnswer) answer += static_cast<char>(c);
    c = std::getc(in_);
  }
  if (!answer.empty() && answer.back() == '\r') answer.pop_back();
  return answer;
}

std::optional<FieldAnswer> parse_field_answer(std::string_view answer, int max_length) {
  std::string_view s = trimmed(answer);
  std::optional<int> start = digits(s);
  if (!start || s.empty() || s[0] != '(') return std::nullopt;
  s.remove_prefix(1);
  std::optional<int> length = digits(s);
  // s must be exactly ")". For " 12(3) ", trimming and the digits give start 12 and then length 3
  // with nothing after. "12 (3)" fails because a blank follows the start digits.
  if (!length || s != ")") return std::nullopt;
  if (*start < 1 || *length < 1 || *length >= 100 || *length > max_length) return std::nullopt;
  return FieldAnswer{*start, *length};
}

std::optional<int> parse_count_answer(std::string_view answer) {
  std::string_view s = trimmed(answer);
  std::optional<int> n = digits(s);
  if (!n || !s.empty()) return std::nullopt;
  return n;
}

std::optional<double> parse_decimal_answer(std::string_view answer) {
  std::string_view s = trimmed(answer);
  size_t digit_count = 0, points = 0;
  for (char c : s) {
    if (is_digit(c))
      ++digit_count;
    else if (c == '.')
      ++points;
    else
      return std::nullopt;
  }
  // No sign is accepted and a lone "." has no digits, so both "-1" and "." are rejected before
  // parse_real.
  if (digit_count == 0 || points > 1) return std::nullopt;
  return core::parse_real(s);
}

}  // namespace tabulate
