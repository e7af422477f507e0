// weigh1: schedule-1.0 multipliers, types 1 and 2 (frame/multiplier.h).
#include "core/failure.h"
#include "frame/multiplier.h"

namespace {
int body(int argc, char** argv) { return frame::run_weigh(frame::kWeigh1, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
