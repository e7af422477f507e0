// The break-level roll-up: sums the groups of an accumulation file that differ only
// in one break variable into one group whose text for that variable is all "Z".
#pragma once

#include <cstdio>

#include "tabulate/acum_record.h"

namespace tables {

// Reads the groups of `in` (in the order that makes the groups to be summed
// neighbours) and writes to `out` one rolled-up group for every run of neighbouring
// groups whose break texts agree except in variable r (0-based, r < the number of
// break variables): the key of the run with variable r's text made of "Z"
// characters, every cell the sum of the run's cells. The groups come out in the
// order in which the runs end. An input without a whole group writes nothing. A sum
// that does not fit 32 characters stops the run (tabulate::GroupWriter); one that is
// not a finite number is written as "%32.10f" writes it.
// Returns the number of groups read.
long roll_up(std::FILE* in, std::FILE* out, const tabulate::Geometry& geometry, int r);

}  // namespace tables
