// weigh1: schedule-1.0 multipliers, types 1 and 2, twelve slots in columns
// 87-278, lines of 302.
#include "core/failure.h"
#include "frame/multiplier.h"

namespace {
const frame::WeighBuild kSchedule1{2, 302, "Usage: weigh1 dir.ns.siz-file",
                                   "Stratum-size-posted Directory open error\n"};
int body(int argc, char** argv) { return frame::run_weigh(kSchedule1, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
