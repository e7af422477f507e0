// popsize-r: stratum sizes for rural sample-count files (frame/stratum_size.h).
#include "core/failure.h"
#include "frame/stratum_size.h"

namespace {
int body(int argc, char** argv) { return frame::run_popsize(frame::kPopsizeRural, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
