// The generators' random numbers: SplitMix64, so that one seed gives the same bytes
// with every compiler and standard library (no std::*_distribution in the tools).
#pragma once

#include <cstdint>

namespace tools {

class SplitMix64 {
 public:
  explicit SplitMix64(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A whole number in [0, n), n > 0, as the remainder of the next number.
  uint64_t remainder_below(uint64_t n) { return next() % n; }

  // A whole number in [0, n), n > 0, by multiply-high (no division, bias below 2^-40).
  uint64_t scaled_below(uint64_t n) {
    return static_cast<uint64_t>((static_cast<unsigned __int128>(next()) * n) >> 64);
  }

 private:
  uint64_t state_;
};

}  // namespace tools
