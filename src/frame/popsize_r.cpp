// popsize-r: stratum sizes for rural sample-count files. The stratum key is
// columns 1-3 and 56-58 of an estimate line (size in 67-74) and columns 14-16 and
// 20-22 of a sample-count line.
#include "core/failure.h"
#include "frame/stratum_size.h"

namespace {
const frame::StratumSizeBuild kRural{{{1, 3}, {56, 3}}, {67, 8}, {{14, 3}, {20, 3}}};
int body(int argc, char** argv) { return frame::run_popsize(kRural, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
