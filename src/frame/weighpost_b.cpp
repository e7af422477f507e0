// weighpost-b: a second posting appended after column 142 (behind the first).
#include "core/failure.h"
#include "frame/posting.h"

namespace {
const frame::PostingBuild kSecondPosting{142};
int body(int argc, char** argv) { return frame::run_weighpost(kSecondPosting, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
