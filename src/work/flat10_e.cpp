// flat10-e: the earlier build of flat10 (columns 10-11: the state code renumbered).
#include "core/failure.h"
#include "work/flat10_run.h"

namespace {
int body(int argc, char** argv) { return work::run_flat10(work::kFlat10E, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
