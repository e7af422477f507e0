// weigh10: schedule-10 multipliers (frame/multiplier.h).
#include "core/failure.h"
#include "frame/multiplier.h"

namespace {
// Runs the schedule-10 build of run_weigh; core::run_program receives this body.
int body(int argc, char** argv) { return frame::run_weigh(frame::kWeigh10, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
