// weighpost-b: a second posting appended after column 142, behind the first
// (frame/posting.h).
#include "core/failure.h"
#include "frame/posting.h"

namespace {
int body(int argc, char** argv) { return frame::run_weighpost(frame::kWeighpostB, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
