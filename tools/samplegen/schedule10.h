// Schedule 10 (employment and unemployment): one clean household at a time, its
// records in the order of the data file (4(5) 31(11) 45(1)), levels 1 to 12 as
// share/round66/s66100.fmt describes them. Planted errors are a later step
// (planting.h); what this writes passes the schedule-10 rules untouched but for
// the few rules that rewrite a field whatever it holds.
#pragma once

#include <memory>

#include "tools/samplegen/frame.h"
#include "tools/samplegen/household.h"

namespace samplegen {

class Schedule10Writer {
 public:
  Schedule10Writer(const Frame& frame, uint64_t seed);
  ~Schedule10Writer();
  Schedule10Writer(const Schedule10Writer&) = delete;
  Schedule10Writer& operator=(const Schedule10Writer&) = delete;

  // Fills `out` with the records of household `number` of segment and SSS (1-based).
  void write(const FsuPlan& fsu, int segment, int sss, int number, Household& out);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace samplegen
