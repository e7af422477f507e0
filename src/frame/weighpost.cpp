// weighpost: the posting appended after column 126 of a data record.
#include "core/failure.h"
#include "frame/posting.h"

namespace {
const frame::PostingBuild kFirstPosting{126};
int body(int argc, char** argv) { return frame::run_weighpost(kFirstPosting, argc, argv); }
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
