// samplecount dirfile: sample counts of the schedule-10 records (directory level 04).
#include "core/failure.h"
#include "frame/sample_count.h"

namespace {
int body(int argc, char** argv) { return frame::run_samplecount(frame::kSampleCount10, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
