// popsize-u: stratum sizes for urban sample-count files. The stratum key is
// columns 1-3 and 36-37 of an estimate line (size in 46-53) and columns 14-16 and
// 20-21 of a sample-count line.
#include "core/failure.h"
#include "frame/stratum_size.h"

namespace {
const frame::StratumSizeBuild kUrban{{{1, 3}, {36, 2}}, {46, 8}, {{14, 3}, {20, 2}}};
int body(int argc, char** argv) { return frame::run_popsize(kUrban, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
