// The generator's own random numbers: SplitMix64, so that one seed gives the same
// bytes with every compiler and standard library (no std::*_distribution here).
#pragma once

#include <cstdint>

namespace samplegen {

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A whole number in [0, n), n > 0 (multiply-high: no division, bias below 2^-40).
  int below(int n) {
    return static_cast<int>((static_cast<unsigned __int128>(next()) * static_cast<uint64_t>(n)) >>
                            64);
  }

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

 private:
  uint64_t state_;
};

}  // namespace samplegen
