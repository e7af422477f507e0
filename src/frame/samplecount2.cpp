// samplecount2 dirfile: sample counts of the schedule-1.0 records, type 1
// (directory level 02) and type 2 (03), in one line.
#include "core/failure.h"
#include "frame/sample_count.h"

namespace {
int body(int argc, char** argv) { return frame::run_samplecount(frame::kSampleCount1, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
