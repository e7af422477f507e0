// classpost1t2: see fractile/class_posting.h.
#include "core/failure.h"
#include "fractile/class_posting.h"

namespace {
// Passes the kClassPost1t2 build with the arguments unchanged to run_classpost; main runs this
// through core::run_program.
int body(int argc, char** argv) {
  return fractile::run_classpost(fractile::kClassPost1t2, argc, argv);
}
}  // namespace

int main(int argc, char** argv) { return core::run_program(argc, argv, body); }
