// samplegen: writes a sample round of any size from a seed (see round_writer.h).
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/fixed_width.h"
#include "tools/samplegen/round_writer.h"

namespace {

constexpr const char* kHelp =
    "Usage: samplegen [--out DIR] [--seed N] [--households N] [--errors PCT]\n"
    "\n"
    "Writes a consistent sample round of survey round 66 into DIR (default: .):\n"
    "  dir66.txt       directory: FSU records (level 01, survey code 1-6, or 7 for a\n"
    "                  casualty FSU; sub-samples 1 and 2) and, per segment and SSS,\n"
    "                  schedule records of levels 02, 03 and 04 with H and h\n"
    "  est66.txt       estimate file: stratum sizes under the urban and rural keys\n"
    "  twn2001cls.txt  town classes of the urban FSUs\n"
    "  s10.txt         schedule-10 data, levels 1 to 12, sorted 4(5) 31(11) 45(1)\n"
    "  s0.txt          schedule-0.0 data, levels 1 to 4, sorted 4(5) 46(7)\n"
    "\n"
    "Options:\n"
    "  --out DIR         output folder, which must exist (default .)\n"
    "  --seed N          seed of the generator; one seed gives the same bytes (default 66)\n"
    "  --households N    schedule-10 households to write, 1 to 500000 (default 1000)\n"
    "  --errors PCT      percentage of households carrying one planted error of a kind\n"
    "                    the edit rules correct (out-of-list code, wrong member count,\n"
    "                    missing activity record, duplicate record, age mismatch), and\n"
    "                    a quarter of it as FSUs whose directory h is one short\n"
    "                    (default 5; 0 gives a clean round)\n"
    "  --help            this text\n";

// A whole decimal number, or fail naming the option.
long whole(std::string_view option, const char* text) {
  std::string_view t(text);
  if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string_view::npos)
    core::fail(1, core::format("samplegen: %.*s wants a whole number, not \"%s\"\n",
                               static_cast<int>(option.size()), option.data(), text));
  long v = 0;
  for (char c : t) v = v * 10 + (c - '0');
  return v;
}

int body(int argc, char** argv) {
  samplegen::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg(argv[i]);
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (arg != "--out" && arg != "--seed" && arg != "--households" && arg != "--errors")
      core::fail(1, core::format("samplegen: unknown option \"%s\"\n%s", argv[i], kHelp));
    if (i + 1 >= argc) core::fail(1, core::format("samplegen: %s wants a value\n", argv[i]));
    const char* value = argv[++i];
    if (arg == "--out") {
      options.out_dir = value;
    } else if (arg == "--seed") {
      options.seed = static_cast<uint64_t>(whole(arg, value));
    } else if (arg == "--households") {
      options.households = whole(arg, value);
    } else {
      std::string_view v(value);
      double pct = core::parse_real(v);
      if (v.empty() || v.find_first_not_of("0123456789.") != std::string_view::npos || pct > 100)
        core::fail(1, core::format("samplegen: --errors wants a percentage 0 to 100, not \"%s\"\n",
                                   value));
      options.error_per_mille = static_cast<int>(pct * 10 + 0.5);
    }
  }
  samplegen::RoundSummary s = samplegen::write_round(options);
  std::printf(
      "samplegen: %ld households in %ld FSUs (%ld casualty), %ld schedule-10 records, "
      "%ld schedule-0.0 records, %ld planted errors, in %s\n",
      s.households, s.fsus, s.casualty_fsus, s.s10_records, s.s0_records, s.planted_errors,
      options.out_dir.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
