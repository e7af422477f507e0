// flat10x: flat10 with the longer W1 record (columns 438-442).
#include "core/failure.h"
#include "work/flat10_run.h"

namespace {
int body(int argc, char** argv) { return work::run_flat10(work::kFlat10x, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
