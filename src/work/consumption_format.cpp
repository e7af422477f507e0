/*
 * Writes whole numbers into a WorkLine digit by digit instead of through snprintf. put_int and
 * put_whole both reduce the value to a sign and an unsigned magnitude and hand it to put_digits.
 * put_digits builds the digits backwards in a local buffer, then pads on the left with blanks to
 * the width. put_whole falls back to snprintf for values it does not convert itself.
 */
#include "work/consumption_format.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace work {

namespace {

// Appends the sign and the digits of magnitude, right-aligned in width.
void put_digits(WorkLine& line, int width, bool negative, unsigned long long magnitude) {
  char buf[32];
  char* end = buf + sizeof buf;
  char* p = end;
  // The do-while writes "0" for a magnitude of 0.
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (negative) *--p = '-';
  int n = static_cast<int>(end - p);
  if (n < width) line.blanks(static_cast<std::size_t>(width - n));
  line.text(std::string_view(p, static_cast<std::size_t>(n)));
}

}  // namespace

void put_whole(WorkLine& line, int width, double x) {
  // Below 1e15 the rounded value converts exactly to unsigned long long.
  if (std::isfinite(x) && std::fabs(x) < 1e15) {
    double r = std::nearbyint(x);
    put_digits(line, width, std::signbit(r), static_cast<unsigned long long>(std::fabs(r)));
    return;
  }
  char format[16];
  std::snprintf(format, sizeof format, "%%%d.0f", width);
  char buf[400];  // "%.0f" of the largest double is 309 digits
  int n = std::snprintf(buf, sizeof buf, format, x);
  if (n > 0) line.text(std::string_view(buf, static_cast<std::size_t>(n) < sizeof buf ? static_cast<std::size_t>(n) : sizeof buf - 1));
}

void put_int(WorkLine& line, int width, int v) {
  unsigned long long magnitude =
      v < 0 ? static_cast<unsigned long long>(-static_cast<long long>(v)) : static_cast<unsigned long long>(v);
  put_digits(line, width, v < 0, magnitude);
}

}  // namespace work
