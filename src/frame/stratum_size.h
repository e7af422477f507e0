// popsize: posts into every line of a sample-count file the size of its stratum,
// looked up in the sorted estimate file; writes the input name + ".siz".
//
// The urban and rural builds differ only in key and field positions, given by a
// StratumSizeBuild each:
//
//                         popsize-u              popsize-r
//   estimate line key     1-3, 36-37             1-3, 56-58
//   estimate line size    46-53                  67-74
//   sample-count key      14-16, 20-21           14-16, 20-22
//
// The estimate file is held in
// memory (KeyedLookup); consecutive lines of one stratum cause one search only.
// An estimate file that holds no text (empty, or blanks and line ends only) stops
// the run before the input is opened: "Estimate file NAME is empty !\n", status 1.
#pragma once

#include <cstdio>
#include <vector>

#include "frame/keyed_lookup.h"

namespace frame {

struct StratumSizeBuild {
  std::vector<KeyField> estimate_key;  // stratum key in an estimate line
  KeyField estimate_size;              // stratum size in an estimate line (8 characters)
  std::vector<KeyField> line_key;      // the same key in a sample-count line
};

extern const StratumSizeBuild kPopsizeUrban;
extern const StratumSizeBuild kPopsizeRural;

// Copies the sample-count lines of in to out with columns 63-70 holding the
// stratum size (8 blanks when the stratum is not in the estimate file).
void post_stratum_sizes(const StratumSizeBuild& build, const KeyedLookup& estimates,
                        std::FILE* in, std::FILE* out);

// The program: popsize multfile est60_file.
int run_popsize(const StratumSizeBuild& build, int argc, char** argv);

}  // namespace frame
