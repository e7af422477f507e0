// flat10: the schedule-10 work files (W1 to column 437).
#include "core/failure.h"
#include "work/flat10_run.h"

namespace {
int body(int argc, char** argv) { return work::run_flat10(work::kFlat10, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
