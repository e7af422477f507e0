// Weighted fractile classes of a work file (fractile and its builds).
//
// The four builds (fractile_builds.cpp): where the weight fields lie, the weight when
// both sub-samples are present, the usage text.
//
//                   A        B        M         B > A               usage names
//   fractile        86-88    89-91    92-101    M / 200             specs
//   fractile-c      27-29    30-32    33-42     M / 200             bytes
//   fractile-pool   86-88    89-91    92-101    (M / 100) x A / B   specs
//   fractile-cpool  35-37    38-40    41-50     (M / 100) x A / B   bytes
//
// Every record counts with its estimation weight: the multiplier posting of the
// record (A: FSUs of its sub-sample, B: FSUs of both sub-samples, M: 100 times the
// multiplier; A and B single precision, M double), optionally times a population
// variable. Records are classed separately per domain (the break fields put
// together, or "ALL"). Two passes over the input:
//
//   pass 1  one "rejfrac" line per record of the current domain; when the domain
//           ends, its lines are read back and the class boundaries are set where
//           the cumulative weight share passes each threshold (interval, twice the
//           interval, ..., 100), on whichever of the two records around it is
//           nearer (a tie goes to the later one); boundaries go to
//           "brklevel_fractile", class limits to "fr_mpce";
//   pass 2  every record is written to INPUT.ftl with its two-digit class number.
//
// Only one domain is held at a time, and only on disk: memory stays flat whatever
// the size of the input or of a domain (pass 2 holds the boundary table).
//
// Choices of ours, for operators:
// - records of a void domain (all weights 0) carry class 00;
// - a domain has one "fr_mpce" line, beginning with the value of its first record
//   even when its first records weigh 0;
// - when a domain's last record closes a class below 100, the lower limit of the
//   (empty) class after it is that record's value;
// - the class code takes the place of the line end only: a last line without a
//   line end keeps all its characters;
// - the input is expected sorted by domain (not checked, as grouped inputs work);
//   a domain key that comes back after another domain is reported once per run on
//   the console, since its classes would be computed over two parts.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fixed_width.h"

namespace fractile {

// A field given on the command line as "xxxyy" (three digits of starting column,
// two of width); nullopt unless text is exactly five digits.
std::optional<core::ColumnSpan> parse_field_columns(std::string_view text);

// What differs between the four builds.
struct FractileBuild {
  const char* name;
  core::ColumnSpan a, b, m;  // sub-sample count, both sub-samples' count, 100 x multiplier
  bool pooled;               // B > A: (M / 100) x A / B, else M / 200
  const char* usage_line;    // the first line of the usage text
  const char* offset_line;     // the usage text's line on "xxxyy"
};

extern const FractileBuild kFractile;
extern const FractileBuild kFractileC;
extern const FractileBuild kFractilePool;
extern const FractileBuild kFractileCpool;

struct FractileOptions {
  core::ColumnSpan value;                // the fractile variable
  core::ColumnSpan population{0, 0};     // ignored when its start or width is 0
  int interval = 10;                     // class width in percent, 1 to 100
  std::vector<core::ColumnSpan> breaks;  // empty: one domain "ALL"
};

// The weight of a record under build and options.
double record_weight(const FractileBuild& build, const FractileOptions& options,
                     std::string_view record);

// Both passes over the file input, writing "rejfrac", "brklevel_fractile" and
// "fr_mpce" in the current folder and input + ".ftl"; console messages to console.
// Throws core::Failure with the program's messages.
void compute_fractiles(const FractileBuild& build, const FractileOptions& options,
                       const std::string& input, std::FILE* console);

// The program: NAME fractile_var_spec popln_var_spec fractile_interval inputfile
// [break_var_spec].
int run_fractile(const FractileBuild& build, int argc, char** argv);

}  // namespace fractile
