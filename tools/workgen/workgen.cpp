// workgen SEED RECORDS: writes member-like work records (W1) to standard output, for
// the tabulation demo (share/round66/demo/demo.wrk) and the first-pass benchmark.
// Not a deliverable. The same SEED and RECORDS give the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/common/splitmix64.h"

namespace {

// Printed to standard output for --help and to standard error for any other wrong argument list.
// The field widths add up to 49 characters: 2+5+1+2+2+1+2+2+3+3+10+1+3+2+8+2.
constexpr const char* kHelp =
    "Usage: workgen SEED RECORDS\n"
    "Writes RECORDS member-like work records to standard output, 49 characters and LF\n"
    "each, sorted by sector and state (the demo's break variables):\n"
    "   1(2)  \"W1\"                   18(3)  KVQ: FSUs of the sub-sample, \"%3d\"\n"
    "   3(5)  FSU                     21(3)  NSC: FSUs of both sub-samples, \"%3d\"\n"
    "   8(1)  sector, 1 or 2          24(10) MULT: 100 x multiplier, \"%10.0f\"\n"
    "   9(2)  state, 01 to 05         34(1)  sex, 1 or 2 (9: a bad record, 1 in 64)\n"
    "  11(2)  stratum                 35(3)  age, \"%3d\" (now and then above 99)\n"
    "  13(1)  sub-sample, 1 or 2      38(2)  activity status code\n"
    "  14(2)  household               40(8)  weekly wage, \"%8.0f\"\n"
    "  16(2)  member                  48(2)  general education, \"%02d\"\n"
    "The records of a (sector, state) cell follow each other, cells in ascending order,\n"
    "RECORDS / 10 records to a cell; a FSU has 2 to 6 households of 1 to 8 members.\n"
    "In a stratum NSC is twice KVQ (both sub-samples surveyed) except one stratum in\n"
    "five, where NSC equals KVQ.\n";

// Numbers in [0, n) as remainders of SplitMix64 numbers.
class Random : public tools::SplitMix64 {
 public:
  using SplitMix64::SplitMix64;
  // Narrows the remainder back to int. Every caller passes a small positive constant, so the
  // result fits.
  int below(int n) { return static_cast<int>(remainder_below(static_cast<uint64_t>(n))); }
};

constexpr int kSectors = 2;
constexpr int kStates = 5;
constexpr int kStrata = 3;

// An activity status code fitting the age.
int status_for(int age, Random& random) {
  // Repeated codes weight the draw. For example, 11, 31 and 51 each come up 2 times in 16. The
  // counts passed to below() must equal these array sizes.
  static const int kAdult[] = {11, 11, 12, 21, 31, 31, 41, 51, 51, 81, 91, 92, 93, 94, 95, 97};
  static const int kChild[] = {91, 91, 91, 93, 97};
  if (age < 15) return kChild[random.below(5)];
  return kAdult[random.below(16)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argc != 3) {
    std::fputs(kHelp, stderr);
    return 1;
  }
  // All randomness comes from this one generator in a fixed call order. Adding, removing or
  // reordering any draw changes every later record for the same SEED.
  Random random(std::strtoull(argv[1], nullptr, 10));
  const long long records = std::strtoll(argv[2], nullptr, 10);
  if (records < 0) {
    std::fputs(kHelp, stderr);
    return 1;
  }
  // Static, so the buffer is still valid when the final flush runs.
  static char out_buf[1 << 20];
  std::setvbuf(stdout, out_buf, _IOFBF, sizeof out_buf);

  const int cells = kSectors * kStates;
  long long fsu_serial = 0;
  for (int cell = 0; cell < cells; ++cell) {
    // For example, cell 7 gives sector 2 and state 3, since 7 / 5 = 1 and 7 % 5 = 2.
    const int sector = 1 + cell / kStates;
    const int state = 1 + cell % kStates;
    // With RECORDS 23 and 10 cells, each cell gets 2 records and cells 0 to 2 get one more, so the
    // quotas sum to RECORDS.
    long long quota = records / cells + (cell < records % cells ? 1 : 0);
    // Stratum figures: KVQ FSUs per sub-sample, NSC in both.
    int kvq[kStrata], nsc[kStrata];
    for (int s = 0; s < kStrata; ++s) {
      kvq[s] = 2 + random.below(5);
      // One stratum in five keeps NSC equal to KVQ; the others double it.
      nsc[s] = random.below(5) == 0 ? kvq[s] : 2 * kvq[s];
    }
    for (long long fsu_in_cell = 0; quota > 0; ++fsu_in_cell) {
      // FSU numbers stay five digits, wrapping back to 10000 after 99999.
      const int fsu = 10000 + static_cast<int>(fsu_serial++ % 90000);
      // The stratum moves on every 4 FSUs: FSUs 0–3 go to stratum 1, 4–7 to 2, 8–11 to 3, and 12
      // starts again at 1.
      const int stratum = 1 + static_cast<int>(fsu_in_cell / 4 % kStrata);
      const int subsample = 1 + static_cast<int>(fsu_in_cell % 2);
      // The multiplier lies between 150.00 and 2499.99, so MULT lies between 15000 and 249999 and
      // fits 10 columns.
      const double mult = 100.0 * (150 + random.below(235000) / 100.0);
      const int households = 2 + random.below(5);
      // Once the quota runs out, the loop stops inside a household, so a cell's last FSU may be
      // cut short.
      for (int hh = 1; hh <= households && quota > 0; ++hh) {
        const int members = 1 + random.below(8);
        for (int m = 1; m <= members && quota > 0; ++m, --quota) {
          int sex = 1 + random.below(2);
          // The sex draw is taken even when it is replaced by 9, which keeps the sequence of draws
          // the same.
          if (random.below(64) == 0) sex = 9;
          // Head and spouse are adults; of the other members most are children.
          int age = m <= 2 ? 18 + random.below(60)
                           : (random.below(10) < 6 ? random.below(18) : random.below(90));
          if (random.below(100) == 0) age = 100 + random.below(10);
          const int status = status_for(age, random);
          double wage = 0;
          // Only codes 31, 41 and 51 always get a wage (300 to 4999). Code 81 gets a small wage
          // one time in four.
          if (status == 31 || status == 41 || status == 51) wage = 300 + random.below(4700);
          if (status == 81 && random.below(4) == 0) wage = 100 + random.below(400);
          const int education = age < 5 ? 1 : 1 + random.below(13);
          std::printf("W1%05d%1d%02d%02d%1d%02d%02d%3d%3d%10.0f%1d%3d%02d%8.0f%02d\n", fsu, sector,
                      state, stratum, subsample, hh, m, kvq[stratum - 1], nsc[stratum - 1], mult,
                      sex, age, status, wage, education);
        }
      }
    }
  }
  // A failed final write shows up as exit status 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
