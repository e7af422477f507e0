// flat1t2: the schedule-1.0 work files (flat1_build.h tells the builds apart).
#include "core/failure.h"
#include "work/flat1_program.h"

namespace {
int body(int argc, char** argv) { return work::run_flat1(work::kFlat1t2, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
