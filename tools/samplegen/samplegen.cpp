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
    "  dir661.txt      the schedule-1.0 directory (levels 01, 02 and 03)\n"
    "  est66.txt       estimate file: stratum sizes under the urban and rural keys\n"
    "  est661.txt      the same strata and sizes, for the schedule-1.0 chain\n"
    "  twn2001cls.txt  town classes of the urban FSUs\n"
    "  s10.txt         schedule-10 data, levels 1 to 12, sorted 4(5) 31(11) 45(1)\n"
    "  s0.txt          schedule-0.0 data, levels 1 to 4, sorted 4(5) 46(7)\n"
    "  s1t1.txt        schedule-1.0 type-1 data, levels 1 to 9, sorted 4(5) 31(11)\n"
    "  s1t2.txt        schedule-1.0 type-2 data, levels 1 to 9, sorted 4(5) 31(11)\n"
    "  price66.val     admissible unit prices of the items of levels 5 and 6\n"
    "  price661.imp    average prices by sector, state and region, and item\n"
    "  manifest.txt    one line per planted error: file, household, what, the rule\n"
    "                  expected to correct it\n"
    "\n"
    "Options:\n"
    "  --out DIR         output folder, which must exist (default .)\n"
    "  --seed N          seed of the generator; one seed gives the same bytes (default 66)\n"
    "  --households N    households to write per schedule, 1 to 500000 (default 1000)\n"
    "  --errors PCT      percentage of households carrying one planted error, each of\n"
    "                    a kind that one edit rule (or the imputation, the price\n"
    "                    culling or the duplicate test) corrects, the kinds taken in\n"
    "                    turn; and a quarter of it as FSUs whose directory h is one\n"
    "                    short (default 5; 0 gives a clean round)\n"
    "  --help            this text\n";

// A whole decimal number, or fail naming the option.
long whole(std::string_view option, const char* text) {
  std::string_view t(text);
  // Rejects empty text, more than 18 digits, and any sign, space or other character, so "-5" and
  // "+5" both fail.
  if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string_view::npos)
    core::fail(1, core::format("samplegen: %.*s wants a whole number, not \"%s\"\n",
                               static_cast<int>(option.size()), option.data(), text));
  long v = 0;
  // Leading zeros are allowed: "066" gives 66.
  for (char c : t) v = v * 10 + (c - '0');
  return v;
}

int body(int argc, char** argv) {
  // With no arguments the help goes to stdout and the exit code is 1, so nothing is written by
  // accident.
  if (argc < 2) {  // nothing asked: say how, write nothing
    std::fputs(kHelp, stdout);
    return 1;
  }
  samplegen::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg(argv[i]);
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    // Any unknown argument fails before a value is looked for, and the help follows the message.
    if (arg != "--out" && arg != "--seed" && arg != "--households" && arg != "--errors")
      core::fail(1, core::format("samplegen: unknown option \"%s\"\n%s", argv[i], kHelp));
    // Every option takes a value; an option given last with nothing after it fails here.
    if (i + 1 >= argc) core::fail(1, core::format("samplegen: %s wants a value\n", argv[i]));
    const char* value = argv[++i];
    if (arg == "--out") {
      options.out_dir = value;
    } else if (arg == "--seed") {
      options.seed = static_cast<uint64_t>(whole(arg, value));
    } else if (arg == "--households") {
      // Only the form is checked here; write_round checks the range from 1 to 500000.
      options.households = whole(arg, value);
    } else {
      std::string_view v(value);
      double pct = core::parse_real(v);
      // The character test rejects signs, so negative percentages fail even if they parse; only
      // values above 100 need the numeric check.
      if (v.empty() || v.find_first_not_of("0123456789.") != std::string_view::npos || pct > 100)
        core::fail(1, core::format("samplegen: --errors wants a percentage 0 to 100, not \"%s\"\n",
                                   value));
      // Rounds to the nearest per mille: "2.5" gives 25, "0.05" gives 1, "0.04" gives 0.
      options.error_per_mille = static_cast<int>(pct * 10 + 0.5);
    }
  }
  // write_round fails rather than returning on error, so the summary is printed only after a
  // complete round.
  samplegen::RoundSummary s = samplegen::write_round(options);
  std::printf(
      "samplegen: %ld households per schedule in %ld FSUs (%ld casualty), %ld schedule-10 "
      "records, %ld schedule-0.0 records, %ld and %ld schedule-1.0 type-1 and type-2 "
      "records, %ld planted errors, in %s\n",
      s.households, s.fsus, s.casualty_fsus, s.s10_records, s.s0_records, s.s1_records[0],
      s.s1_records[1], s.planted_errors, options.out_dir.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
