// The generator's own random numbers: SplitMix64 (tools/common), so that one seed
// gives the same bytes with every compiler and standard library.
#pragma once

#include <cstdint>

#include "tools/common/splitmix64.h"

namespace samplegen {

class Random : public tools::SplitMix64 {
 public:
  using SplitMix64::SplitMix64;

  // A whole number in [0, n), n > 0.
  int below(int n) { return static_cast<int>(scaled_below(static_cast<uint64_t>(n))); }

  // A whole number in [lo, hi].
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }

  // True with probability per_mille / 1000.
  bool chance(int per_mille) { return below(1000) < per_mille; }

  // An index into weights[0..n-1], drawn in proportion to the weights.
  int pick(const int* weights, int n) {
    int total = 0;
    for (int i = 0; i < n; ++i) total += weights[i];
    int r = below(total);
    for (int i = 0; i < n; ++i) {
      if (r < weights[i]) return i;
      r -= weights[i];
    }
    return n - 1;
  }
};

}  // namespace samplegen
