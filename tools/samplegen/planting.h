// Planting errors: the step after a clean household is built and before it is
// written. A household drawn for an error (with the chance the round asks for)
// gets one error, of the next kind in a fixed cycle that applies to it, so that a
// round with enough planted households carries every kind. Each kind is made to be
// found and corrected by one rule of the schedule's edit program (or by the
// imputation, the price culling or the duplicate test), and each planted error is
// written to the manifest.
#pragma once

#include <cstdint>

#include "tools/samplegen/household.h"
#include "tools/samplegen/manifest.h"
#include "tools/samplegen/prng.h"

namespace samplegen {

class Planter {
 public:
  // schedule: 10 for schedule 10; 1 or 2 for schedule 1.0 type 1 or type 2.
  Planter(int schedule, const char* file, uint64_t seed, int per_mille, Manifest& manifest);

  // Plants an error into the household when it is drawn for one; true if planted.
  bool plant(Household& hh);

  // The number of kinds of error this planter cycles through.
  int kinds() const;

  struct Context;

 private:
  int schedule_;
  const char* file_;
  Random rng_;
  int per_mille_;
  Manifest& manifest_;
  int next_ = 0;
};

}  // namespace samplegen
