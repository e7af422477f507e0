// The frame programs use the suite's one centre table (core/centre_table.h).
#pragma once

#include "core/centre_table.h"

namespace frame {
using core::CentreTable;
}  // namespace frame
