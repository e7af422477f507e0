// Schedule 0.0: the listing schedule of the FSU. One FSU record, one level-2 record
// per segment and SSS with the directory's listing figures, and for some FSUs the
// level-3 and level-4 records that carry the same entries (the others are left for
// record creation by vet0). Sorted 4(5) 46(7).
#pragma once

#include "core/files.h"
#include "tools/samplegen/frame.h"

namespace samplegen {

// Writes the FSU's schedule-0.0 records; returns how many.
long write_schedule0(core::OutputFile& out, const Frame& frame, const FsuPlan& fsu, Random& rng);

}  // namespace samplegen
