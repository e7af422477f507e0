// accgen SEED MEGABYTES [CELLS]: writes accumulation-like records to standard output
// for the keyorder benchmark (not a deliverable).
//
// A record is a break key of three break variables of lengths 2, 3 and 4 (digits,
// now and then all "Z" as a rolled-up group has), a 3-digit line number and CELLS
// cells of "%32.10f" (10 by default), then LF: 9 + 3 + 32 x CELLS + 1 bytes. Groups
// of 1 to 4 lines (001, 002, ...) with random break keys follow each other until
// MEGABYTES megabytes are written. The key area (columns 1 to 12) holds no blank.
// The same SEED gives the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/common/splitmix64.h"

namespace {

constexpr const char* kUsage =
    "Usage: accgen SEED MEGABYTES [CELLS]\n"
    "Writes accumulation-like records (break key 2+3+4, line number, CELLS cells of\n"
    "\"%32.10f\", LF) to standard output until MEGABYTES megabytes are written.\n";

// Numbers in [0, n) as remainders of SplitMix64 numbers.
class Random : public tools::SplitMix64 {
 public:
  using SplitMix64::SplitMix64;
  unsigned below(unsigned n) { return static_cast<unsigned>(remainder_below(n)); }
};

// A break variable's text: a number of width digits below limit, or all "Z" one time in 16.
void break_text(char* out, int width, unsigned limit, Random& random) {
  if (random.below(16) == 0) {
    std::memset(out, 'Z', static_cast<size_t>(width));
    return;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*u", width, 1 + random.below(limit));
  std::memcpy(out, buf, static_cast<size_t>(width));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, argc == 2 ? stdout : stderr);
    return argc == 2 ? 0 : 1;
  }
  Random random(std::strtoull(argv[1], nullptr, 10));
  const uint64_t limit = std::strtoull(argv[2], nullptr, 10) << 20;
  const int cells = argc == 4 ? std::atoi(argv[3]) : 10;
  if (cells < 1 || cells > 250) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  const size_t length = 9 + 3 + 32 * static_cast<size_t>(cells) + 1;
  std::vector<char> record(length + 64);
  static char out_buf[1 << 20];
  std::setvbuf(stdout, out_buf, _IOFBF, sizeof out_buf);
  uint64_t written = 0;
  while (written < limit) {
    char key[9];
    break_text(key, 2, 36, random);
    break_text(key + 2, 3, 250, random);
    break_text(key + 5, 4, 3000, random);
    unsigned lines = 1 + random.below(4);
    for (unsigned line = 1; line <= lines && written < limit; ++line) {
      std::memcpy(record.data(), key, 9);
      std::snprintf(record.data() + 9, 4, "%03u", line);
      char* cell = record.data() + 12;
      for (int c = 0; c < cells; ++c, cell += 32) {
        double value = static_cast<double>(random.next() % 100000000) / 100.0;
        std::snprintf(cell, 33, "%32.10f", value);
      }
      record[length - 1] = '\n';
      std::fwrite(record.data(), 1, length, stdout);
      written += length;
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
