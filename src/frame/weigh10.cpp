// weigh10: schedule-10 multipliers, six slots in columns 87-188, lines of 200.
#include "core/failure.h"
#include "frame/multiplier.h"

namespace {
const frame::WeighBuild kSchedule10{1, 200, "Usage: weigh10 multfile", "Data File open error\n"};
int body(int argc, char** argv) { return frame::run_weigh(kSchedule10, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
