// weighpost: the posting appended after column 126 of a data record (frame/posting.h).
#include "core/failure.h"
#include "frame/posting.h"

namespace {
int body(int argc, char** argv) { return frame::run_weighpost(frame::kWeighpost, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
