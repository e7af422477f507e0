// Fast forms of the two printf formats the schedule-1.0 work records use most:
// "%W.0f" (a real number rounded to a whole number) and "%Wd", appended to a
// WorkLine with the same bytes as snprintf would give.
//
// put_whole rounds with nearbyint in the default rounding mode (to nearest, ties to
// even), which is what printf does with the exact binary value; a result of 0 from
// a negative value is written "-0", as printf writes it. Values of 1e15 or more, and
// infinities and NaNs, go through snprintf itself. Widths are minimum widths.
// (Candidates for work_file.h's WorkLine, which every builder could use.)
#pragma once

#include <cstddef>
#include <string_view>

#include "work/work_file.h"

namespace work {

// As line.put("%<width>.0f", x); width 0 is "%.0f".
void put_whole(WorkLine& line, int width, double x);
// As line.put("%<width>d", v); width 0 is "%d".
void put_int(WorkLine& line, int width, int v);

// A WorkLine whose every append returns it, with whole() and integer() for the two
// formats above, so that a record reads as one chain of its fields.
class ConsumptionLine : public WorkLine {
 public:
  ConsumptionLine& field(std::string_view record, int start, int width) {
    WorkLine::field(record, start, width);
    return *this;
  }
  ConsumptionLine& text(std::string_view s) {
    WorkLine::text(s);
    return *this;
  }
  ConsumptionLine& blanks(std::size_t n) {
    WorkLine::blanks(n);
    return *this;
  }
  ConsumptionLine& whole(int width, double x) {
    put_whole(*this, width, x);
    return *this;
  }
  ConsumptionLine& integer(int width, int v) {
    put_int(*this, width, v);
    return *this;
  }
};

}  // namespace work
